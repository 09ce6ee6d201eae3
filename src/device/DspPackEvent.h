#pragma once

#include "base/UCharBuffer.h"

#include <QEvent>

// Carries one 65-byte output report to the writer thread.
class DspPackEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = QEvent::Type(1000);

    explicit DspPackEvent(const UCharBuffer& report) : QEvent(kType), m_report(report) {}
    const UCharBuffer& report() const { return m_report; }

private:
    UCharBuffer m_report;
};
