#pragma once

#include <QtEndian>
#include <QtGlobal>

#include <bit>
#include <cstring>

// A 32-bit value stored as four little-endian bytes, whatever the host's byte
// order. Records built from it have alignment 1, so their in-memory layout is
// exactly the amplifier's wire layout and can be copied byte for byte.
template <typename T> class LittleEndian
{
    static_assert(sizeof(T) == 4, "only 32-bit fields are stored this way");

public:
    LittleEndian() = default;
    LittleEndian(T value) { set(value); }

    operator T() const { return get(); }
    LittleEndian& operator=(T value)
    {
        set(value);
        return *this;
    }

    T get() const
    {
        quint32 raw;
        std::memcpy(&raw, m_bytes, sizeof raw);
        return std::bit_cast<T>(qFromLittleEndian(raw));
    }
    void set(T value)
    {
        const quint32 raw = qToLittleEndian(std::bit_cast<quint32>(value));
        std::memcpy(m_bytes, &raw, sizeof raw);
    }

private:
    quint8 m_bytes[4];
};

using f32le = LittleEndian<float>;
using i32le = LittleEndian<qint32>;
using u32le = LittleEndian<quint32>;

static_assert(sizeof(f32le) == 4 && alignof(f32le) == 1);
