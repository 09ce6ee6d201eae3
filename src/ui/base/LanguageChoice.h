#pragma once

#include <functional>

// The interface language as the title bar's Language menu shows and changes
// it (0 English, 1 Chinese). The composition root installs the functions that
// read the stored language and store and load a new one; without them the
// menu shows English and a choice changes nothing.
namespace LanguageChoice {

struct Functions
{
    std::function<unsigned()> current;
    std::function<void(unsigned)> choose;
};

void install(Functions functions);
unsigned current();
void choose(unsigned language);

} // namespace LanguageChoice
