#pragma once

#include <QString>

// Loads the interface language into the application's translators: the
// program's own catalogue and Qt's catalogue of its standard dialogs (file
// choosers, buttons of the standard widgets), which the Debian package
// qt6-translations-l10n installs. Language 0 is English, 1 Chinese; any other
// value removes both translators so that every text shows in its source wording.
class LanguageLoader
{
public:
    // The compiled catalogue of a language; empty for an unknown language.
    static QString catalogue(uint language);
    // Qt's own catalogue of a language as a full path; empty where Qt's source
    // texts are already the language (English) or the language is unknown.
    static QString qtCatalogue(uint language);

    // Loads the catalogues into the translators and (re)installs them, or
    // removes them for an unknown language. Installing sends every widget a
    // language-change event, on which it sets its texts again. A catalogue that
    // fails to load leaves its translator empty: the source texts show.
    static void apply(uint language);
};
