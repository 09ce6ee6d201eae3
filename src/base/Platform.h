#pragma once

#include <QString>

// The few operating-system calls the program makes beyond Qt, behind one seam
// (PlatformPosix.cpp on Linux), so that another platform's build replaces one
// file.
namespace Platform {

// A number that tells this user from others on the machine (names per-user
// files and sockets).
qint64 userId();
// Whether this user lacks the permission to read and write the file (a device
// node that exists but belongs to others); false when it may, or when the file
// is absent.
bool isAccessDenied(const QString& path);

} // namespace Platform
