#pragma once

#include "device/CmdCode.h"

class FirmwareUpgrader;

// Turns the transfer engine's progress reports into the texts of the shared
// message box: loading, scene reads and writes (a pairwise scene transfer
// counts its six pairs as one 0..100 % run) and the two firmware image
// transfers, whose progress also keeps the upgrade timer from firing.
class TransferProgress
{
public:
    explicit TransferProgress(FirmwareUpgrader& firmware);

    void doProgressChanged(CmdCode cmd, int cur, int total);
    // Forgets the pairs counted so far (a pairwise transfer that broke off).
    void resetPairs() { m_pairPercent = 0; }

private:
    FirmwareUpgrader& m_firmware; // its guard timer follows the image transfer
    int m_pairPercent = 0; // finished pairs times 100, 0..600
};
