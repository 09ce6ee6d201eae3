#pragma once

#include <QList>
#include <QMetaType>

// Implicitly shared, reference-counted vector of unsigned bytes. Every packet,
// payload and transfer buffer is one; it is passed by value in signals, also
// across threads (registered under the name "UCharBuffer" at start-up).
using UCharBuffer = QList<quint8>;

inline void registerUCharBufferType()
{
    qRegisterMetaType<UCharBuffer>("UCharBuffer");
}
