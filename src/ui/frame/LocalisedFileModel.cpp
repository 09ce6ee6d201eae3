/*
 * Rewrites the size, type and date columns of a QFileSystemModel in a chosen locale and passes
 * everything else through. localeOf maps the interface language to that locale, and typeName names
 * entries after the program's own file kinds. data() intercepts only the display role, and only
 * when the source model really is a QFileSystemModel.
 */
#include "ui/frame/LocalisedFileModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

// Columns of the file system model.
constexpr int kSizeColumn = 1;
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

// The kinds of file the program reads and writes, by suffix (lower case).
struct FileKind
{
    const char* suffix;
    const char* name;
};
// QT_TRANSLATE_NOOP only marks the names for extraction under the context "LocalisedFileModel";
// typeName translates them at run time through tr, which uses the same context.
constexpr FileKind kFileKinds[] = {
    {"dspcfg", QT_TRANSLATE_NOOP("LocalisedFileModel", "Scene file")},
    {"bin", QT_TRANSLATE_NOOP("LocalisedFileModel", "Firmware image")},
    {"txt", QT_TRANSLATE_NOOP("LocalisedFileModel", "Text file")},
    {"frd", QT_TRANSLATE_NOOP("LocalisedFileModel", "Frequency response")},
};

} // namespace

LocalisedFileModel::LocalisedFileModel(const QLocale& locale, QObject* parent)
    : QIdentityProxyModel(parent), m_locale(locale)
{
}

QLocale LocalisedFileModel::localeOf(unsigned language)
{
    // Any language value other than 1 falls back to the system locale.
    return language == 1 ? QLocale(QLocale::Chinese, QLocale::China) : QLocale::system();
}

QString LocalisedFileModel::typeName(const QFileInfo& info)
{
    if (info.isDir())
        return tr("Folder");
    // The suffix is what follows the last dot, so "scene.DSPCFG" matches "dspcfg" and "a.tar.gz"
    // is tested as "gz".
    const QString suffix = info.suffix().toLower();
    if (suffix.isEmpty())
        return tr("File");
    for (const FileKind& kind : kFileKinds) {
        if (suffix == QLatin1String(kind.suffix))
            return tr(kind.name);
    }
    // An unknown suffix is shown upper-cased, so "a.xyz" becomes "XYZ file".
    return tr("%1 file").arg(suffix.toUpper());
}

QVariant LocalisedFileModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Other roles, a foreign source model and invalid indexes are left untouched, so sorting and
    // icons keep working.
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case kSizeColumn:
        // Folders have no size in the list.
        return info.isDir() ? QIdentityProxyModel::data(index, role)
                            : QVariant(m_locale.formattedDataSize(info.size()));
    case kTypeColumn:
        return typeName(info);
    case kDateColumn:
        return m_locale.toString(info.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
