/*
 * Gathers each output channel's distance, reversed flag, present delay and present phase into the
 * ChannelState list that AlignmentPreview proposes from. It then shows the preview in a
 * window-modal Dialog, opened without blocking.
 */
#include "ui/frame/AlignmentFlow.h"

#include "model/AlignmentUndo.h"
#include "model/DataManager.h"
#include "ui/frame/AlignmentPreview.h"
#include "ui/frame/Dialog.h"
#include "ui/logic/DelayGroups.h"

Dialog* AlignmentFlow::open(const QList<double>& distancesM, const QList<bool>& reversed,
                            QWidget* parent)
{
    const DataManager* data = DataManager::instance();
    QList<TimeAlignment::ChannelState> channels;
    for (int chn = 0; chn < data->outputCount(); ++chn)
        channels.append({distancesM.value(chn, 0.0), reversed.value(chn, false),
                         data->channelDelay(chn), data->channelPhase(chn)});
    auto* preview = new AlignmentPreview(channels, DelayGroups::settings().read);
    auto* dialog = new Dialog(preview, AlignmentPreview::tr("Time alignment"), parent);
    // Result 0 is Apply. The step is taken only when an AlignmentUndo instance exists; preview is
    // still alive here because finished comes before the dialog's deferred deletion.
    QObject::connect(dialog, &QDialog::finished, dialog, [preview](int result) {
        AlignmentUndo* undo = AlignmentUndo::instance();
        if (result == 0 && undo)
            undo->apply(preview->step());
    });
    // A new block or another amplifier makes the proposal's present values stale.
    QObject::connect(data, &DataManager::dspParamLoaded, dialog, &QDialog::reject);
    QObject::connect(data, &DataManager::connectStateChanged, dialog, &QDialog::reject);
    dialog->open();
    return dialog;
}
