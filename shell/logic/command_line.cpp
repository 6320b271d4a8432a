/*
 * Turns program arguments into a command and a source, and file arguments into absolute paths.
 * ParseArguments decides for each argument whether it is a switch and passes it to ParseParam,
 * whose state is m_nSourceKind: once that is set, whatever follows is taken as the source. Making
 * a path absolute is a separate step on the text so found; one function demands an existing
 * regular file, the other only builds the name.
 */
#include "shell/logic/command_line.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/errors.h"
#include "foundation/strings.h"

namespace {

const wchar_t* const kKnownSwitches[] = {
    L"f", L"u", L"c", L"Register", L"Regserver", L"Unregister", L"Unregserver", L"dde", L"Embedding", L"Automation",
};

}  // namespace

// The loop stops at the end of the shorter text, so both ends are checked after it: "Reg" against
// "Register" matches three letters and is still refused.
bool NsGlobal::SwitchEquals(const std::wstring& a, const wchar_t* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i) {
        if (NsGlobal::ToLower(a[i]) != NsGlobal::ToLower(b[i]))
            return false;
    }
    return i == a.size() && b[i] == 0;
}

bool CCmdLine::IsKnownSwitch(const std::wstring& name)
{
    for (const wchar_t* known : kKnownSwitches) {
        if (NsGlobal::SwitchEquals(name, known))
            return true;
    }
    return false;
}

void CCmdLine::ParseParam(const std::wstring& param, bool isSwitch, bool /*isLast*/)
{
    using NsGlobal::SwitchEquals;
    // A plain path sets the kind as well, so of two paths the second replaces the first.
    if (m_nSourceKind != SOURCE_NONE) {
        // After a source switch every argument, switch or not, is the source; the last one wins.
        m_strSource = param;
        m_nShellCommand = FileOpen;
        return;
    }
    if (isSwitch) {
        if (SwitchEquals(param, L"f")) {
            // The switch alone leaves m_nShellCommand as it was. With "-f" and then "a.txt", the
            // first call sets the kind and the second sets the source and FileOpen.
            m_nSourceKind = SOURCE_FILE;
        } else if (SwitchEquals(param, L"u")) {
            m_nSourceKind = SOURCE_URL;
        } else if (SwitchEquals(param, L"c")) {
            m_nSourceKind = SOURCE_CLIPBOARD;
        } else if (SwitchEquals(param, L"Register") || SwitchEquals(param, L"Regserver")) {
            m_nShellCommand = AppRegister;
        } else if (SwitchEquals(param, L"Unregister") || SwitchEquals(param, L"Unregserver")) {
            m_nShellCommand = AppUnregister;
        } else if (SwitchEquals(param, L"dde")) {
            m_bOleUserControl = false;
            m_nShellCommand = FileDDE;
        } else if (SwitchEquals(param, L"Embedding")) {
            m_bOleUserControl = false;
            m_bRunEmbedded = true;
            m_bShowSplash = false;
        } else if (SwitchEquals(param, L"Automation")) {
            m_bOleUserControl = false;
            m_bRunAutomated = true;
            m_bShowSplash = false;
        }
        // A switch that matched none of the names is dropped here, not taken as a file name.
        return;
    }
    if (!param.empty()) {
        m_nSourceKind = SOURCE_FILE;
        m_strSource = param;
        m_nShellCommand = FileOpen;
    }
}

void CCmdLine::ParseArguments(const std::vector<std::wstring>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        const bool isLast = i + 1 == args.size();
        bool isSwitch = false;
        // A slash needs the name check because paths start with it too: "/f" is a switch, while
        // "/home/a.txt" is looked up as "home/a.txt", not found, and kept whole as a path.
        if (!arg.empty() && arg[0] == L'-')
            isSwitch = true;
        else if (!arg.empty() && arg[0] == L'/')
            isSwitch = IsKnownSwitch(arg.substr(1));  // else an absolute path
        if (isSwitch)
            ParseParam(arg.substr(1), true, isLast);
        else
            ParseParam(arg, false, isLast);
    }
}

namespace {

// The argument without one leading double quote, cut at its next one.
std::wstring Unquoted(const std::wstring& text)
{
    // The leading quote must go before the search, which would otherwise find it at 0 and cut
    // everything away.
    std::wstring path = text;
    if (!path.empty() && path[0] == L'"')
        path.erase(0, 1);
    const std::size_t quote = path.find(L'"');
    if (quote != std::wstring::npos)
        path.erase(quote);
    return path;
}

// The path made absolute against the current folder (unchanged when it cannot be).
std::string Absolute(std::string narrow)
{
    // Empty text stays empty instead of turning into the current folder.
    if (narrow.empty() || narrow[0] == '/')
        return narrow;
    // With a null buffer getcwd allocates the memory itself, hence the free below.
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr)
        return narrow;
    std::string base(cwd);
    std::free(cwd);
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + narrow;
}

}  // namespace

std::wstring GetPathAbsolute(const std::wstring& text)
{
    return NsGlobal::SystemNameToWide(Absolute(NsGlobal::ToStdString(Unquoted(text))));
}

std::optional<std::wstring> GetPathFileFull(const std::wstring& text)
{
    const std::wstring path = Unquoted(text);
    if (path.empty()) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::GetPathFileFull", "Quillet");
        return std::nullopt;
    }
    const std::string narrow = Absolute(NsGlobal::ToStdString(path));
    // A path that is still relative here means the current folder could not be read.
    if (narrow.empty() || narrow[0] != '/') {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::GetPathFileFull", "Quillet");
        return std::nullopt;
    }
    // Fails for a missing file. It also resolves symbolic links, "." and "..", so the result may
    // name another place than the text did.
    char* resolved = realpath(narrow.c_str(), nullptr);
    if (resolved == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::GetPathFileFull", "Quillet");
        return std::nullopt;
    }
    std::string full(resolved);
    std::free(resolved);
    struct stat st {};
    // realpath accepts folders and devices too; only a regular file gets past this test.
    if (stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::GetPathFileFull", "Quillet");
        return std::nullopt;
    }
    return NsGlobal::SystemNameToWide(full);
}
