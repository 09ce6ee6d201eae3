#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

class QFileInfo;

// The file list of Qt's own file dialog with sizes, types and dates written in
// the interface language: the file system model writes them in the system's
// language, so that a Chinese interface on an English system would list
// English month names and type names. The types are named after what the
// program keeps in such files. Every other column and role passes through
// unchanged.
class LocalisedFileModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit LocalisedFileModel(const QLocale& locale, QObject* parent = nullptr);

    // The locale of an interface language (0 English, 1 Chinese): Chinese for
    // Chinese, the system's own for English.
    static QLocale localeOf(unsigned language);

    // Type of a listed entry in the interface language: a folder, one of the
    // program's own kinds of file by its suffix, or "<SUFFIX> file".
    static QString typeName(const QFileInfo& info);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QLocale m_locale;
};
