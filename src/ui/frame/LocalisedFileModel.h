#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

// The file list of Qt's own file dialog with sizes and dates written in the
// interface language: the file system model writes them in the system's
// locale, so that a Chinese interface on an English system would list English
// month names. Every other column and role passes through unchanged.
class LocalisedFileModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit LocalisedFileModel(const QLocale& locale, QObject* parent = nullptr);

    // The locale of an interface language (0 English, 1 Chinese): Chinese for
    // Chinese, the system's own for English.
    static QLocale localeOf(unsigned language);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QLocale m_locale;
};
