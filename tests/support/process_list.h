// The processes of this machine as /proc tells them: id, parent, name and state of each.
#pragma once

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace ProcessList {

struct Entry {
    pid_t pid = 0;
    pid_t parent = 0;
    std::string name;   // as the kernel keeps it (at most 15 characters)
    std::string state;  // "R", "S", "Z"...
};

// What a process's stat file holds; empty when the process ended meanwhile (its files then fail to read,
// which a stream would report by throwing).
inline std::string ReadStat(pid_t pid)
{
    std::string text;
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return got < 0 ? std::string() : text;
}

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
        const std::string text = ReadStat(entry.pid);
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
