// The Windows version tests of the program (beside the mouse-hover manager, the other small helper of the
// window layer), over the version record this platform reports.
//
// Linux has no Windows version. It reports itself as a current NT system (platform id 2, version 10.0), so
// GetWinVersion answers kWinVersionOtherNT (5) and IsWindows2000 false: every check the program makes then
// takes the path of a current system (double-buffered painting on and off as the windows are activated, no
// extra ribbon repaints), which is what this platform's toolkit draws correctly. None of the old classes
// (9x, NT 4, 2000, XP) would describe it, and "unknown" (0) would mean the record could not be read.
#pragma once

#include <cstdint>

// Version classes of GetWinVersion.
enum WinVersionClass : std::int32_t {
    kWinVersionUnknown = 0,
    kWinVersionWin32s = 1,
    kWinVersion95 = 2,
    kWinVersion98 = 3,
    kWinVersionMe = 4,
    kWinVersionOtherNT = 5,  // NT 3.x, 5.2 and every later version
    kWinVersionNT4 = 6,
    kWinVersion2000 = 7,
    kWinVersionXP = 8,
};

// Platform ids of the version record.
enum WinPlatformId : std::uint32_t {
    kPlatformWin32s = 0,
    kPlatformWindows = 1,  // the 9x family
    kPlatformWin32NT = 2,
};

// The version record the system reports.
struct WinVersionInfo {
    std::uint32_t platformId = kPlatformWin32NT;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

// The version record of the running system: here always a current NT version (10.0). False when it
// cannot be read.
bool ReadWinVersionInfo(WinVersionInfo& info);

// The class of a version record. A platform id outside 0..2 is reported as a failed check and taken
// as the 9x family.
std::int32_t ClassifyWinVersion(const WinVersionInfo& info);

// The class of the running system, computed by the first call that can read the version and kept.
std::int32_t GetWinVersion();

namespace NsGlobal {
// True for a version record of major 5, minor 0.
bool IsWindows2000(const WinVersionInfo& info);
// Whether the running system is Windows 2000 (never here).
bool IsWindows2000();
}  // namespace NsGlobal
