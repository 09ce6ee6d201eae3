#include "ui/base/LanguageChoice.h"

namespace {

LanguageChoice::Functions& installed()
{
    static LanguageChoice::Functions functions;
    return functions;
}

} // namespace

void LanguageChoice::install(Functions functions)
{
    installed() = std::move(functions);
}

unsigned LanguageChoice::current()
{
    return installed().current ? installed().current() : 0;
}

void LanguageChoice::choose(unsigned language)
{
    if (installed().choose)
        installed().choose(language);
}
