// The per-user profile of the program (the registry key of its Windows form): a wxFileConfig under
// the vendor "Brambleton" and the application "Quillet", and the recent-file list kept in it.
#pragma once

#include <memory>
#include <string>

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/string.h>

class CRegistryProfile {
public:
    static constexpr int kRecentFileCount = 10;

    CRegistryProfile();
    ~CRegistryProfile();
    CRegistryProfile(const CRegistryProfile&) = delete;
    CRegistryProfile& operator=(const CRegistryProfile&) = delete;

    // Opens the profile file "<config home>/Brambleton/Quillet.conf" ($XDG_CONFIG_HOME, else
    // ~/.config), creating its folder 0700, and loads the recent-file list. configHome overrides the
    // base folder (tests). False when no folder could be made: the profile then lives in memory only.
    bool Open(const wxString& configHome = wxString());

    int GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const;
    bool WriteProfileInt(const wxString& section, const wxString& entry, int value);
    wxString GetProfileString(const wxString& section, const wxString& entry, const wxString& defaultValue) const;
    bool WriteProfileString(const wxString& section, const wxString& entry, const wxString& value);

    // The recent-file list: newest first, at most kRecentFileCount; every change is stored at once.
    void AddToRecentFileList(const wxString& path);
    void RemoveFromRecentFileList(const wxString& path);
    wxFileHistory& GetRecentFileList() { return m_recent; }
    const wxFileHistory& GetRecentFileList() const { return m_recent; }

    const wxString& GetFilePath() const { return m_path; }
    wxConfigBase* GetConfig() { return m_config.get(); }
    void Flush();

private:
    void StoreRecent();
    // Writes the profile's changes; a failure is logged, never shown.
    bool Store();

    wxString m_path;
    std::unique_ptr<wxConfigBase> m_config;
    wxFileHistory m_recent;
};

// One entry of the recent-file list in the profile, number 1 the newest. A path whose name is UTF-8 is
// "File<n>" as text, as the list always kept it; a path with bytes that are no UTF-8 is "File<n>Bytes", its
// exact bytes with every one but an ASCII letter, digit, '-', '.', '_', '~' or '/' as "%XX". Reading takes
// back the very path written; a "File<n>" value is the path of the bytes the file holds for it (also bytes
// that are no UTF-8, typed in); a "Bytes" value in any other form is logged and left out (false).
void WriteRecentPath(wxConfigBase& config, int number, const std::wstring& path);
bool ReadRecentPath(const wxConfigBase& config, int number, std::wstring& path);

// The default folder of per-user settings: $XDG_CONFIG_HOME when absolute, else $HOME/.config.
wxString GetUserConfigHome();
