// Files of res/ compiled into the program, looked up by their path below res/ ("html/summary.htm").
#pragma once

#include <string>
#include <vector>

namespace QuilletRes {

// The bytes of an embedded file, or false when the program holds no such file.
bool Find(const std::string& name, std::string& content);

// Every embedded name that starts with the prefix, in build order.
std::vector<std::string> List(const std::string& prefix);

}  // namespace QuilletRes
