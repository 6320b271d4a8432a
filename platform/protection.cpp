/*
 * Seals short texts with a key kept in a file and opens them again. ProtectForUser and
 * UnprotectForUser both get the key through GetKey, which starts libsodium before anything else;
 * only the sealing side lets it make a missing key. The sealed bytes run nonce, authentication
 * tag, ciphertext, and opening relies on that layout to find its parts. Apart from the key file no
 * state is kept between calls: each call reads the key afresh and wipes its copy on return.
 */
#include "platform/protection.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/user_folders.h"

namespace NsPlatform {

const char* const kProtectedMarker = "quillet:protected:v1:";

namespace {

const char* const kKeyFolderName = "quillet";
const char* const kKeyFileName = "user.key";

// Wipes the key from memory when it goes out of scope.
struct UserKey {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    UserKey() { sodium_memzero(bytes, sizeof bytes); }
    ~UserKey() { sodium_memzero(bytes, sizeof bytes); }
    UserKey(const UserKey&) = delete;
    UserKey& operator=(const UserKey&) = delete;
};

bool StartSodium(std::string& err)
{
    // sodium_init gives 1 when the library is already running, so only a negative result is a
    // failure and every call may come through here.
    if (sodium_init() < 0) {
        err = "the protection library cannot start";
        return false;
    }
    return true;
}

// Makes the key's own folder (and the missing ones above it) 0700 when it is missing. It must be a folder of the
// user's own, no link, and is made private.
bool EnsureKeyFolder(const std::string& path, std::string& err)
{
    if (!MakeFolders(path, err))
        return false;
    struct stat st;
    // lstat looks at the path itself, so a link to a folder fails S_ISDIR instead of being
    // followed.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = "'" + path + "' is not a folder";
        return false;
    }
    if (st.st_uid != geteuid()) {
        err = "key folder '" + path + "' belongs to another user";
        return false;
    }
    if ((st.st_mode & 0777) != 0700 && chmod(path.c_str(), 0700) != 0) {
        err = "cannot make key folder '" + path + "' private: " + ErrnoText(errno);
        return false;
    }
    return true;
}

// Reads the key file: a regular file of the user's own, readable by nobody else, of the key's size.
// missing is set when there is no key file yet.
bool ReadKey(const std::string& path, UserKey& key, bool& missing, std::string& err)
{
    missing = false;
    // Never waits: a pipe put in its place is refused below like any other file that is no key.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Only an absent file counts as missing. A link, refused by O_NOFOLLOW, or a permission
        // error leaves this false, so GetKey stops instead of making a new key.
        missing = errno == ENOENT;
        err = missing ? "no user key at '" + path + "'" : "cannot open user key '" + path + "': " + ErrnoText(errno);
        return false;
    }
    struct stat st;
    bool ok = false;
    // The checks go through the open descriptor, so they describe the very file that is read
    // below, even if the path is replaced meanwhile. Mode 0600 passes; 0640 fails because 0640 &
    // 077 is 040.
    if (fstat(fd, &st) != 0)
        err = "cannot read user key '" + path + "': " + ErrnoText(errno);
    else if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0)
        err = "user key '" + path + "' is not a private file of this user";
    else if (st.st_size != static_cast<off_t>(sizeof key.bytes))
        err = "user key '" + path + "' has the wrong size";
    else
        ok = true;
    std::size_t got = 0;
    while (ok && got < sizeof key.bytes) {
        const ssize_t n = read(fd, key.bytes + got, sizeof key.bytes - got);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means the file ended before the whole key was read, which fails as well.
        if (n <= 0) {
            err = "cannot read user key '" + path + "'";
            ok = false;
        } else {
            got += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    return ok;
}

// Writes a fresh random key beside the key path and links it into place, so the key file appears
// whole or not at all; when another process made one first, that one is kept.
bool CreateKey(const std::string& folder, const std::string& path, std::string& err)
{
    // The temporary file sits in the key's own folder because a hard link cannot cross file
    // systems.
    std::string temp = folder + "/" + kKeyFileName + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) {
        err = "cannot create user key in '" + folder + "': " + ErrnoText(errno);
        return false;
    }
    temp = name.data();
    UserKey key;
    crypto_secretbox_keygen(key.bytes);
    std::size_t done = 0;
    bool ok = fchmod(fd, 0600) == 0;
    while (ok && done < sizeof key.bytes) {
        const ssize_t n = write(fd, key.bytes + done, sizeof key.bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // The bytes are flushed before the link below, so the key's name is not given to contents that
    // have yet to reach the disk.
    ok = ok && fsync(fd) == 0;
    // Kept now because close and unlink may overwrite errno before the message is built.
    const int writeErr = errno;
    close(fd);
    // Unlike rename, link never replaces an existing file. EEXIST therefore counts as success, and
    // the key generated here is dropped.
    if (ok && link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
        ok = false;
        err = "cannot create user key '" + path + "': " + ErrnoText(errno);
    } else if (!ok) {
        err = "cannot write user key in '" + folder + "': " + ErrnoText(writeErr);
    }
    // Removes just the temporary name; a key that was linked lives on under its final one.
    unlink(temp.c_str());
    return ok;
}

// The user's key, made on first use when create is set.
bool GetKey(bool create, UserKey& key, std::string& err)
{
    if (!StartSodium(err))
        return false;
    const std::string home = UserFolderPath(UserFolder::Config);
    if (home.empty()) {
        err = "no configuration folder for the user key";
        return false;
    }
    const std::string folder = home + "/" + kKeyFolderName;
    const std::string path = folder + "/" + kKeyFileName;
    bool missing = false;
    if (ReadKey(path, key, missing, err))
        return true;
    if (!missing || !create)
        return false;
    if (!EnsureKeyFolder(folder, err) || !CreateKey(folder, path, err))
        return false;
    // Reads the file back instead of using the generated bytes: if another process linked its key
    // first, both must seal with that one.
    return ReadKey(path, key, missing, err);
}

}  // namespace

bool UserKeyPath(std::string& path, std::string& err)
{
    const std::string home = UserFolderPath(UserFolder::Config);
    if (home.empty()) {
        err = "no configuration folder for the user key";
        return false;
    }
    path = home + "/" + kKeyFolderName + "/" + kKeyFileName;
    return true;
}

bool IsProtectedText(const std::string& text)
{
    return text.compare(0, std::strlen(kProtectedMarker), kProtectedMarker) == 0;
}

int ProtectForUser(const std::string& plain, std::string& text, std::string& err)
{
    UserKey key;
    if (!GetKey(true, key, err))
        return -1;
    // For a plain text of 10 bytes this is 24 + 16 + 10 = 50 bytes, which becomes 68 base64
    // characters plus a terminating zero.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = sealed.data();
    // A fresh nonce for each call is what secretbox requires under a reused key; it also makes two
    // sealings of the same text differ.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    if (crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                              reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                              key.bytes) != 0) {
        err = "cannot protect the value";
        return -1;
    }
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    std::vector<char> encoded(sodium_base64_ENCODED_LEN(sealed.size(), variant));
    sodium_bin2base64(encoded.data(), encoded.size(), sealed.data(), sealed.size(), variant);
    text = std::string(kProtectedMarker) + encoded.data();
    return 0;
}

