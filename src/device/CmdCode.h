#pragma once

#include <QtGlobal>

// 32-bit command code carried in every packet, in both directions.
using CmdCode = quint32;

// How a command travels (see DataTransfer): single-packet write acknowledged by
// an answer of the same code, single-packet read whose answer payload holds the
// data, chunked write or read, or a code that only ever comes as an answer.
enum class CmdKind
{
    Write,
    Read,
    ChunkedWrite,
    ChunkedRead,
    AnswerOnly,
};

// When a request whose answer has not come is sent again. Early: a read that
// changes nothing on the amplifier, sent again after a short silence sized
// from the link's round trips (two answers to it do no harm). OnTimeOut: only
// after the request's time-out, because a second copy could act twice
// (writes, scene and upgrade commands) or the command only comes as an answer.
enum class CmdResend
{
    Early,
    OnTimeOut,
};

// Every code of the protocol: name, value, kind, transfer length in bytes
// (0 for the image-data commands, whose length is the image's) and resend.
#define PLIM_CMD_CODES(X)                                                                          \
    X(CmdReadParamBlock, 0x17120053, ChunkedRead, 12004, Early)                                    \
    X(CmdLoadScene, 0x17120058, Write, 4, OnTimeOut)                                               \
    X(CmdSaveScene, 0x17120059, Write, 4, OnTimeOut)                                               \
    X(CmdSetDefaultScene, 0x1712005A, Write, 4, OnTimeOut)                                         \
    X(CmdDeleteScene, 0x1712005B, Write, 4, OnTimeOut)                                             \
    X(CmdSelectScene, 0x1712005C, Write, 4, OnTimeOut)                                             \
    X(CmdReadScene, 0x1712005D, ChunkedRead, 11908, Early)                                         \
    X(CmdWriteScene, 0x1712005E, ChunkedWrite, 11908, OnTimeOut)                                   \
    X(CmdReadSettings, 0x1712005F, ChunkedRead, 96, Early)                                         \
    X(CmdSelectScenePairRead, 0x17120060, Write, 8, OnTimeOut)                                     \
    X(CmdSelectScenePairWrite, 0x17120061, Write, 8, OnTimeOut)                                    \
    X(CmdReadScenePair, 0x17120062, ChunkedRead, 1996, Early)                                      \
    X(CmdWriteScenePair, 0x17120063, ChunkedWrite, 1996, OnTimeOut)                                \
    X(CmdReadSubMic, 0x17120064, ChunkedRead, 168, Early)                                          \
    X(CmdFactoryReset, 0x18000001, Write, 0, OnTimeOut)                                            \
    X(CmdSetOutVolume, 0x20000002, Write, 16, OnTimeOut)                                           \
    X(CmdSetMixMask, 0x20000003, Write, 24, OnTimeOut)                                             \
    X(CmdSetMixGain, 0x20000004, Write, 24, OnTimeOut)                                             \
    X(CmdSetEqBand, 0x20000005, Write, 48, OnTimeOut)                                              \
    X(CmdSetHighPass, 0x20000006, Write, 48, OnTimeOut)                                            \
    X(CmdSetLowPass, 0x20000007, Write, 48, OnTimeOut)                                             \
    X(CmdSetChannelOutput, 0x20000009, Write, 24, OnTimeOut)                                       \
    X(CmdStartSpeakerTest, 0x2000000D, Write, 48, OnTimeOut)                                       \
    X(CmdSpeakerTestAltReply, 0x2000000F, AnswerOnly, 48, OnTimeOut)                               \
    X(CmdReadSpeakerDelays, 0x20000010, Read, 48, Early)                                           \
    X(CmdReadSpeakerPhases, 0x20000011, Read, 48, Early)                                           \
    X(CmdStartFreqSweep, 0x20000012, Write, 48, OnTimeOut)                                         \
    X(CmdSweepAltReply1, 0x20000013, AnswerOnly, 48, OnTimeOut)                                    \
    X(CmdSweepAltReply2, 0x20000014, AnswerOnly, 48, OnTimeOut)                                    \
    X(CmdReadSweepResult, 0x20000015, Read, 48, Early)                                             \
    X(CmdReadMicSpectrum, 0x20000016, Read, 40, Early)                                             \
    X(CmdSetInputRelays, 0x20000019, Write, 4, OnTimeOut)                                          \
    X(CmdSetInputSource, 0x2000001A, Write, 4, OnTimeOut)                                          \
    X(CmdSetSpeakerType, 0x2000001B, Write, 12, OnTimeOut)                                         \
    X(CmdSetInVolume, 0x2000001F, Write, 16, OnTimeOut)                                            \
    X(CmdSetInputPriority, 0x20000020, Write, 4, OnTimeOut)                                        \
    X(CmdSetSubChannel, 0x20000021, Write, 28, OnTimeOut)                                          \
    X(CmdSetRemoteMs, 0x20000025, Write, 4, OnTimeOut)                                             \
    X(CmdSetMic, 0x20010002, Write, 20, OnTimeOut)                                                 \
    X(CmdSetMicEqBand, 0x20010004, Write, 48, OnTimeOut)                                           \
    X(CmdUpgradeData, 0x60000001, ChunkedWrite, 0, OnTimeOut)                                      \
    X(CmdUpgradeFinish, 0x60000002, Write, 28, OnTimeOut)                                          \
    X(CmdUpgradeVerify, 0x60000003, Read, 28, OnTimeOut)                                           \
    X(CmdEnterUpgrade, 0x60000004, Write, 0, OnTimeOut)                                            \
    X(CmdUpgradeReady, 0x60000005, Read, 6, OnTimeOut)                                             \
    X(CmdRemoteUpgradeData, 0x60000100, ChunkedWrite, 0, OnTimeOut)                                \
    X(CmdRemoteUpgradeFinish, 0x60000101, Write, 28, OnTimeOut)                                    \
    X(CmdRemoteUpgradeVerify, 0x60000102, Read, 28, OnTimeOut)                                     \
    X(CmdRemoteEnterUpgrade, 0x60000103, Write, 0, OnTimeOut)                                      \
    X(CmdRemoteUpgradeReady, 0x60000104, Read, 6, OnTimeOut)                                       \
    X(CmdReadDeviceInfo, 0x60000300, Read, 28, Early)                                              \
    X(CmdReadProductName, 0x60000301, Read, 32, Early)

enum CmdCodes : CmdCode
{
#define PLIM_CMD_ENUM(name, code, kind, length, resend) name = code,
    PLIM_CMD_CODES(PLIM_CMD_ENUM)
#undef PLIM_CMD_ENUM
};

struct CmdInfo
{
    CmdCode code;
    const char* name;
    CmdKind kind;
    int length;
    CmdResend resend;
};

// The entry of a known code, nullptr for any other value.
const CmdInfo* cmdInfo(CmdCode code);
// The code's name ("CmdReadParamBlock"), or its value in hexadecimal.
QByteArray cmdName(CmdCode code);
// Whether a request with this code is sent again early (unknown codes: no).
bool resendsEarly(CmdCode code);
// The two image-data commands travel in chunks of 8 words with the image's
// total word count in payload word 10.
bool isImageDataCmd(CmdCode code);
