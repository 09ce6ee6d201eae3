#include "base/RecentFolders.h"

namespace {

RecentFolders::Access g_access;

} // namespace

void RecentFolders::install(Access access)
{
    g_access = std::move(access);
}

QString RecentFolders::read(const QString& kind)
{
    return g_access.read ? g_access.read(kind) : QString();
}

void RecentFolders::write(const QString& kind, const QString& folder)
{
    if (g_access.write)
        g_access.write(kind, folder);
}
