#include "support/TestPlatform.h"

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace TestPlatform {

bool isSuperuser()
{
    return geteuid() == 0;
}

FileSizeLimit::FileSizeLimit(qint64 limitBytes)
{
    // A write beyond the limit then fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_savedSoft = limit.rlim_cur;
    m_savedHard = limit.rlim_max;
    limit.rlim_cur = rlim_t(limitBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    const rlimit saved{rlim_t(m_savedSoft), rlim_t(m_savedHard)};
    setrlimit(RLIMIT_FSIZE, &saved);
}

} // namespace TestPlatform
