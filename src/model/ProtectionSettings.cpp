/*
 * Stores the protection choices between runs through stored keys. The guard frequency is checked
 * against the fixed list by the key's validator and again before each write.
 */
#include "model/ProtectionSettings.h"

#include "base/StoredKey.h"
#include "model/TweeterGuard.h"

namespace ProtectionSettings {

namespace {

bool isGuardChoice(const int& hz)
{
    return guardChoices().contains(hz);
}

const StoredKey<int> kGuardHz(QStringLiteral("Protection/TweeterGuardHz"),
                              TweeterGuard::kDefaultGuardHz, isGuardChoice);
const StoredKey<bool> kQuiet(QStringLiteral("Protection/QuietBulkChanges"), true);

} // namespace

QList<int> guardChoices()
{
    return {800, 1000, 1500, 2000, 3000};
}

int guardHz()
{
    return kGuardHz.read();
}

void setGuardHz(int hz)
{
    // A value outside guardChoices is dropped without a message.
    if (isGuardChoice(hz))
        kGuardHz.write(hz);
}

bool quietBulkChanges()
{
    return kQuiet.read();
}

void setQuietBulkChanges(bool on)
{
    kQuiet.write(on);
}

} // namespace ProtectionSettings
