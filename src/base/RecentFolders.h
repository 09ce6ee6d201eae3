#pragma once

#include <QString>

// The folder each kind of file choice last used, kept between runs in the
// stored values. While nothing stores them every folder reads empty (the
// toolkit's default).
namespace RecentFolders {

QString read(const QString& kind);
void write(const QString& kind, const QString& folder);

} // namespace RecentFolders
