/*
 * Makes the request's timer one-shot, so each expiry emits reload() once until it is started
 * again.
 */
#include "device/ReqInfo.h"

ReqInfo::ReqInfo(QObject* parent) : QObject(parent)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &ReqInfo::reload);
}
