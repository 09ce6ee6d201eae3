#pragma once

#include "model/EqBand.h"

#include <QObject>
#include <QVector>

#include <optional>

class DataManager;
class EqRestorePoint;

// Applies imported filters to the EQ group of the selected channel and keeps
// what the group held before, so that one step undoes the import until the
// next EQ or channel gain edit, parameter reload or connection change.
class EqFilterImport : public QObject
{
    Q_OBJECT
public:
    explicit EqFilterImport(DataManager* data, QObject* parent = nullptr);

    // Why filters cannot be applied now; empty when they can.
    QString refusal() const;
    // Every channel of the EQ group gets the filters in bands 0.., flat
    // remaining bands and, when given, the preamp as its channel gain.
    void apply(const QVector<EqBand>& filters, std::optional<double> preampDb);

    bool canUndo() const;
    // Restores the EQ (and the gain) of the channels the last import changed.
    void undo();

signals:
    void undoAvailableChanged(bool available);

private:
    DataManager* m_data;
    EqRestorePoint* m_restore;
};
