/*
 * POSIX versions of the platform calls: the real user id from getuid(), and an access() check for
 * read and write permission.
 */
#include "base/Platform.h"

#include <cerrno>
#include <unistd.h>

namespace Platform {

qint64 userId()
{
    return qint64(::getuid());
}

bool isAccessDenied(const QString& path)
{
    const QByteArray node = path.toLocal8Bit();
    // Only a permission error counts, so a missing file (ENOENT) gives false.
    return ::access(node.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
}

} // namespace Platform
