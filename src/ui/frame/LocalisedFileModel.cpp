#include "ui/frame/LocalisedFileModel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>

namespace {

// Columns of the file system model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

LocalisedFileModel::LocalisedFileModel(const QLocale& locale, QObject* parent)
    : QIdentityProxyModel(parent), m_locale(locale)
{
}

QLocale LocalisedFileModel::localeOf(unsigned language)
{
    return language == 1 ? QLocale(QLocale::Chinese, QLocale::China) : QLocale::system();
}

QVariant LocalisedFileModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case kSizeColumn:
        // Folders have no size in the list.
        return info.isDir() ? QIdentityProxyModel::data(index, role)
                            : QVariant(m_locale.formattedDataSize(info.size()));
    case kDateColumn:
        return m_locale.toString(info.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
