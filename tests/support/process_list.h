// The processes of this machine as /proc tells them: id, parent, name and state of each.
#pragma once

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ProcessList {

struct Entry {
    pid_t pid = 0;
    pid_t parent = 0;
    std::string name;   // as the kernel keeps it (at most 15 characters)
    std::string state;  // "R", "S", "Z"...
};

inline std::vector<Entry> All()
{
    std::vector<Entry> entries;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return entries;
    while (dirent* item = readdir(proc)) {
        Entry entry;
        entry.pid = static_cast<pid_t>(std::atoi(item->d_name));
        if (entry.pid <= 0)
            continue;
        std::ifstream stat("/proc/" + std::to_string(entry.pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const std::size_t open = text.find('(');
        const std::size_t close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > text.size())
            continue;
        entry.name = text.substr(open + 1, close - open - 1);
        std::istringstream fields(text.substr(close + 2));
        fields >> entry.state >> entry.parent;
        entries.push_back(entry);
    }
    closedir(proc);
    return entries;
}

}  // namespace ProcessList
