#pragma once

#include "base/StoredValues.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <utility>

// One choice kept between runs in the stored values: its key, its type and
// the value it has while nothing usable is stored (nothing at all, a text
// that is no value of the type, or a value the key's check refuses). Every
// setting of the program is one of these over the one store.
template <typename T> class StoredKey
{
public:
    using Check = bool (*)(const T& value);

    StoredKey(QString name, T fallback, Check usable = nullptr)
        : m_name(std::move(name)), m_fallback(std::move(fallback)), m_usable(usable)
    {}

    const QString& name() const { return m_name; }

    T read() const
    {
        QVariant stored = StoredValues::read(m_name);
        if (!stored.isValid() || !stored.convert(QMetaType::fromType<T>()))
            return m_fallback;
        T value = stored.value<T>();
        return m_usable && !m_usable(value) ? m_fallback : value;
    }

    void write(const T& value) const { StoredValues::write(m_name, QVariant::fromValue(value)); }

private:
    QString m_name;
    T m_fallback;
    Check m_usable;
};
