#include "shell/app_help.h"

#include <cstdio>
#include <vector>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/sysopt.h>

#include "foundation/log.h"
#include "res/resources.h"
#include "platform/wx/wx_text.h"

namespace {

// The help window: one without a place of its own in the profile opens in the middle of the main window, or
// of the screen, instead of where a window manager puts a window that names none.
class CHelpFrame : public wxHtmlHelpFrame {
public:
    CHelpFrame(wxHtmlHelpData* data, bool placed) : wxHtmlHelpFrame(data), m_placed(placed)
    {
        // Escape closes the window, wherever its focus is, as it closes a dialog.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
                Close();
                return;
            }
            event.Skip();
        });
    }

    bool Show(bool show) override
    {
        if (show && !m_placed) {
            m_placed = true;
            wxWindow* over = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
            if (over != nullptr && over != this && over->IsShownOnScreen()) {
                const wxRect rect = over->GetScreenRect();
                const wxSize size = GetSize();
                Move(rect.x + (rect.width - size.x) / 2, rect.y + (rect.height - size.y) / 2);
            } else {
                CentreOnScreen();
            }
        }
        if (show)
            LayOutBeforeShowing();
        return wxHtmlHelpFrame::Show(show);
    }

private:
    // Lays the window out at its size before GTK first gives its parts their places: a part left at its
    // first tiny size (the pages of the contents, index and search tabs) would have its scroll bars squeezed
    // below their least size, which GTK reports as a failed check.
    void LayOutBeforeShowing()
    {
        SendSizeEvent();
        wxHtmlHelpWindow* help = GetHelpWindow();
        if (help == nullptr)
            return;
        help->Layout();
        std::vector<wxWindow*> pending(help->GetChildren().begin(), help->GetChildren().end());
        while (!pending.empty()) {
            wxWindow* window = pending.back();
            pending.pop_back();
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(window)) {
                for (size_t i = 0; i < book->GetPageCount(); ++i) {
                    book->GetPage(i)->SetSize(book->GetClientSize());
                    book->GetPage(i)->Layout();
                }
            }
            pending.insert(pending.end(), window->GetChildren().begin(), window->GetChildren().end());
        }
    }

    bool m_placed;
};

class CHelpController : public wxHtmlHelpController {
public:
    CHelpController() : wxHtmlHelpController(wxHF_DEFAULT_STYLE) {}

protected:
    // As the base makes its frame, with the frame of our own.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        const bool placed = m_Config != nullptr && m_Config->HasEntry("/" + m_ConfigRoot + "/hcX");
        auto* frame = new CHelpFrame(data, placed);
        frame->SetController(this);
        frame->Create(m_parentWindow, wxID_ANY, wxEmptyString, m_FrameStyle, m_Config, m_ConfigRoot);
        frame->SetTitleFormat(m_titleFormat);
        m_helpFrame = frame;
        return frame;
    }
};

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
    // The pages are HTML by their ".htm" names. The system's type table may call such a file XHTML (its shared
    // MIME data lists both), which the help window would show as plain text, tags and all.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    if (!m_controller) {
        m_controller = std::make_unique<CHelpController>();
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
