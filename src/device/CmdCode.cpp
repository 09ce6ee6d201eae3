#include "device/CmdCode.h"

#include <QByteArray>

#include <iterator>

namespace {

constexpr CmdInfo kCmdTable[] = {
#define PLIM_CMD_INFO(name, code, kind, length) {code, #name, CmdKind::kind, length},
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
    return "0x" + QByteArray::number(code, 16);
}

bool isImageDataCmd(CmdCode code)
{
    return code == CmdUpgradeData || code == CmdRemoteUpgradeData;
}
