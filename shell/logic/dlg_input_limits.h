// The longest texts the settings dialogs take, in characters. Each is far beyond any real value and
// keeps every setting, and so the configuration file, well inside what the file may hold.
#pragma once

namespace NsDlg {

// A host name (at most 253 characters) and ":" with a port of up to five digits; a bracketed IPv6
// address with its port is shorter.
constexpr int kMaxServerAddressLength = 253 + 6;
// An API key; the service's keys are a few dozen characters.
constexpr int kMaxSessionKeyLength = 512;
constexpr int kMaxUserNameLength = 256;
constexpr int kMaxPasswordLength = 256;

}  // namespace NsDlg
