/*
 * Sorts a version record into one of the program's version classes. GetWinVersion reads the
 * record, classifies it and keeps the answer in g_winVersion, while IsWindows2000 reads the record
 * afresh and compares only the major and minor numbers. The record here is fixed.
 */
#include "platform/wx/win_version.h"

#include "foundation/errors.h"
#include "foundation/log.h"

namespace {
// 0 until a version has been read.
std::int32_t g_winVersion = kWinVersionUnknown;
}  // namespace

bool ReadWinVersionInfo(WinVersionInfo& info)
{
    // No Windows below: answer as a current NT system, which every check treats as "other NT".
    info.platformId = kPlatformWin32NT;
    info.major = 10;
    info.minor = 0;
    return true;
}

std::int32_t ClassifyWinVersion(const WinVersionInfo& info)
{
    switch (info.platformId) {
    case kPlatformWin32s:
        return kWinVersionWin32s;
    case kPlatformWin32NT:
        if (info.major == 4)
            return kWinVersionNT4;
        if (info.major == 5 && info.minor == 0)
            return kWinVersion2000;
        if (info.major == 5 && info.minor == 1)
            return kWinVersionXP;
        // Versions such as 3.51, 5.2 and 10.0 match none of the tests above and end here.
        return kWinVersionOtherNT;
    default:
        // An unknown id goes on as 9x: id 7 with version 4.10 gives kWinVersion98.
        NsGlobal::Assert(info.platformId == kPlatformWindows, __LINE__, "GetWinVersion", "win_version.cpp");
        if (info.major == 4 && info.minor == 10)
            return kWinVersion98;
        if (info.major == 4 && info.minor == 90)
            return kWinVersionMe;
        return kWinVersion95;
    }
}

std::int32_t GetWinVersion()
{
    NsGlobal::Trace(L"GetWinVersion");
    if (g_winVersion != kWinVersionUnknown)
        return g_winVersion;
    WinVersionInfo info;
    // The unknown class is also the mark for "not read yet", so after a failed read the next call
    // tries again.
    if (!ReadWinVersionInfo(info))
        return g_winVersion = kWinVersionUnknown;
    return g_winVersion = ClassifyWinVersion(info);
}

namespace NsGlobal {

bool IsWindows2000(const WinVersionInfo& info)
{
    return info.major == 5 && info.minor == 0;
}

bool IsWindows2000()
{
    Trace(L"NsGlobal::IsWindows2000");
    WinVersionInfo info;
    if (!ReadWinVersionInfo(info))
        return false;
    return IsWindows2000(info);
}

}  // namespace NsGlobal
