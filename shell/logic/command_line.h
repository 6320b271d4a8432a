// The program's command line: a document source (a file, a web address or clipboard text) and the
// class library's register / unregister / DDE switches, which this platform does not act on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/source_kind.h"

class CCmdLine {
public:
    enum ShellCommand {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing,
    };

    CCmdLine() = default;
    virtual ~CCmdLine() = default;

    // One argument as the class library hands it over: a switch without its leading "/" or "-".
    virtual void ParseParam(const std::wstring& param, bool isSwitch, bool isLast);

    // Splits the program's arguments (without the program name) and feeds them to ParseParam.
    // "-x" is always a switch; "/x" only when x is a switch name this program knows, else a path.
    void ParseArguments(const std::vector<std::wstring>& args);

    static bool IsKnownSwitch(const std::wstring& name);

    ShellCommand m_nShellCommand = FileNew;
    std::wstring m_strSource;
    int m_nSourceKind = SOURCE_NONE;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    bool m_bShowSplash = true;
    bool m_bOleUserControl = true;
};

namespace NsGlobal {
// Case-insensitive comparison of ASCII switch names.
bool SwitchEquals(const std::wstring& a, const wchar_t* b);
}  // namespace NsGlobal

// The full path of a command-line file argument that must name an existing regular file: one leading
// double quote is skipped, the text is cut at its next double quote and made absolute against the
// current folder. No length limit: a long path is taken whole or refused, never cut. A missing file,
// a directory or an empty text gives nothing. A name that is no UTF-8 keeps its bytes (SystemNameToWide).
std::optional<std::wstring> GetPathFileFull(const std::wstring& text);
// The same text made absolute against the current folder, whether or not a file is there (a file that
// cannot be summarized is still named to the user by its full path).
std::wstring GetPathAbsolute(const std::wstring& text);
