#pragma once

#include <QList>

class Dialog;
class QWidget;

// From distances to an applied alignment: takes the present delays and phases
// of the current model's output channels and their delay groups, shows the
// proposal, and applies what the user accepts as one step of the edit history
// ("Undo time alignment"). The measurement and the distances typed on the delay page both
// come this way.
namespace AlignmentFlow {

// Opens the proposal for the given distances in metres and reversed flags
// (one per channel; missing entries count as unknown and in phase) and
// returns its dialog, which ends itself; Apply writes the checked channels.
Dialog* open(const QList<double>& distancesM, const QList<bool>& reversed, QWidget* parent);

} // namespace AlignmentFlow
