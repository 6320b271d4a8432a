#include "shell/app_help.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/html/helpctrl.h>

#include "foundation/log.h"
#include "res/resources.h"
#include "platform/wx/wx_text.h"

namespace {

bool WriteWholeFile(const std::string& path, const std::string& content)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0;
}

}  // namespace

CAppHelp::CAppHelp(wxConfigBase* config) : m_config(config) {}

CAppHelp::~CAppHelp()
{
    m_controller.reset();
    if (m_folder.empty())
        return;
    for (const std::string& name : QuilletRes::List("help/"))
        unlink((m_folder + "/" + name.substr(5)).c_str());
    wxFileName::Rmdir(NsWxText::FromUtf8(m_folder), wxPATH_RMDIR_RECURSIVE);
}

bool CAppHelp::LoadBook()
{
    if (m_loaded)
        return true;
    if (m_folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/quillet-help-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            GetLog()->Error("Cannot create the help folder");
            return false;
        }
        m_folder = pattern;
        for (const std::string& name : QuilletRes::List("help/")) {
            std::string content;
            if (!QuilletRes::Find(name, content) || !WriteWholeFile(m_folder + "/" + name.substr(5), content)) {
                GetLog()->Error("Cannot write the help page '" + name + "'");
                return false;
            }
        }
    }
    if (!m_controller) {
        m_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
        if (m_config != nullptr)
            m_controller->UseConfig(m_config, "Help");
    }
    const wxString book = NsWxText::FromUtf8(m_folder + "/quillet.hhp");
    m_loaded = m_controller->AddBook(wxFileName(book), false);
    if (!m_loaded)
        GetLog()->Error("Cannot load the help book");
    return m_loaded;
}

bool CAppHelp::ShowHelp()
{
    if (!LoadBook())
        return false;
    return m_controller->DisplayContents();
}
