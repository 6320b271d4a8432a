// A small filesystem of its own for tests of writes that run out of space: a tmpfs mounted on a
// temporary folder for the length of a test. Mounting needs root; elsewhere Reason() says why there
// is none, for the test to skip with.
#pragma once

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "tests/foundation/temp_folder.h"

namespace TestFiles {

class SmallTmpfs {
public:
    explicit SmallTmpfs(std::size_t bytes)
    {
        if (geteuid() != 0) {
            m_reason = "mounting a small filesystem that can run full needs root";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (mount("tmpfs", m_folder.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.c_str()) != 0) {
            m_reason = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            umount2(m_folder.Path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }
    std::string File(const std::string& name) const { return m_folder.File(name); }

    // Writes a filler file until the filesystem has no byte left; true when it is full.
    bool Fill() const
    {
        const int fd = open(File("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        std::size_t size = block.size();
        while (size > 0) {
            if (write(fd, block.data(), size) < 0) {
                if (errno != ENOSPC) {
                    close(fd);
                    return false;
                }
                size /= 2;  // the last pages take smaller pieces
            }
        }
        close(fd);
        return true;
    }

private:
    TempFolder m_folder;
    bool m_mounted = false;
    std::string m_reason;
};

}  // namespace TestFiles
