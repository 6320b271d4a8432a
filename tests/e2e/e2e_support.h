// What the end-to-end tests share: reading a file the program left behind and waiting on a condition with a
// time limit (the program runs in a process of its own).
#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace E2e {

// The whole file, or empty when it cannot be read.
inline std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Waits for a condition, checking it every few milliseconds, for at most the limit.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// How often the part stands in the text.
inline std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

// What a command prints on its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// The X windows whose title is exactly the text (xdotool's search ignores case), of the process when one is
// given, in the order the display lists them.
inline std::vector<unsigned long> WindowsTitled(const std::string& title, int pid = 0)
{
    std::vector<unsigned long> ids;
    const std::string owner = pid > 0 ? "--pid " + std::to_string(pid) + " " : std::string();
    std::istringstream lines(CommandOutput("xdotool search " + owner + "--name '^" + title + "$' 2>/dev/null"));
    for (unsigned long id = 0; lines >> id;) {
        if (CommandOutput("xdotool getwindowname " + std::to_string(id) + " 2>/dev/null") == title + "\n")
            ids.push_back(id);
    }
    return ids;
}

}  // namespace E2e
