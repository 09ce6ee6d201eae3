/*
 * Keeps the installed language action in a function-local static, and choose() forwards to it only
 * when one is set. current() reads the StoredKey built with "Start/Language" and 0.
 */
#include "ui/base/LanguageChoice.h"

namespace {

std::function<void(unsigned)>& installed()
{
    static std::function<void(unsigned)> choose;
    return choose;
}

} // namespace

StoredKey<unsigned> LanguageChoice::stored()
{
    return {QStringLiteral("Start/Language"), 0};
}

void LanguageChoice::install(std::function<void(unsigned language)> choose)
{
    installed() = std::move(choose);
}

unsigned LanguageChoice::current()
{
    return stored().read();
}

void LanguageChoice::choose(unsigned language)
{
    if (installed())
        installed()(language);
}
