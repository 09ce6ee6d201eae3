#pragma once

#include <QString>

// Loads the interface language into the application's one translator.
// Language 0 is English, 1 Chinese; any other value removes the translator so
// that every text shows in its source wording.
class LanguageLoader
{
public:
    // The compiled catalogue of a language; empty for an unknown language.
    static QString catalogue(uint language);

    // Loads the catalogue into the translator and (re)installs it, or removes the
    // translator for an unknown language. Installing sends every widget a
    // language-change event, on which it sets its texts again. A catalogue that
    // fails to load leaves the translator empty: the source texts show.
    static void apply(uint language);
};
