/*
 * Builds one table of every protocol code from the same macro list that declares the enum, so
 * names, kinds, lengths and resend rules stay in step with the codes; each lookup scans the table
 * in order.
 */
#include "device/CmdCode.h"

#include <QByteArray>

#include <iterator>

namespace {

constexpr CmdInfo kCmdTable[] = {
#define PLIM_CMD_INFO(name, code, kind, length, resend)                                            \
    {code, #name, CmdKind::kind, length, CmdResend::resend},
    PLIM_CMD_CODES(PLIM_CMD_INFO)
#undef PLIM_CMD_INFO
};

} // namespace

const CmdInfo* cmdInfo(CmdCode code)
{
    for (const CmdInfo& info : kCmdTable) {
        if (info.code == code)
            return &info;
    }
    return nullptr;
}

QByteArray cmdName(CmdCode code)
{
    if (const CmdInfo* info = cmdInfo(code))
        return info->name;
    // An unknown code prints as lower-case hexadecimal without padding, e.g. 255 gives "0xff".
    return "0x" + QByteArray::number(code, 16);
}

bool resendsEarly(CmdCode code)
{
    const CmdInfo* info = cmdInfo(code);
    // Unknown codes are resent only on time-out.
    return info && info->resend == CmdResend::Early;
}

bool isImageDataCmd(CmdCode code)
{
    return code == CmdUpgradeData || code == CmdRemoteUpgradeData;
}
