/*
 * Forwards delay-group reads and writes to the installed pair of functions; with no reader every
 * channel reads -1, and with no writer writes are dropped.
 */
#include "base/DelayGroupStore.h"

namespace {

DelayGroupStore::Reader g_reader;
DelayGroupStore::Writer g_writer;

} // namespace

void DelayGroupStore::install(Reader reader, Writer writer)
{
    g_reader = std::move(reader);
    g_writer = std::move(writer);
}

void DelayGroupStore::uninstall()
{
    // Empty functions make both calls take their fallbacks.
    install({}, {});
}

int DelayGroupStore::read(int channel)
{
    return g_reader ? g_reader(channel) : -1;
}

void DelayGroupStore::write(int channel, int group)
{
    if (g_writer)
        g_writer(channel, group);
}
