// The Windows version tests of the program, over the version this platform reports.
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

// The version record of the running system: this platform reports itself as a current NT version.
// False when it cannot be read.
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
