// The message text the client gives for a transfer that ended with a libcurl code.
#pragma once

#include <cstdint>
#include <string>

#include <curl/curl.h>

#include "foundation/errors.h"

inline std::wstring CurlText(CURLcode code)
{
    return GetWinHttpErrorString(static_cast<std::uint32_t>(code));
}
