// The stand-in service executable as a process of its own: started on a free loopback port, which it names on
// its first line of output.
#pragma once

#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace StandIn {

struct Process {
    pid_t pid = -1;  // -1 when it did not start
    int port = 0;
};

// Starts the executable with "--port 0" and the further arguments, and waits up to ten seconds for the port it
// took.
inline Process StartProcess(const std::string& exe, const std::vector<std::string>& arguments = {})
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    std::vector<std::string> words = {exe, "--port", "0"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(exe.c_str(), argv.data());
        _exit(121);
    }
    close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    if (pid < 0 || line.compare(0, 5, "port ") != 0 || line.size() == 5) {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        return {};
    }
    return {pid, std::stoi(line.substr(5))};
}

}  // namespace StandIn
