/*
 * Shows a warning that the program is already open, then quits the application once the box is
 * dismissed.
 */
#include "app/DelayCloser.h"

#include "base/Timing.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {
constexpr int kCheckDelayMs = 100;
}

DelayCloser::DelayCloser(QObject* parent) : QObject(parent)
{
    // A single shot fires only from a running event loop, after the delay.
    QTimer::singleShot(Timing::ms(kCheckDelayMs), this, &DelayCloser::check);
}

void DelayCloser::check()
{
    QMessageBox::warning(nullptr, tr("Warning!!!"),
                         tr("The program has been opened, please check!"), QMessageBox::Ok);
    QApplication::quit();
}
