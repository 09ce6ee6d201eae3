/*
 * Before main() runs, points XDG_CONFIG_HOME at a fresh temporary directory and sets the timing
 * scale. The directory is removed when the process ends.
 */
#include "support/TestEnv.h"

#include "base/Timing.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::string g_configDir;

void setUpTestEnvironment()
{
    char pattern[] = "/tmp/plim-test-XXXXXX";
    if (const char* dir = mkdtemp(pattern))
        g_configDir = dir;
    // If mkdtemp failed, the variable is set empty and teardown removes nothing.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(g_configDir));
    Timing::setScale(TestEnv::kTimeScale);
}

void tearDownTestEnvironment()
{
    std::error_code ignored;
    if (!g_configDir.empty())
        std::filesystem::remove_all(g_configDir, ignored);
}

Q_CONSTRUCTOR_FUNCTION(setUpTestEnvironment)
Q_DESTRUCTOR_FUNCTION(tearDownTestEnvironment)

} // namespace

const char* TestEnv::configDir()
{
    return g_configDir.c_str();
}
