/*
 * Turns a zero-based channel index into its display name: index 0 gives "CH1".
 */
#include "model/ChannelName.h"

QString channelName(int index)
{
    return QStringLiteral("CH%1").arg(index + 1);
}
