#pragma once

#include <QObject>

// Used only by a second instance: shortly after the event loop starts it tells
// the user that the program is already open, and quits when the box closes.
class DelayCloser : public QObject
{
    Q_OBJECT
public:
    explicit DelayCloser(QObject* parent = nullptr);

public slots:
    void check();
};
