// The ribbon's labels and boxes and the status bar's panes stay readable in the desktop's light, dark and
// high-contrast themes: measured on the pixels the X server shows.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <wx/checkbox.h>
#include <wx/ribbon/bar.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textentry.h>

#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/ribbon_layout.h"
#include "shell/status_bar_panes.h"

namespace {

double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const wxColour& colour)
{
    return 0.2126 * Channel(colour.Red()) + 0.7152 * Channel(colour.Green()) + 0.0722 * Channel(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a piece of text with the ground it stands on: the ground is the picture's most common
// colour, the text its pixel that stands out from the ground the most (a glyph's stem is drawn in the text's
// colour itself).
double TextContrast(const wxImage& image)
{
    std::map<unsigned long, int> counts;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ++counts[(static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y)];
    if (counts.empty())
        return 0;
    const auto ground = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    const wxColour back((ground >> 16) & 0xff, (ground >> 8) & 0xff, ground & 0xff);
    double best = 1;
    for (const auto& entry : counts)
        best = std::max(best, Contrast(back, wxColour((entry.first >> 16) & 0xff, (entry.first >> 8) & 0xff, entry.first & 0xff)));
    return best;
}

// Every window under the root for which the test holds and which the screen shows.
template <typename Test>
void Collect(wxWindow* root, Test test, std::vector<wxWindow*>& found)
{
    for (wxWindow* child : root->GetChildren()) {
        if (child->IsShownOnScreen() && test(child))
            found.push_back(child);
        Collect(child, test, found);
    }
}

// Switches the desktop's theme as the settings daemon does, and waits until the frame has drawn itself in it.
void UseTheme(wxWindow* frame, const char* name, bool dark)
{
    g_object_set(gtk_settings_get_default(), "gtk-theme-name", name, "gtk-application-prefer-dark-theme",
                 dark ? TRUE : FALSE, nullptr);
    frame->Refresh();
    frame->Update();
    wxImage last;
    UiTest::WaitFor([&] {
        const wxImage now = UiInput::Photograph(frame);
        const bool same = last.IsOk() && now.IsOk() && now.GetSize() == last.GetSize() &&
                          std::equal(now.GetData(), now.GetData() + now.GetWidth() * now.GetHeight() * 3, last.GetData());
        last = now;
        return same;
    });
}

class ThemeContrast : public UiTest::FrameFilesFixture {
protected:
    void SetUp() override
    {
        FrameFilesFixture::SetUp();
        g_object_get(gtk_settings_get_default(), "gtk-theme-name", &m_theme, "gtk-application-prefer-dark-theme",
                     &m_dark, nullptr);
        m_frame = new CMainFrame(&m_config, &m_profile, m_dir + "/quillet_history.bin");
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->SetSize(wxSize(1200, 800));
        m_frame->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->IsShownOnScreen() && m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
    }
    void TearDown() override
    {
        g_object_set(gtk_settings_get_default(), "gtk-theme-name", m_theme, "gtk-application-prefer-dark-theme",
                     m_dark, nullptr);
        g_free(m_theme);
        CloseFrameAndFiles(m_frame);
    }

    CMainFrame* m_frame = nullptr;
    gchar* m_theme = nullptr;
    gboolean m_dark = FALSE;
};

// The contrast of the text on the screen in a rectangle once it has been drawn: a control shown by a page
// change is drawn at one of the toolkit's next frames, so the rectangle is photographed again until its text
// reads or five seconds pass, and the last reading is what the test judges.
double SettledTextContrast(const wxRect& rect)
{
    double contrast = 1;
    UiTest::WaitFor(
        [&] {
            contrast = TextContrast(UiInput::PhotographScreen(rect));
            return contrast >= 4.5;
        },
        std::chrono::seconds(5));
    return contrast;
}

TEST_F(ThemeContrast, RibbonLabelsBoxesAndStatusPanesReadInEveryTheme)
{
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    NsStatusBar::SetPaneText(status, QCmd::ID_STATUS_READ_ONLY, "Editable");
    NsStatusBar::SetPaneText(status, QCmd::ID_STATUS_HISTORY, "Not Saved in History");
    wxRibbonBar* ribbon = m_frame->GetRibbonLayout()->GetBar();

    struct Theme {
        const char* name;
        bool dark;
        const char* shot;
    };
    const Theme themes[] = {{"Adwaita", false, "theme_default"}, {"Adwaita", true, "theme_dark"},
                            {"HighContrast", false, "theme_high_contrast"}};
    for (const Theme& theme : themes) {
        SCOPED_TRACE(theme.shot);
        UseTheme(m_frame, theme.name, theme.dark);
        UiInput::SaveScreenshot(UiInput::Photograph(m_frame), theme.shot);
        int measured = 0;
        for (int page = 0; page < static_cast<int>(ribbon->GetPageCount()); ++page) {
            ribbon->SetActivePage(static_cast<size_t>(page));
            m_frame->SendSizeEvent();
            UiTest::Flush();
            std::vector<wxWindow*> labels;
            Collect(ribbon, [](wxWindow* w) { return wxDynamicCast(w, wxCheckBox) != nullptr || wxDynamicCast(w, wxStaticText) != nullptr; }, labels);
            std::vector<wxWindow*> boxes;
            Collect(ribbon, [](wxWindow* w) { return dynamic_cast<wxTextEntry*>(w) != nullptr; }, boxes);
            ASSERT_TRUE(UiTest::WaitFor([&] {
                for (wxWindow* w : labels)
                    if (w->GetScreenRect().IsEmpty())
                        return false;
                return true;
            }));
            ribbon->Update();
            UiTest::Flush();
            for (wxWindow* label : labels) {
                // The label's text: a check box's right part, beside its box.
                wxRect rect = label->GetScreenRect();
                const int text = label->GetTextExtent(label->GetLabel()).x;
                if (wxDynamicCast(label, wxCheckBox) != nullptr && text + 2 < rect.width)
                    rect = wxRect(rect.GetRight() - text - 1, rect.y, text + 2, rect.height);
                if (label->GetLabel().empty())
                    continue;
                EXPECT_GE(SettledTextContrast(rect), 4.5) << label->GetLabel();
                ++measured;
            }
            for (wxWindow* box : boxes) {
                wxString value = dynamic_cast<wxTextEntry*>(box)->GetValue();
                if (value.empty())
                    continue;
                wxRect rect = box->GetScreenRect().Deflate(3);
                EXPECT_GE(SettledTextContrast(rect), 4.5) << "box " << value;
                ++measured;
            }
        }
        EXPECT_GT(measured, 5);
        for (int field = 1; field <= 2; ++field) {
            wxRect rect;
            ASSERT_TRUE(status->GetFieldRect(field, rect));
            rect.Offset(status->GetScreenPosition());
            EXPECT_GE(TextContrast(UiInput::PhotographScreen(rect.Deflate(2))), 4.5) << status->GetStatusText(field);
        }
    }
    ribbon->SetActivePage(static_cast<size_t>(0));
}

}  // namespace
