#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// Choices kept between runs under a key ("Folders/EqFilters",
// "Display/ResponseMode"). The settings object installs how values are read
// and written; the layers below keep their choices here without knowing it.
// Until one is installed nothing is kept and every read gives its fallback.
namespace StoredValues {

struct Access
{
    std::function<QVariant(const QString& key, const QVariant& fallback)> read;
    std::function<void(const QString& key, const QVariant& value)> write;
};

// Installs the accessors; an empty Access uninstalls them.
void install(Access access);
QVariant read(const QString& key, const QVariant& fallback = {});
void write(const QString& key, const QVariant& value);

} // namespace StoredValues
