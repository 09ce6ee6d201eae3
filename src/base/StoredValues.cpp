/*
 * Keeps one copy of the installed accessors and forwards each call; a missing reader returns the
 * caller's fallback, and a missing writer drops the value.
 */
#include "base/StoredValues.h"

namespace {

StoredValues::Access g_access;

} // namespace

void StoredValues::install(Access access)
{
    g_access = std::move(access);
}

StoredValues::Access StoredValues::installed()
{
    // Hands out a copy, which a caller may keep and install again later.
    return g_access;
}

QVariant StoredValues::read(const QString& key, const QVariant& fallback)
{
    return g_access.read ? g_access.read(key, fallback) : fallback;
}

void StoredValues::write(const QString& key, const QVariant& value)
{
    if (g_access.write)
        g_access.write(key, value);
}
