// The yardstick of the program's start-up: a bare wx frame holding one web view, and nothing else. Given a
// file, it writes "loaded" into it once its frame is shown, at the point where the program logs that it has
// loaded; it ends when its window is closed.
#include <cstdio>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(1100, 760));
        wxWebView* view = wxWebView::New(frame, wxID_ANY);
        if (view == nullptr)
            return false;
        view->SetPage("<html><body><p>A page.</p></body></html>", "about:blank");
        frame->Show();
        frame->Raise();
        if (argc > 1) {
            if (std::FILE* file = std::fopen(wxString(argv[1]).utf8_str(), "w")) {
                std::fputs("loaded\n", file);
                std::fclose(file);
            }
        }
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
