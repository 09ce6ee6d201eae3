#pragma once

#include <QString>

#include <functional>

// The folder each kind of file choice last used, kept between runs. The
// settings object installs how folders are read and written; file choices
// start there without knowing the settings object. Until one is installed
// nothing is kept and every folder reads empty (the toolkit's default).
namespace RecentFolders {

struct Access
{
    std::function<QString(const QString& kind)> read;
    std::function<void(const QString& kind, const QString& folder)> write;
};

// Installs the accessors; an empty Access uninstalls them.
void install(Access access);
QString read(const QString& kind);
void write(const QString& kind, const QString& folder);

} // namespace RecentFolders