int UnprotectForUser(const std::string& text, std::string& plain, std::string& err)
{
    if (!IsProtectedText(text)) {
        err = "the value is not protected";
        return -1;
    }
    const std::string encoded = text.substr(std::strlen(kProtectedMarker));
    // Room for the largest possible decoding: 68 characters give 68 / 4 * 3 + 3 = 54 bytes, enough
    // for the 50 sealed ones.
    std::vector<unsigned char> sealed(encoded.size() / 4 * 3 + 3);
    std::size_t size = 0;
    const char* end = nullptr;
    // No characters are ignored, so a stray blank or line break is refused, and end must reach the
    // last character. The minimum size keeps the subtraction for plainSize from wrapping below
    // zero.
    if (sodium_base642bin(sealed.data(), sealed.size(), encoded.data(), encoded.size(), nullptr, &size, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != encoded.data() + encoded.size() ||
        size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        err = "the protected value is damaged";
        return -1;
    }
    UserKey key;
    if (!GetKey(false, key, err))
        return -1;
    const std::size_t plainSize = size - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    // The extra byte keeps the buffer non-empty when the sealed text was empty.
    std::vector<unsigned char> opened(plainSize + 1);
    // The tag is verified before anything is decrypted, so a changed byte or another key fails
    // here and plain stays untouched.
    if (crypto_secretbox_open_easy(opened.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   size - crypto_secretbox_NONCEBYTES, sealed.data(), key.bytes) != 0) {
        err = "the protected value does not open with this user's key";
        return -1;
    }
    plain.assign(reinterpret_cast<const char*>(opened.data()), plainSize);
    sodium_memzero(opened.data(), opened.size());
    return 0;
}

}  // namespace NsPlatform
