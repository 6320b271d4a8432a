// Drops on a summary page, made with the mouse as a user makes them: the page takes them itself, never
// navigates, and hands them to the frame's summarize road.
#include "tests/ui/summary_window_support.h"

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/timer.h>

namespace {

using UiTest::SummaryWindowTest;

// Where the drag source lies: in the screen's bottom right corner, whatever the screen's size.
wxRect DragSourcePlace()
{
    const wxSize screen = wxGetDisplaySize();
    return wxRect(screen.x - 110, screen.y - 110, 100, 100);
}

// A small window the test drags from: a press on it starts dragging the data, and the pointer, moved by
// the test, carries it onto the page and lets go there.
class DragSource : public wxFrame {
public:
    DragSource(wxDataObject* data, wxPoint target)
        : wxFrame(nullptr, wxID_ANY, "drag source", DragSourcePlace().GetPosition(), DragSourcePlace().GetSize()),
          m_data(data), m_target(target)
    {
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { StartDrag(); });
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
    }
    ~DragSource() override { delete m_data; }

    wxDragResult result = wxDragError;
    bool done = false;
    // The action the window under the pointer offered just before the button went up, as the display
    // shows it with the pointer's shape: 2 a copy, 0 none (-1 when it could not be read).
    int offered = -1;

private:
    void StartDrag()
    {
        m_step = 0;
        m_timer.Start(60);
        wxDropSource source(*m_data, this);
        m_source = &source;
        result = source.DoDragDrop(wxDrag_CopyOnly);
        m_source = nullptr;
        m_timer.Stop();
        done = true;
    }
    int SelectedAction() const
    {
        using Selected = int (*)(void*);
        static const auto selected = reinterpret_cast<Selected>(dlsym(RTLD_DEFAULT, "gdk_drag_context_get_selected_action"));
        return selected != nullptr && m_source != nullptr && m_source->m_dragContext != nullptr
                   ? selected(m_source->m_dragContext)
                   : -1;
    }
    // Inside the drag: the pointer travels to the page in a few moves, then the button goes up. The steps
    // come from a timer inside the drag's own loop, which holds the pointer: they go straight to the display.
    void Step()
    {
        wxUIActionSimulator input;
        const wxPoint from = GetScreenPosition() + wxPoint(50, 50);
        if (m_step < 10) {
            input.MouseMove(from + (m_target - from) * (m_step + 1) / 10);
        } else if (m_step == 10 || m_step == 12) {
            input.MouseMove(m_target + wxPoint(m_step - 10, 0));
        } else if (m_step == 16) {
            offered = SelectedAction();
            input.MouseUp();
        }
        ++m_step;
    }

    wxDataObject* m_data;
    wxDropSource* m_source = nullptr;
    wxPoint m_target;
    wxTimer m_timer;
    int m_step = 0;
};

// Drags the data onto the point and lets go; offered gets the action offered there (see DragSource).
bool DragOnto(wxDataObject* data, const wxPoint& target, int* offered = nullptr)
{
    // The source must not lie over the point it drops on.
    EXPECT_FALSE(DragSourcePlace().Contains(target)) << "the screen is too small for the drag";
    auto* source = new DragSource(data, target);
    source->Show();
    const bool pressed = UiInput::PressAt(source, source->ScreenToClient(source->GetScreenPosition() + wxPoint(50, 50)));
    const bool done = pressed && UiTest::WaitFor([&] { return source->done; });
    if (offered != nullptr)
        *offered = source->offered;
    source->Destroy();
    UiTest::Flush();
    return done;
}

TEST_F(SummaryWindowTest, AnAddressDroppedOnThePageIsSummarizedAndThePageStays)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    m_frame->GetController().GetRoads().SetInputReady();
    wxWindow* web = view->GetPage()->GetWebView();
    int offered = -1;
    ASSERT_TRUE(DragOnto(new wxURLDataObject("https://example.com/news.html"),
                         web->GetScreenPosition() + wxPoint(200, web->GetSize().y - 100), &offered));
    EXPECT_EQ(offered, 2);  // a copy

    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame->requests.empty(); }));
    EXPECT_EQ(m_frame->requests[0].first, SOURCE_URL);
    EXPECT_EQ(m_frame->requests[0].second, "https://example.com/news.html");
    // The page is still the summary, as it was.
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, view->GetDocument()->GetSummaryText());
    EXPECT_EQ(view->GetLayout().GetDocument().GetUrl(), L"about:blank");
}

TEST_F(SummaryWindowTest, AFileDraggedOntoThePageIsOfferedNoCopyAndLeavesThePageAsItWas)
{
    CViewSummary* view = Open();
    ASSERT_NE(view, nullptr);
    m_frame->GetController().GetRoads().SetInputReady();
    const wxString path = wxString::FromUTF8((m_dir + "/notes.txt").c_str());
    FILE* file = std::fopen(path.utf8_str().data(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("Some notes.", file);
    std::fclose(file);
    auto* files = new wxFileDataObject();
    files->AddFile(path);
    wxWindow* web = view->GetPage()->GetWebView();
    int offered = -1;
    ASSERT_TRUE(DragOnto(files, web->GetScreenPosition() + wxPoint(200, web->GetSize().y - 100), &offered));
    // The page is never told where the file is: it offered no copy.
    EXPECT_EQ(offered, 0);

    // Whatever the page made of it has come back once it answers a call made after the drop.
    JsonValue answer;
    ASSERT_TRUE(view->GetPage()->Call("ping", JsonArray(), answer));
    UiTest::Flush();
    EXPECT_TRUE(m_frame->requests.empty());
    EXPECT_EQ(view->GetLayout().GetDocument().GetUrl(), L"about:blank");
    std::wstring text;
    ASSERT_TRUE(view->GetSummaryContent(text));
    EXPECT_EQ(text, view->GetDocument()->GetSummaryText());
}

}  // namespace
