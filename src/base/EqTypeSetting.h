#pragma once

#include <functional>

// The stored EQ editing type (0 parametric, 1 graphic). The settings object
// installs how it is read and written (both also hand the type to the model);
// the EQ controller uses it here without knowing the settings object.
namespace EqTypeSetting {

struct Access
{
    std::function<int()> read;
    std::function<void(int)> write;
};

// Installs the accessors; an empty Access uninstalls them.
void install(Access access);
// The stored type; 0 while nothing is installed.
int read();
// Stores the type; nothing while nothing is installed.
void write(int type);

} // namespace EqTypeSetting
