/*
 * Runs apply on every device change for as long as the receiver lives, and also at once when a
 * current model already exists.
 */
#include "ui/base/ModelFollow.h"

#include "device/DevManager.h"

namespace ModelFollow {

void follow(QObject* receiver, std::function<void()> apply)
{
    DevManager* devices = DevManager::instance();
    if (!devices)
        return;
    QObject::connect(devices, &DevManager::DspDevChanged, receiver, apply);
    if (devices->currentModel() != 0)
        apply();
}

} // namespace ModelFollow
