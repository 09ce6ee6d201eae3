#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// The one store of the choices kept between runs, values under a key
// ("Folders/EqFilters", "Display/ResponseMode"); the code reads and writes it
// through typed keys (StoredKey). The settings object installs how values are
// read and written, in one place; the layers below keep their choices here
// without knowing it. Until one is installed nothing is kept and every read
// gives its fallback.
namespace StoredValues {

struct Access
{
    std::function<QVariant(const QString& key, const QVariant& fallback)> read;
    std::function<void(const QString& key, const QVariant& value)> write;
};

// Installs the accessors; an empty Access uninstalls them.
void install(Access access);
// The accessors installed now (empty when none are).
Access installed();
QVariant read(const QString& key, const QVariant& fallback = {});
void write(const QString& key, const QVariant& value);

} // namespace StoredValues
