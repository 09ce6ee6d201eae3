#pragma once

#include "base/StoredValues.h"

#include <QHash>
#include <QString>
#include <QVariant>

// The stored values kept in memory while the object lives: installed as the
// program's one store on construction, the store installed before put back on
// destruction, so that a test reads back what the code under test wrote
// without a settings file.
class MemoryStore
{
public:
    MemoryStore() : m_before(StoredValues::installed())
    {
        StoredValues::install(
            {[this](const QString& key, const QVariant& fallback) {
                 return values.value(key, fallback);
             },
             [this](const QString& key, const QVariant& value) { values.insert(key, value); }});
    }
    ~MemoryStore() { StoredValues::install(m_before); }

    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    QHash<QString, QVariant> values;

private:
    StoredValues::Access m_before;
};
