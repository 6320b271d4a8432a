// A main frame with a document host over it, for tests of real summary and history windows: the summary
// comes from the fixture reply, the history list is a recording stand-in, and questions are answered from
// a script.
#pragma once

#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_input.h"
#include "tests/ui/ui_support.h"

#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/webview.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/summary_layout.h"
#include "documents/wx/child_frame.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "tests/ui/frame_documents.h"
#include "tests/ui/page_script.h"
#include "tests/ui/recording_frame.h"
#include "tests/documents/doc_test_support.h"
#include "tests/model/summary_fixture.h"
#include "views/page_bridge.h"
#include "views/view_history.h"
#include "views/logic/zoom.h"
#include "views/view_summary.h"

namespace UiTest {


// The rows of a colour band in a picture: the first and last row whose pixel in the given column has the
// colour; -1 when none has.
struct Band {
    int top = -1;
    int bottom = -1;
    bool Found() const { return top >= 0; }
};

inline Band FindBand(const wxImage& image, int column, const wxColour& colour)
{
    Band band;
    for (int y = 0; y < image.GetHeight(); ++y) {
        if (image.GetRed(column, y) == colour.Red() && image.GetGreen(column, y) == colour.Green() &&
            image.GetBlue(column, y) == colour.Blue()) {
            if (band.top < 0)
                band.top = y;
            band.bottom = y;
        } else if (band.top >= 0) {
            break;
        }
    }
    return band;
}

// The main frame, recording the summarize requests that would otherwise reach the service (none is sent); the
// test's own notices answer its questions.
class RequestRecordingFrame : public RecordingFrame {
public:
    RequestRecordingFrame(OnlSumConfig* config, CRegistryProfile* profile, const std::string& historyPath)
        : RecordingFrame(config, profile, historyPath, false)
    {
    }
};

class SummaryWindowTest : public FrameFilesFixture {
protected:
    void SetUp() override
    {
        FrameFilesFixture::SetUp();
        // Every test starts from the pages' own size: the zoom level belongs to the process.
        ReleaseZoomAlgorithm();
        NsSummaryLayout::SetUserTemplateFolder(NsGlobal::ToCString(m_dir));
        std::filesystem::create_directory(HistoryFolder());
        m_frame = new RequestRecordingFrame(&m_config, &m_profile, HistoryFolder() + "/quillet_history.bin");
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->SetSize(wxSize(1100, 800));
        m_frame->Show();
        ASSERT_TRUE(WaitFor([&] { return m_frame->IsShownOnScreen(); }));
        m_host = std::make_unique<FrameDocuments>(m_frame);
        m_frame->Bind(
            wxEVT_MENU,
            // Counted here and not shown: the help window would take the keys that follow.
            [this](wxCommandEvent&) { ++m_helpCommands; },
            QCmd::ID_HELP);
    }

    void TearDown() override
    {
        m_host.reset();
        CloseFrameAndFiles(m_frame);
        NsSummaryLayout::SetUserTemplateFolder(std::wstring());
        ReleaseZoomAlgorithm();
    }

    // Opens a summary window for the summary and waits until its page is filled.
    CViewSummary* Open(std::unique_ptr<CSummary> summary = SummaryFixture::MakeSummary())
    {
        CDocSummary* doc = m_host->OpenSummary(std::move(summary));
        EXPECT_NE(doc, nullptr);
        if (doc == nullptr)
            return nullptr;
        auto* view = dynamic_cast<CViewSummary*>(doc->GetView());
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            EXPECT_TRUE(WaitFor([&] { return view->IsPageFilled(); }));
            EXPECT_TRUE(WaitShown(view));
        }
        return view;
    }

    // A section's text as the page shows it (runs of blanks shown as one).
    static std::wstring SectionText(CHTMLLayout& layout, const wchar_t* id)
    {
        CHTMLLayout::cHtmlElement element = layout.GetDocument().GetElementById(id);
        return element.IsValid() ? element.GetInnerText() : L"<missing>";
    }

