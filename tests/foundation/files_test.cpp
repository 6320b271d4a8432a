/*
 * Exercises the file functions of NsGlobal and NsPlatform on real files in a temporary folder:
 * opening with a lock, reading with and without a limit, replacing content, and appending. Besides
 * the results it checks what callers depend on when something fails: the exact error text, outputs
 * left as they were, old content kept, and no descriptor or temporary file left behind. The
 * fixture collects the descriptors a test opens and closes them at the end, which also releases
 * their locks.
 */
#include "foundation/errors.h"
#include "foundation/strings.h"
#include "platform/files.h"

#include "tests/foundation/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The number of descriptors this process holds.
int OpenDescriptors()
{
    // The count includes the entries "." and ".." and the descriptor opendir itself uses. That
    // does not matter as long as two counts are compared with each other; the number alone is too
    // high.
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return -1;
    while (readdir(dir) != nullptr)
        ++count;
    closedir(dir);
    return count;
}

bool IsCloseOnExec(int fd)
{
    // The flag makes the system close the descriptor when the process starts another program,
    // which would otherwise inherit the file and its lock.
    return (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0;
}

// Holds the folder and the list of open descriptors. TearDown runs before the members are
// destroyed, so the files are closed before the folder goes.
class FilesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (int fd : m_fds)
            NsGlobal::CloseFile(fd);
    }

    // Opens or creates the file; the descriptor is closed when the test ends.
    int Open(const std::string& path)
    {
        // Stays -1 when the open fails; the failure is recorded here, but the test goes on, so
        // callers that need the file check the number.
        int fd = -1;
        std::string err;
        EXPECT_EQ(NsGlobal::OpenOrCreateFile(path, fd, err), 0) << err;
        if (fd >= 0)
            m_fds.push_back(fd);
        return fd;
    }

    // Only builds the path. The file does not exist until a test writes or opens it.
    std::string File() const { return m_folder.File("quillet.cfg"); }

    TestFiles::TempFolder m_folder;
    std::vector<int> m_fds;
};

}  // namespace

TEST_F(FilesTest, OpenOrCreateFileCreatesAnEmptyPrivateFile)
{
    const int fd = Open(File());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(IsCloseOnExec(fd));
    struct stat st {};
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, OpenOrCreateFileKeepsAnExistingFile)
{
    TestFiles::WriteFile(File(), "{\"a\":1}");
    const int fd = Open(File());
    std::string text;
    std::string err;
    // Reads through the descriptor just opened, which shows both that the content was kept and
    // that a file opened for writing can be read as well.
    ASSERT_EQ(NsGlobal::ReadConfigText(fd, text, 102400, err), 0) << err;
    EXPECT_EQ(text, "{\"a\":1}");
}

