#pragma once

#include "base/StoredKey.h"

#include <functional>

// The interface language as the title bar's Language menu shows and changes
// it (0 English, 1 Chinese). The language is a stored choice; the composition
// root installs the action that stores and loads a new one. Without it the
// menu shows the stored language and a choice changes nothing.
namespace LanguageChoice {

// The stored language; any value other than 0 and 1 shows the untranslated texts.
StoredKey<unsigned> stored();

// Installs the action; an empty function uninstalls it.
void install(std::function<void(unsigned language)> choose);
unsigned current();
void choose(unsigned language);

} // namespace LanguageChoice