    // A section's content as the page holds it (the text of a row set as text keeps its blanks).
    static std::wstring SectionHtml(CHTMLLayout& layout, const wchar_t* id)
    {
        CHTMLLayout::cHtmlElement element = layout.GetDocument().GetElementById(id);
        return element.IsValid() ? element.GetInnerHtml() : L"<missing>";
    }

    // The background of the first cell of a row of the layout table, in capitals.
    static std::wstring RowColour(CHTMLLayout& layout, int row)
    {
        CHTMLLayout::cHtmlTable table(layout.GetDocument().GetElementById(CHTMLLayout::LayoutTableId));
        std::wstring colour = table.GetRow(row).GetCell(0).GetBgColor();
        for (auto& c : colour)
            c = static_cast<wchar_t>(std::towupper(c));
        return colour;
    }

    // Sends a command to the main frame as its ribbon does.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    // Waits until the screen shows the filled page: the named-entity row has its scheme's colour, which the
    // fill paints together with the text.
    static bool WaitShown(CViewSummary* view)
    {
        const wxColour colour(wxString(NsSummaryLayout::SchemeOfLayout(view->GetCurrentLayout()).namedEntities));
        return WaitFor([&] { return FindBand(Capture(view->GetPage()->GetWebView()), 3, colour).Found(); });
    }

    // The screen point dy pixels below the top of the page's row painted in the colour, 20 pixels in.
    static wxPoint RowPoint(CViewSummary* view, const wxColour& colour, int dy)
    {
        wxWindow* web = view->GetPage()->GetWebView();
        const Band band = FindBand(Capture(web), 3, colour);
        EXPECT_TRUE(band.Found()) << colour.GetAsString(wxC2S_HTML_SYNTAX);
        return web->GetScreenPosition() + wxPoint(20, band.top + dy);
    }

    static bool ClickAt(const wxPoint& point) { return UiInput::ClickOnScreen(point); }

    // A click into the page's row painted in the colour (see RowPoint), and a wait until the page has put the
    // click's caret: the page takes the click in a process of its own, and a key that arrives first goes to
    // where the caret was.
    static bool ClickIntoRow(CViewSummary* view, const wxColour& colour, int dy)
    {
        const wxPoint point = RowPoint(view, colour, dy);
        wxWebView* web = view->GetPage()->GetWebView();
        // No caret before the click, so that the one found after it is the click's.
        if (!RunInPage(web, "getSelection().removeAllRanges(); 0"))
            return false;
        if (!ClickAt(point))
            return false;
        return WaitFor([&] {
            wxString ranges;
            return RunInPage(web, "String(getSelection().rangeCount)", &ranges) && ranges == "1";
        });
    }

    // Presses F1, which the page hands to the frame as its help command whatever has the focus, and waits
    // for it: every key pressed before it has been through the page by then.
    bool PressHelpAndWait()
    {
        const int before = m_helpCommands;
        return UiInput::PressKey(WXK_F1) && WaitFor([&] { return m_helpCommands > before; });
    }

    std::string HistoryFolder() const { return m_dir + "/history"; }
    // From now on the history cannot be written, for root as for anyone: its folder becomes a file.
    void BreakHistoryFolder()
    {
        std::filesystem::rename(HistoryFolder(), HistoryFolder() + ".away");
        FILE* file = std::fopen(HistoryFolder().c_str(), "wb");
        if (file != nullptr)
            std::fclose(file);
    }
    void MendHistoryFolder()
    {
        std::filesystem::remove(HistoryFolder());
        std::filesystem::rename(HistoryFolder() + ".away", HistoryFolder());
    }

    wxAuiNotebook* Tabs() const { return m_frame->GetNotebook(); }
    int ProfileLayout() { return m_profile.GetProfileInt("Settings", "Layout", -1); }

    // Writes the user template beside the program (the test's folder).
    void WriteUserTemplate(const std::string& html)
    {
        FILE* file = std::fopen((m_dir + "/usertemplate.htm").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(html.data(), 1, html.size(), file);
        std::fclose(file);
    }

    RequestRecordingFrame* m_frame = nullptr;
    DocTest::ScriptedNotices m_notices;
    std::unique_ptr<FrameDocuments> m_host;
    int m_helpCommands = 0;
};

}  // namespace UiTest
