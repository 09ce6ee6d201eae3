#pragma once

#include <QByteArray>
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

// The one place where byte buffers and the byte arrays of the model facade
// are converted into each other.
inline QByteArray toByteArray(const UCharBuffer& buffer)
{
    return QByteArray(reinterpret_cast<const char*>(buffer.constData()), buffer.size());
}

inline UCharBuffer toUCharBuffer(const QByteArray& bytes)
{
    const auto* begin = reinterpret_cast<const quint8*>(bytes.constData());
    return UCharBuffer(begin, begin + bytes.size());
}
