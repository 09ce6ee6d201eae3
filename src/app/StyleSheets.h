#pragma once

#include <QString>
#include <QStringList>

// The application-wide style sheet, put together from the compiled-in sheets.
class StyleSheets
{
public:
    // The program's sheets, in the order they are applied.
    static QStringList files();

    // The texts of the files that open, each up to its first NUL byte, joined in
    // order. A file that does not open is skipped.
    static QString read(const QStringList& files);

    // Sets the program's sheets as the application style sheet.
    static void apply();
};
