// The floor of the program's start-up: a bare wx program that starts as the program does, without its work:
// the toolkit, one frame of the main window's size with a status bar and a line of text, shown and raised. As
// the program's main window, it holds no web view. Its start counts until its window has painted and answers
// input (measured from outside); it ends when its window is closed.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

class BareApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(1100, 760));
        auto* panel = new wxPanel(frame);
        new wxStaticText(panel, wxID_ANY, "A window.", wxPoint(20, 20));
        frame->CreateStatusBar();
        frame->SetStatusText("Ready");
        frame->Show();
        frame->Raise();
        return true;
    }
};

wxIMPLEMENT_APP(BareApp);
