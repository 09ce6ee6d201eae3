/*
 * Keeps each kind's folder as text under "Folders/<kind>", e.g. kind "EqFilters" maps to
 * "Folders/EqFilters".
 */
#include "base/RecentFolders.h"

#include "base/StoredValues.h"

namespace {

QString keyOf(const QString& kind)
{
    return QStringLiteral("Folders/%1").arg(kind);
}

} // namespace

QString RecentFolders::read(const QString& kind)
{
    // A missing entry is an invalid variant, which converts to an empty string.
    return StoredValues::read(keyOf(kind)).toString();
}

void RecentFolders::write(const QString& kind, const QString& folder)
{
    StoredValues::write(keyOf(kind), folder);
}
