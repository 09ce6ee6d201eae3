#include "model/ProtectionSettings.h"

#include "base/StoredValues.h"
#include "model/TweeterGuard.h"

namespace ProtectionSettings {

namespace {

const QString kGuardKey = QStringLiteral("Protection/TweeterGuardHz");
const QString kQuietKey = QStringLiteral("Protection/QuietBulkChanges");

} // namespace

QList<int> guardChoices()
{
    return {800, 1000, 1500, 2000, 3000};
}

int guardHz()
{
    const int stored = StoredValues::read(kGuardKey, TweeterGuard::kDefaultGuardHz).toInt();
    return guardChoices().contains(stored) ? stored : TweeterGuard::kDefaultGuardHz;
}

void setGuardHz(int hz)
{
    if (guardChoices().contains(hz))
        StoredValues::write(kGuardKey, hz);
}

bool quietBulkChanges()
{
    return StoredValues::read(kQuietKey, true).toBool();
}

void setQuietBulkChanges(bool on)
{
    StoredValues::write(kQuietKey, on);
}

} // namespace ProtectionSettings
