/*
 * Keeps the installed accessors in a function-local static and forwards to them; an empty reader
 * gives 0, and an empty writer drops the type.
 */
#include "base/EqTypeSetting.h"

namespace EqTypeSetting {

namespace {

Access& installed()
{
    static Access access;
    return access;
}

} // namespace

void install(Access access)
{
    installed() = std::move(access);
}

int read()
{
    return installed().read ? installed().read() : 0;
}

void write(int type)
{
    if (installed().write)
        installed().write(type);
}

} // namespace EqTypeSetting
