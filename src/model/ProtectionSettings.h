#pragma once

#include <QList>

// The user's choices for protecting the speakers, kept between runs: the
// tweeter guard frequency and whether changes of many values at once mute the
// output while they are sent.
namespace ProtectionSettings {

// The guard frequencies offered, in Hz; the stored one is always one of them.
QList<int> guardChoices();
int guardHz();
void setGuardHz(int hz);

bool quietBulkChanges();
void setQuietBulkChanges(bool on);

} // namespace ProtectionSettings
