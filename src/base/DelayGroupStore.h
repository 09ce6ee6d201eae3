#pragma once

#include <functional>

// Where the delay groups of the output channels are kept between runs. The
// settings object installs its reader and writer; panels read and write here
// without knowing the settings object. Until one is installed every channel
// reads as in no group (-1) and nothing is kept.
namespace DelayGroupStore {

using Reader = std::function<int(int channel)>;
using Writer = std::function<void(int channel, int group)>;

void install(Reader reader, Writer writer);
void uninstall();

int read(int channel);
void write(int channel, int group);

} // namespace DelayGroupStore
