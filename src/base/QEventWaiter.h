#pragma once

#include <QObject>

// A wait of ms milliseconds during which events keep flowing: the constructor
// runs a local event loop until a single-shot timer quits it. Negative ms
// returns at once. The interval passes through the timing helper.
class QEventWaiter : public QObject
{
    Q_OBJECT
public:
    explicit QEventWaiter(int ms, QObject* parent = nullptr);
};
