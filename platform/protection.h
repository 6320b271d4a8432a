// Per-user protection of secrets at rest (the role DPAPI plays on Windows).
//
// A secret is sealed with libsodium's crypto_secretbox under a random key of the user's own, kept at
// $XDG_CONFIG_HOME/quillet/user.key (or ~/.config/quillet/user.key): folder 0700, file 0600, created
// on first use. The protected text is a marker followed by the base64 of the nonce and the sealed
// bytes. No key is built into the program: without the user's key nothing can be protected.
// Failure texts never hold the secret.
#pragma once

#include <string>

namespace NsPlatform {

// The text every protected value begins with.
extern const char* const kProtectedMarker;

// The path of the user's key file; false with a failure text when no configuration folder is known
// (neither an absolute $XDG_CONFIG_HOME nor a home folder).
bool UserKeyPath(std::string& path, std::string& err);

// True when text carries the marker of a protected value.
bool IsProtectedText(const std::string& text);

// Seals plain for the current user into text (marker + base64), creating the user's key when there is
// none yet. 0, or -1 with a failure text (text is then left as it was).
int ProtectForUser(const std::string& plain, std::string& text, std::string& err);

// Opens a protected text with the user's key (never creating one). 0 with the plain value, or -1 with
// a failure text when the text is not protected, is damaged, or the key is missing or another one.
int UnprotectForUser(const std::string& text, std::string& plain, std::string& err);

}  // namespace NsPlatform
