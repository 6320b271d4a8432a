// Helpers of the pane tests: a window that stands for the main frame and records the messages the panes
// post to it, real mouse input through the display, and pictures of what a window shows.
#pragma once

#include "panes/draw_tools.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "platform/wx/window_message.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

namespace PaneUi {

struct Posted {
    unsigned message;
    std::intptr_t wParam;
    std::intptr_t lParam;
};

// Stands for the main frame: records every window message it receives.
class MessageRecorder : public wxEvtHandler {
public:
    MessageRecorder() { Bind(EVT_QUILLET_MESSAGE, &MessageRecorder::OnMessage, this); }
    std::vector<Posted> Of(unsigned message) const
    {
        std::vector<Posted> out;
        for (const Posted& p : messages) {
            if (p.message == message)
                out.push_back(p);
        }
        return out;
    }
    std::vector<Posted> messages;

private:
    void OnMessage(QuilletMessageEvent& event)
    {
        messages.push_back({event.GetMessage(), event.GetWParam(), event.GetLParam()});
        event.SetResult(1);
    }
};

// A top-level window holding one pane that fills it.
class HostFrame : public wxFrame {
public:
    explicit HostFrame(const wxSize& size = wxSize(320, 480))
        : wxFrame(nullptr, wxID_ANY, "panes", wxPoint(20, 20), size)
    {
        SetSizer(new wxBoxSizer(wxVERTICAL));
    }
    void Hold(wxWindow* pane)
    {
        GetSizer()->Add(pane, 1, wxEXPAND);
        Layout();
    }
    bool ShowAndWait()
    {
        Show();
        Raise();
        return UiTest::WaitFor([this] { return IsShownOnScreen(); });
    }
};

// A real click (through the display server) at a point of a window's client area, once the window can take
// it (see UiInput::ClickAt).
inline bool Click(wxWindow* window, const wxPoint& client, int button = wxMOUSE_BTN_LEFT)
{
    return UiInput::ClickAt(window, client, button);
}

inline bool DoubleClick(wxWindow* window, const wxPoint& client)
{
    return UiInput::DoubleClickAt(window, client);
}

inline wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

// What the display server shows of a screen rectangle, through the program's own screen copier (a screen
// DC keeps handing back the first picture it took).
inline wxImage CaptureScreen(const wxRect& screenRect)
{
    const wxBitmap shot = CopyScreenToBitmap(screenRect);
    return shot.IsOk() ? shot.ConvertToImage() : wxImage(screenRect.width, screenRect.height);
}

// Saves a picture of a window into the build folder's screenshots/.
inline void SaveScreenshot(wxWindow* window, const std::string& name)
{
    UiInput::SaveScreenshot(window, name);
}

}  // namespace PaneUi
