#pragma once

#include <QtGlobal>

// The operating-system calls of the tests beyond Qt, behind one seam
// (TestPlatformPosix.cpp on Linux), as the program's own are behind Platform.
namespace TestPlatform {

// Whether the tests run as the superuser, whom file permissions do not bind.
bool isSuperuser();

// While it lives, every write of this process beyond limitBytes fails, as on
// a full disk (also for the superuser); the earlier limit comes back after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 limitBytes);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    quint64 m_savedSoft;
    quint64 m_savedHard;
};

} // namespace TestPlatform
