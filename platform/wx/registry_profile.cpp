#include "platform/wx/registry_profile.h"

#include <sys/stat.h>
#include <cerrno>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "foundation/log.h"
#include "foundation/strings.h"
#include "platform/wx/wx_log_route.h"
#include "platform/wx/wx_text.h"

namespace {

const wxString kVendor = "Brambleton";
const wxString kApplication = "Quillet";
const wxString kRecentSection = "/Recent File List";
// The bytes of a path form no UTF-8 are percent-encoded; '/' stays readable.
const char kKeptInBytes[] = "/";

// The profile file's text: UTF-8, each byte of it that is no UTF-8 read as a character of its own that is
// written back as that byte. A stray byte (a name typed into the file in another encoding) costs nothing
// else: read as Latin-1, as wx would read such a file, every other name in it would change.
const wxMBConv& ProfileText()
{
    static const wxMBConvUTF8 text(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return text;
}

// The bytes the profile file holds for the text.
std::string BytesInFile(const wxString& text)
{
    const wxCharBuffer bytes = text.mb_str(ProfileText());
    return std::string(bytes.data(), bytes.length());
}

wxString RecentKey(int number)
{
    return wxString::Format("%s/File%d", kRecentSection, number);
}

bool MakePrivateFolder(const wxString& folder)
{
    const std::string path = NsWxText::ToUtf8(folder);
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

wxString GetUserConfigHome()
{
    wxString home;
    if (wxGetEnv("XDG_CONFIG_HOME", &home) && home.StartsWith("/"))
        return home;
    return wxGetHomeDir() + "/.config";
}

CRegistryProfile::CRegistryProfile() : m_recent(kRecentFileCount) {}

CRegistryProfile::~CRegistryProfile()
{
    // wx's file writes what is left when it goes: that write reports to the log too.
    CWxLogToProgramLog writeLog("Profile '" + m_path + "': ");
    m_config.reset();
}

bool CRegistryProfile::Open(const wxString& configHome)
{
    const wxString base = configHome.empty() ? GetUserConfigHome() : configHome;
    bool onDisk = wxFileName::Mkdir(base, 0700, wxPATH_MKDIR_FULL) && MakePrivateFolder(base + "/" + kVendor);
    m_path = base + "/" + kVendor + "/" + kApplication + ".conf";
    struct stat st {};
    if (onDisk && stat(NsWxText::ToUtf8(m_path).c_str(), &st) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISDIR(st.st_mode)) {
        // A pipe would hold the read for ever, and a device is no profile: the settings of this run stay in
        // memory and nothing is written over it. (A folder there is read as no file, and its write fails.)
        GetLog()->Error("Profile '" + NsWxText::ToUtf8(m_path) + "' is not a regular file: it is neither read nor written.");
        onDisk = false;
    }
    if (onDisk) {
        CWxLogToProgramLog readLog("Profile '" + m_path + "': ");
        m_config = std::make_unique<wxFileConfig>(kApplication, kVendor, m_path, wxString(),
                                                  wxCONFIG_USE_LOCAL_FILE, ProfileText());
    } else {
        m_path.clear();
        m_config = std::make_unique<wxFileConfig>(kApplication, kVendor, wxString(), wxString(), 0);
    }
    // A path is the file's name as it is, never with $NAME or ${NAME} put in for a variable.
    m_config->SetExpandEnvVars(false);
    // Entries are stored as "File1".."File10", newest first, as the recent-file list always was.
    for (int i = kRecentFileCount; i >= 1; --i) {
        std::wstring path;
        if (ReadRecentPath(*m_config, i, path))
            m_recent.AddFileToHistory(wxString(path));
    }
    return onDisk;
}

void WriteRecentPath(wxConfigBase& config, int number, const std::wstring& path)
{
    // As text when the file would hold the path's own bytes for it.
    const std::string bytes = NsGlobal::ToStdString(path);
    if (!bytes.empty() && BytesInFile(wxString(path)) == bytes) {
        config.Write(RecentKey(number), wxString(path));
        return;
    }
    config.Write(RecentKey(number) + "Bytes", NsWxText::FromUtf8(NsGlobal::PercentEncode(bytes, kKeptInBytes)));
}

bool ReadRecentPath(const wxConfigBase& config, int number, std::wstring& path)
{
    wxString stored;
    if (config.Read(RecentKey(number) + "Bytes", &stored)) {
        // Only the exact form WriteRecentPath makes is taken: anything else names no file for sure.
        const std::string encoded = NsWxText::ToUtf8(stored);
        const std::string bytes = NsGlobal::PercentDecode(encoded);
        if (!bytes.empty() && bytes.find('\0') == std::string::npos &&
            NsGlobal::PercentEncode(bytes, kKeptInBytes) == encoded) {
            path = NsGlobal::SystemNameToWide(bytes);
            return true;
        }
        GetLog()->Error("Recent file " + std::to_string(number) + " of the profile is no stored path; it is left "
                        "out of the list.");
        return false;
    }
    if (!config.Read(RecentKey(number), &stored) || stored.empty())
        return false;
    // The name as the file holds it, whatever its encoding.
    path = NsGlobal::SystemNameToWide(BytesInFile(stored));
    return !path.empty();
}

int CRegistryProfile::GetProfileInt(const wxString& section, const wxString& entry, int defaultValue) const
{
    if (!m_config)
        return defaultValue;
    return static_cast<int>(m_config->ReadLong("/" + section + "/" + entry, defaultValue));
}

bool CRegistryProfile::WriteProfileInt(const wxString& section, const wxString& entry, int value)
{
    return m_config && m_config->Write("/" + section + "/" + entry, static_cast<long>(value)) && Store();
}

wxString CRegistryProfile::GetProfileString(const wxString& section, const wxString& entry,
                                            const wxString& defaultValue) const
{
    if (!m_config)
        return defaultValue;
    return m_config->Read("/" + section + "/" + entry, defaultValue);
}

bool CRegistryProfile::WriteProfileString(const wxString& section, const wxString& entry, const wxString& value)
{
    return m_config && m_config->Write("/" + section + "/" + entry, value) && Store();
}

void CRegistryProfile::AddToRecentFileList(const wxString& path)
{
    if (path.empty())
        return;
    m_recent.AddFileToHistory(path);
    StoreRecent();
}

void CRegistryProfile::RemoveFromRecentFileList(const wxString& path)
{
    for (size_t i = 0; i < m_recent.GetCount(); ++i) {
        if (m_recent.GetHistoryFile(i) == path) {
            m_recent.RemoveFileFromHistory(i);
            break;
        }
    }
    StoreRecent();
}

void CRegistryProfile::StoreRecent()
{
    if (!m_config)
        return;
    m_config->DeleteGroup(kRecentSection);
    for (size_t i = 0; i < m_recent.GetCount(); ++i)
        WriteRecentPath(*m_config, static_cast<int>(i + 1), NsWxText::ToWide(m_recent.GetHistoryFile(i)));
    Store();
}

void CRegistryProfile::Flush()
{
    if (m_config)
        Store();
}

bool CRegistryProfile::Store()
{
    CWxLogToProgramLog writeLog("Profile '" + m_path + "': ");
    if (m_config->Flush())
        return true;
    GetLog()->Error(NsWxText::ToUtf8("Profile '" + m_path + "' could not be written."));
    return false;
}