TEST_F(FilesTest, ASecondWriterIsRefusedWithoutLeakingADescriptor)
{
    const int first = Open(File());
    ASSERT_GE(first, 0);
    const int before = OpenDescriptors();
    // Neither a real descriptor nor the usual -1, so the check below can tell that a refused open
    // does not touch the output.
    int fd = -7;
    std::string err;
    // Cleared so that the EACCES found afterwards must come from this call.
    errno = 0;
    EXPECT_EQ(NsGlobal::OpenOrCreateFile(File(), fd, err), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(err, "Permission denied");
    EXPECT_EQ(fd, -7);
    // A reader that denies writers is refused too, since a writer holds the file.
    err.clear();
    EXPECT_EQ(NsGlobal::OpenFileRead(File(), fd, err), -1);
    EXPECT_EQ(err, "Permission denied");
    // The file has to be opened before the lock can be tried, so a refusal must close it again.
    // Both refused calls lie between the two counts.
    EXPECT_EQ(OpenDescriptors(), before);
    // Plain reading by path denies nothing.
    std::string content;
    EXPECT_EQ(NsGlobal::ReadFileToString(File(), content), 0);
}

// Read opens share the file with each other, while a writer needs it alone. With two readers
// holding it, the writer must be refused.
TEST_F(FilesTest, ReadersShareButKeepWritersOut)
{
    TestFiles::WriteFile(File(), "x");
    int a = -1;
    int b = -1;
    std::string err;
    ASSERT_EQ(NsGlobal::OpenFileRead(File(), a, err), 0) << err;
    m_fds.push_back(a);
    ASSERT_EQ(NsGlobal::OpenFileRead(File(), b, err), 0) << err;
    m_fds.push_back(b);
    EXPECT_TRUE(IsCloseOnExec(a));
    int w = -1;
    EXPECT_EQ(NsGlobal::OpenOrCreateFile(File(), w, err), -1);
    EXPECT_EQ(err, "Permission denied");
}

TEST_F(FilesTest, MissingFilesAndFoldersAreRefused)
{
    int fd = -1;
    std::string err;
    // The folder exists, so this is not a missing file: opening must say that the path is a folder
    // and not hand out a descriptor for it.
    EXPECT_EQ(NsGlobal::OpenOrCreateFile(m_folder.Path(), fd, err), -1);
    EXPECT_EQ(err, "Is a directory");
    err.clear();
    EXPECT_EQ(NsGlobal::OpenFileRead(m_folder.Path(), fd, err), -1);
    EXPECT_EQ(err, "Is a directory");
    err.clear();
    EXPECT_EQ(NsGlobal::OpenFileRead(m_folder.File("missing"), fd, err), -1);
    EXPECT_EQ(err, "No such file or directory");
    err.clear();
    // The file would be created, but its parent folder is missing and is not created along with
    // it.
    EXPECT_EQ(NsGlobal::OpenOrCreateFile(m_folder.File("missing/file"), fd, err), -1);
    EXPECT_EQ(err, "No such file or directory");
    EXPECT_EQ(fd, -1);

    // Given content beforehand to show that the two failed reads leave it alone.
    std::string content = "kept";
    EXPECT_EQ(NsGlobal::ReadFileToString(m_folder.File("missing"), content), -1);
    EXPECT_EQ(NsGlobal::ReadFileToString(m_folder.Path(), content), -1);
    EXPECT_EQ(content, "kept");
}

TEST_F(FilesTest, ReadFileToStringAndBytesReadEverything)
{
    // The length is given because of the zero in the middle; without it the string would end after
    // "a". The byte 0xff shows that the content need not be valid text.
    const std::string bytes("a\0b\xff\n", 5);
    TestFiles::WriteFile(File(), bytes);
    std::string text = "old";
    ASSERT_EQ(NsGlobal::ReadFileToString(File(), text), 0);
    EXPECT_EQ(text, bytes);
    std::vector<unsigned char> data = {9};
    ASSERT_EQ(NsGlobal::ReadFileToBytes(File(), data), 0);
    EXPECT_EQ(data, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    // An empty file empties the output here. ReadConfigText and ReadWholeFile differ: they leave
    // the output as it was.
    TestFiles::WriteFile(File(), "");
    ASSERT_EQ(NsGlobal::ReadFileToString(File(), text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(FilesTest, ReadConfigTextKeepsToItsLimit)
{
    struct Case {
        std::size_t size;
        int result;
    };
    // The limit passed below is 102400 and belongs to the allowed sizes, so 102401 is the first
    // one refused.
    const Case cases[] = {{1, 0}, {102399, 0}, {102400, 0}, {102401, -1}};
    for (const Case& c : cases) {
        TestFiles::WriteFile(File(), std::string(c.size, 'x'));
        int fd = -1;
        std::string err;
        ASSERT_EQ(NsGlobal::OpenFileRead(File(), fd, err), 0);
        // Old text stands in the output so that a refused read can be seen to leave it, and a good
        // one to replace it.
        std::string text = "old";
        EXPECT_EQ(NsGlobal::ReadConfigText(fd, text, 102400, err), c.result) << c.size;
        if (c.result == 0) {
            EXPECT_EQ(text.size(), c.size);
            EXPECT_EQ(lseek(fd, 0, SEEK_CUR), static_cast<off_t>(c.size));  // left at the end
        } else {
            EXPECT_EQ(err, "cfg file is too big");
            EXPECT_EQ(text, "old");
        }
        NsGlobal::CloseFile(fd);
    }
}

TEST_F(FilesTest, ReadConfigTextStopsAtTheFirstZero)
{
    // Seven bytes: the two braces, a zero and "tail". The read succeeds and returns the two bytes
    // before the zero.
    TestFiles::WriteFile(File(), std::string("{}\0tail", 7));
    const int fd = Open(File());
    std::string text;
    std::string err;
    ASSERT_EQ(NsGlobal::ReadConfigText(fd, text, 102400, err), 0);
    EXPECT_EQ(text, "{}");
}

TEST_F(FilesTest, EmptyFilesLeaveTheOutputAsItWas)
{
    // The open creates the file, so it is empty without anything having been written.
    const int fd = Open(File());
    std::string text = "kept";
    std::vector<unsigned char> bytes = {1, 2};
    std::string err;
    // Success with nothing read is not an error, so a caller cannot tell an empty file from the
    // result alone; it has to start with an empty output if it wants one.
    EXPECT_EQ(NsGlobal::ReadConfigText(fd, text, 102400, err), 0);
    EXPECT_EQ(NsGlobal::ReadWholeFile(fd, bytes, err), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(err, "");
}

TEST_F(FilesTest, ReadWholeFileReadsEveryByte)
{
    const std::string content("\x01\0\x02", 3);
    TestFiles::WriteFile(File(), content);
    const int fd = Open(File());
    // Longer than the file, so that bytes left over from before would show: the result must have
    // three elements, not five.
    std::vector<unsigned char> bytes = {7, 7, 7, 7, 7};
    std::string err;
    ASSERT_EQ(NsGlobal::ReadWholeFile(fd, bytes, err), 0);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 0, 2}));
}

// Each text begins with the step that failed. The same err is used throughout without being
// emptied, so the exact comparisons also show that a call replaces the old text and does not add
// to it.
TEST_F(FilesTest, ReadsOfABadDescriptorFailWithTheSeekText)
{
    std::string text;
    std::vector<unsigned char> bytes;
    std::string err;
    EXPECT_EQ(NsGlobal::ReadConfigText(-1, text, 102400, err), -1);
    EXPECT_EQ(err, "lseek error: Bad file descriptor");
    EXPECT_EQ(NsGlobal::ReadWholeFile(-1, bytes, err), -1);
    EXPECT_EQ(err, "fread lseek error: Bad file descriptor");
    EXPECT_EQ(NsGlobal::TruncateFile(-1, err), -1);
    EXPECT_EQ(err, "_chsize error: Bad file descriptor");
    EXPECT_EQ(NsGlobal::CloseFile(-1), -1);

    // A pipe is a valid descriptor that cannot seek, so the failure comes from the seek itself and
    // its text differs from that for -1.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    EXPECT_EQ(NsGlobal::ReadConfigText(pipeFds[0], text, 102400, err), -1);
    EXPECT_EQ(err, "lseek error: Illegal seek");
    NsGlobal::CloseFile(pipeFds[0]);
    NsGlobal::CloseFile(pipeFds[1]);
}

TEST_F(FilesTest, TruncateFileEmptiesTheFile)
{
    TestFiles::WriteFile(File(), "content");
    const int fd = Open(File());
    std::string err;
    ASSERT_EQ(NsGlobal::TruncateFile(fd, err), 0);
    // Read by path while the descriptor is still open, so the file is already empty on disk and
    // not just at closing.
    EXPECT_EQ(TestFiles::ReadFile(File()), "");
}

TEST_F(FilesTest, RewriteFileReplacesTheContentBehindTheSameDescriptor)
{
    // Longer than what replaces it, so a tail of the old content would be noticed.
    TestFiles::WriteFile(File(), "old content that is longer");
    // Not the 0600 that a newly created file gets, so the check at the end can tell a mode that
    // was carried over from a default.
    ASSERT_EQ(chmod(File().c_str(), 0640), 0);
    const int fd = Open(File());
    std::string err;
    ASSERT_EQ(NsGlobal::RewriteFile(fd, std::string("{\"new\":1}"), err), 0) << err;
    EXPECT_EQ(TestFiles::ReadFile(File()), "{\"new\":1}");

    // The descriptor reads the new file, keeps its lock and stays close-on-exec.
    std::string text;
    ASSERT_EQ(NsGlobal::ReadConfigText(fd, text, 102400, err), 0);
    EXPECT_EQ(text, "{\"new\":1}");
    EXPECT_TRUE(IsCloseOnExec(fd));
    // The old content is replaced as a file, so the lock has to be on the new one as well. If it
    // were lost, this second writer would get in.
    int other = -1;
    EXPECT_EQ(NsGlobal::OpenOrCreateFile(File(), other, err), -1);
    EXPECT_EQ(err, "Permission denied");

    // The form with pointer and length has to write zero bytes like any others; the string
    // expected below gives its length for the same reason.
    const unsigned char bytes[] = {0, 1, 2};
    ASSERT_EQ(NsGlobal::RewriteFile(fd, bytes, sizeof bytes, err), 0);
    EXPECT_EQ(TestFiles::ReadFile(File()), std::string("\0\1\2", 3));
    // Empty content is a valid rewrite and leaves a file of zero bytes, not a missing one.
    ASSERT_EQ(NsGlobal::RewriteFile(fd, std::string(), err), 0);
    EXPECT_EQ(TestFiles::ReadFile(File()), "");

    // The mode stays and no temporary file is left.
    struct stat st {};
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(TestFiles::FolderNames(m_folder.Path()), std::vector<std::string>{"quillet.cfg"});
}

TEST_F(FilesTest, RewriteFileNeverLetsAReaderSeeAHalfWrittenFile)
{
    TestFiles::WriteFile(File(), "old");
    const int fd = Open(File());
    // A reader that opened the old file keeps reading the old file whole.
    const int reader = open(File().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string err;
    // The rewrite puts a new file under the name and does not write into the old one, which lives
    // on for as long as the reader holds it open.
    ASSERT_EQ(NsGlobal::RewriteFile(fd, std::string("new"), err), 0);
    // Larger than the content and filled with zeros, so the three bytes read are already ended for
    // the comparison as a string.
    char buf[8] = {};
    EXPECT_EQ(read(reader, buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf), "old");
    close(reader);
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldContent)
{
    TestFiles::WriteFile(File(), "old");
    const int fd = Open(File());

    // Any write past 16 bytes fails.
    std::string err;
    int result = 0;
    // The limit holds for this one call, and 100 bytes are well past it, so the write stops
    // partway. The checks below run without the limit.
    TestFiles::WithFileSizeLimit(16, [&] { result = NsGlobal::RewriteFile(fd, std::string(100, 'n'), err); });

    EXPECT_EQ(result, -1);
    EXPECT_EQ(err, "_write error: File too large");
    EXPECT_EQ(TestFiles::ReadFile(File()), "old");
    // The partly written temporary file has to be removed as part of the failure.
    EXPECT_EQ(TestFiles::FolderNames(m_folder.Path()), std::vector<std::string>{"quillet.cfg"});
    // The descriptor still works on the old file.
    std::string text;
    ASSERT_EQ(NsGlobal::ReadConfigText(fd, text, 102400, err), 0);
    EXPECT_EQ(text, "old");
    // The same descriptor is used again, which shows that the failed attempt left it and its lock
    // in working order.
    ASSERT_EQ(NsGlobal::RewriteFile(fd, std::string("new"), err), 0);
    EXPECT_EQ(TestFiles::ReadFile(File()), "new");
}

TEST_F(FilesTest, AFolderThatCannotTakeANewFileKeepsTheOldContent)
{
    // Permission bits do not hold root back, so the rewrite would succeed and the test would fail
    // for no reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TestFiles::WriteFile(File(), "old");
    const int fd = Open(File());
    // The folder can be read and entered but takes no new names, which a rewrite needs for its
    // temporary file. The file itself is still writable.
    ASSERT_EQ(chmod(m_folder.Path().c_str(), 0500), 0);
    std::string err;
    EXPECT_EQ(NsGlobal::RewriteFile(fd, std::string("new"), err), -1);
    // Put back at once, before any check, so that the folder can be removed at the end whatever
    // the result.
    chmod(m_folder.Path().c_str(), 0700);
    EXPECT_EQ(err, "_chsize error: Permission denied");
    EXPECT_EQ(TestFiles::ReadFile(File()), "old");
}

TEST_F(FilesTest, RewriteFileRefusesDescriptorsItCannotWriteThrough)
{
    TestFiles::WriteFile(File(), "old");
    int reader = -1;
    std::string err;
    ASSERT_EQ(NsGlobal::OpenFileRead(File(), reader, err), 0);
    m_fds.push_back(reader);
    // The folder would allow a new file to be put in place, yet a descriptor opened for reading
    // must not become a way to change the content.
    EXPECT_EQ(NsGlobal::RewriteFile(reader, std::string("new"), err), -1);
    EXPECT_EQ(err, "_chsize error: Bad file descriptor");
    EXPECT_EQ(TestFiles::ReadFile(File()), "old");

    // A file removed from under its descriptor has no name to put a new file at.
    const int fd = Open(m_folder.File("gone"));
    ASSERT_EQ(unlink(m_folder.File("gone").c_str()), 0);
    EXPECT_EQ(NsGlobal::RewriteFile(fd, std::string("new"), err), -1);
    // Only the beginning is compared, the step that failed; the reason after it is left open.
    EXPECT_EQ(err.rfind("_chsize error: ", 0), 0u) << err;
    // The refused rewrite must not bring the removed file back under its old name.
    EXPECT_FALSE(TestFiles::Exists(m_folder.File("gone")));
}

TEST_F(FilesTest, TheAppendStreamIsLockedPrivateAndCloseOnExec)
{
    int err = 0;
    FILE* file = NsPlatform::OpenAppendStream(File(), err);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(IsCloseOnExec(fileno(file)));
    // Both opens come from the same process, so the lock has to tell two opens apart and not just
    // two processes. This function reports the errno value as a number and not as text.
    FILE* second = NsPlatform::OpenAppendStream(File(), err);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(err, EACCES);
    fclose(file);
    struct stat st {};
    ASSERT_EQ(stat(File().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A pipe, a device or a socket in place of one of the program's files is refused at once, with a text that says
// so, and left as it is: opening a pipe would otherwise wait for its other end for ever.
TEST_F(FilesTest, WhatIsNoRegularFileIsRefusedAtOnceAndLeftAsItIs)
{
    const std::string fifo = m_folder.File("a pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = m_folder.File("a socket");
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    // Binding is what creates the socket's entry in the folder; nothing ever connects to it.
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // Brings functions with different signatures to one form, path in and text out, so that the
    // loop below can treat them alike.
    struct Opener {
        const char* name;
        std::function<std::string(const std::string&)> open;  // the failure text; "opened" when it opened
    };
    // A path that was opened gives "opened", which can never equal the expected text, so a wrong
    // success is reported like a wrong message.
    const auto text = [](int result, const std::string& err) { return result == 0 ? std::string("opened") : err; };
    const std::vector<Opener> openers = {
        {"OpenOrCreateFile", [&](const std::string& path) {
             int fd = -1;
             std::string err;
             const int result = NsGlobal::OpenOrCreateFile(path, fd, err);
             if (fd >= 0)
                 close(fd);
             return text(result, err);
         }},
        {"OpenFileRead", [&](const std::string& path) {
             int fd = -1;
             std::string err;
             const int result = NsGlobal::OpenFileRead(path, fd, err);
             if (fd >= 0)
                 close(fd);
             return text(result, err);
         }},
        {"ReadFileToString", [&](const std::string& path) {
             std::string content;
             const int result = NsGlobal::ReadFileToString(path, content);
             // errno belongs to the thread, and the opener runs on a thread of its own below, so
             // the text has to be fetched here, right after the call, and not in the loop.
             return text(result, NsGlobal::ToStdString(NsGlobal::GetLastErrorString()));
         }},
        {"OpenAppendStream", [&](const std::string& path) {
             int err = 0;
             FILE* file = NsPlatform::OpenAppendStream(path, err);
             if (file != nullptr)
                 fclose(file);
             return text(file != nullptr ? 0 : -1, NsGlobal::ToStdString(GetErrnoString(err)));
         }},
        {"WriteWholeFile", [&](const std::string& path) {
             // Needs the refusal as much as the readers do: /dev/null would take the byte and
             // report success with nothing stored.
             std::string step;
             const int result = NsPlatform::WriteWholeFile(path, "x", 1, step);
             return text(result, NsGlobal::ToStdString(NsGlobal::GetLastErrorString()));
         }},
    };
    // Four different kinds of trouble: the pipe would wait, /dev/zero never ends when read,
    // /dev/null swallows what is written, and a socket cannot be opened by path.
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null"), socketPath}) {
        struct stat before {};
        // stat looks at the path without opening it, so it does not wait even on the pipe.
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        for (const Opener& opener : openers) {
            SCOPED_TRACE(path + " by " + opener.name);
            // Run aside, so that an open that waits on the pipe is seen (and then let go) instead of hanging here.
            auto result = std::async(std::launch::async, opener.open, path);
            const bool waited = result.wait_for(std::chrono::seconds(5)) != std::future_status::ready;
            // Opening the pipe for both reading and writing gives a waiting open its other end, so
            // the thread can finish. It is tried up to 100 times, 50 ms apart, about 5 seconds in
            // all. Without it result.get() would wait for ever; when the opener has returned in
            // time the loop does not run.
            for (int i = 0; i < 100 && result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready; ++i) {
                const int end = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
                if (end >= 0)
                    close(end);
            }
            EXPECT_FALSE(waited) << "the open waited for the pipe's other end";
            EXPECT_EQ(result.get(), "Not a regular file");
            struct stat after {};
            ASSERT_EQ(stat(path.c_str(), &after), 0);
            // The same inode and mode as before mean that the entry was neither replaced by a new
            // file nor given other permissions.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
    }
    close(listening);
}
