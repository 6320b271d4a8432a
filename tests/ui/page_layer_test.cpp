// The page layer on the real web view: templates, filling and reading back, highlights, hostile text,
// edit events from real keys, colour schemes, navigation and editability.
#include "tests/ui/page_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include <wx/timer.h>
#include <wx/image.h>

#include "documents/page_header.h"
#include "foundation/strings.h"
#include "model/named_entity_types.h"
#include "tests/foundation/temp_folder.h"
#include "tests/model/summary_fixture.h"
#include "tests/ui/page_script.h"

namespace {

using UiTest::PageHarness;
using UiTest::WaitFor;

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Fills every section the way the summary view does, from a summary read from the stand-in reply.
void Fill(CHTMLLayout& layout, CSummary& summary)
{
    std::wstring header;
    NsPageHeader::ComposeSummaryHeader(summary.GetTypeSource(), summary.GetNameSource(), summary.GetSourcePath(),
                                       summary.GetStatistic(), header);
    layout.SetLinkText(header);
    layout.SetConceptsText(summary.GetConceptsString(), false);
    layout.SetNamedEntitiesText(summary.GetNamedEntitiesString(), false);
    layout.SetTopicsText(summary.GetTopicsString(), false);
    layout.SetSummaryText(summary.GetSummaryText());
}

// The pixels of an image for which the test on their red, green and blue holds.
template <typename Test>
int CountPixels(const wxImage& image, Test test)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                ++count;
        }
    }
    return count;
}

// Pixels in the concept highlight's colour (#1cccff), which neither the template nor the text uses.
int HighlightPixels(const wxImage& image)
{
    return CountPixels(image, [](int r, int g, int b) { return r == 0x1c && g == 0xcc && b == 0xff; });
}

// Pixels in the red (#ff0000) of a test's underlined highlight.
int RedPixels(const wxImage& image)
{
    return CountPixels(image, [](int r, int g, int b) { return r == 0xff && g == 0 && b == 0; });
}

// Pixels of dark text.
int TextPixels(const wxImage& image)
{
    return CountPixels(image, [](int r, int g, int b) { return r < 0x60 && g < 0x60 && b < 0x60; });
}

TEST(PageLayer, TemplatesBindTheirSectionsAndOnlyTheHistoryPageHasTopics)
{
    struct Case {
        int resource;
        bool topics;
        bool summaryEditable;
    };
    const Case cases[] = {{CPageBridge::SummaryTemplate, false, true}, {CPageBridge::HistoryTemplate, true, false}};
    PageHarness harness;
    ASSERT_TRUE(harness.page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        ASSERT_TRUE(harness.Load(c.resource));
        EXPECT_TRUE(harness.layout.IsAssigned());
        EXPECT_TRUE(harness.layout.IsValid());  // with or without topics
        CHTMLLayout::cHtmlDocument& document = harness.layout.GetDocument();
        EXPECT_EQ(document.GetElementById(L"topicsDIV").IsValid(), c.topics);
        EXPECT_EQ(document.GetElementById(L"summaryDIV").GetAttribute(L"contenteditable") == L"true",
                  c.summaryEditable);
        EXPECT_EQ(document.GetBodyElement(false).GetAttribute(L"contenteditable"), L"false");
        // Topics go nowhere on the summary page and show on the history page.
        harness.layout.SetTopicsText(L"Science.physics", false);
        EXPECT_EQ(harness.Property(L"topicsDIV", "textContent"), c.topics ? L"Topics:  Science.physics" : L"<missing>");
    }
}

TEST(PageLayer, ASummaryFillsEverySectionAndReadsBack)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    auto summary = SummaryFixture::MakeSummary();
    Fill(harness.layout, *summary);

    EXPECT_EQ(harness.Property(L"conceptsDIV", "textContent"), L"Main Concepts:  " + summary->GetConceptsString());
    EXPECT_EQ(harness.Property(L"namedEntitiesDIV", "textContent"),
              L"Main Named Entities: " + summary->GetNamedEntitiesString());
    // The link row: the file's name as the link's text, the statistic below it.
    CHTMLLayout::cHtmlElement link = harness.layout.GetDocument().GetElementById(L"clickObj");
    ASSERT_TRUE(link.IsValid());
    EXPECT_EQ(link.GetInnerText(), L"report.txt");
    EXPECT_EQ(link.GetAttribute(L"href"), L"file:///C:/docs/report.txt");
    EXPECT_NE(harness.Property(L"linkDIV", "innerText").find(summary->GetStatistic()), std::wstring::npos);
    // The summary: every sentence, an empty line after every second one, read back as the page shows it.
    const std::wstring content = harness.layout.GetSummaryContent();
    EXPECT_EQ(content, summary->GetSummaryText());
    EXPECT_NE(content.find(L"The sun heats Zürich."), std::wstring::npos);
    EXPECT_NE(content.find(L"\n\n"), std::wstring::npos);
    // Rows filled in full are not editable.
    EXPECT_EQ(harness.layout.GetDocument().GetElementById(L"conceptsDIV").GetAttribute(L"contenteditable"), L"false");

    // Highlighted as the summary view does it: checked concepts, then the checked entities in their colours.
    harness.layout.SetSkin(L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995");
    harness.layout.ClearSelection();
    std::vector<std::wstring> concepts;
    summary->FillPhrasesSelected(concepts);
    for (const std::wstring& word : concepts)
        harness.layout.HighlightWordInSections(word, L"#1cccff", L"", false);
    NodeTextPairs entities;
    summary->FillNEPhrasesSelectedExt(entities);
    for (const auto& entity : entities)
        harness.layout.HighlightWordInSections(entity.first, L"transparent", NamedEntityHelper::GetTypeColor(entity.second), true);
    EXPECT_FALSE(harness.layout.GetHighlights().empty());
    EXPECT_EQ(harness.layout.GetSummaryContent(), summary->GetSummaryText());
    EXPECT_TRUE(WaitFor([&] { return HighlightPixels(harness.Capture()) > 0; }));
    harness.Capture("page_summary");
}

TEST(PageLayer, HighlightsTakeThePartsColoursAndClearingLeavesTheTextAlone)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    auto summary = SummaryFixture::MakeSummary();
    Fill(harness.layout, *summary);
    harness.layout.SetSummaryText(L"Energy moves. energy stays. Synergy is no hit. Zürich and Zürich.\nMarie Curie met marie curie.");
    const std::wstring before = harness.layout.GetHtmlText();

    harness.layout.ClearSelection();
    harness.layout.HighlightWordInSections(L"energy", L"#1cccff", L"", false);
    const std::wstring personColour = NamedEntityHelper::GetTypeColor(L"NE-person");
    harness.layout.HighlightWordInSections(L"Marie Curie", L"transparent", personColour, true);

    const std::vector<CHTMLLayout::HighlightInfo> highlights = harness.layout.GetHighlights();
    std::vector<std::wstring> places;
    for (const auto& h : highlights) {
        places.push_back(h.section + L":" + h.text);
        if (h.text == L"Marie Curie") {
            EXPECT_EQ(Lower(h.textColor), Lower(personColour));
            EXPECT_TRUE(h.underline);
            EXPECT_EQ(h.background, L"transparent");
        } else {
            EXPECT_EQ(Lower(h.background), L"#1cccff");
            EXPECT_EQ(h.textColor, L"");
            EXPECT_FALSE(h.underline);
        }
        if (h.section == L"summaryDIV") {
            const std::wstring text = harness.layout.GetSummaryContent();
            EXPECT_GE(h.start, 0);
            EXPECT_EQ(h.end - h.start, static_cast<int>(h.text.size()));
        }
    }
    // Concepts any case and whole words only, in the order summary, then the concept row; the entity
    // in its own case only.
    const std::vector<std::wstring> expected = {L"summaryDIV:Energy", L"summaryDIV:energy", L"conceptsDIV:energy",
                                                L"summaryDIV:Marie Curie", L"namedEntitiesDIV:Marie Curie"};
    std::vector<std::wstring> sorted = places;
    EXPECT_TRUE(std::find(places.begin(), places.end(), L"summaryDIV:Energy") != places.end());
    for (const std::wstring& place : expected)
        EXPECT_TRUE(std::find(places.begin(), places.end(), place) != places.end()) << NsGlobal::ToStdString(place);
    EXPECT_EQ(std::count(places.begin(), places.end(), L"summaryDIV:Marie Curie"), 1);
    EXPECT_EQ(harness.layout.GetHtmlText(), before);  // highlighting is no markup

    harness.layout.ClearSelection();
    EXPECT_TRUE(harness.layout.GetHighlights().empty());
    EXPECT_EQ(harness.layout.GetHtmlText(), before);
}

// The engine draws a style's highlights from a few highlights of its own, whatever the number of words: a page
// with a highlight per word paints each line once per word. Taking one word's highlights away (a tick) leaves
// every other word's, in the same style and across the parts a large style is kept in.
TEST(PageLayer, WordsOfOneStyleShareTheEnginesHighlightsAndAWordGoesAlone)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    constexpr int kWords = 300;
    constexpr int kRepeats = 5;  // 1,500 ranges of one style: more than one part of it
    std::wstring text;
    for (int r = 0; r < kRepeats; ++r) {
        for (int w = 0; w < kWords; ++w)
            text += L"word" + std::to_wstring(w) + (w % 10 == 9 ? L"\n" : L" ");
    }
    text += L"Ada Lovelace and ada lovelace.";
    harness.layout.SetSummaryText(text);
    harness.layout.ClearSelection();
    for (int w = 0; w < kWords; ++w)
        harness.layout.HighlightWordInSections(L"word" + std::to_wstring(w), L"#1cccff", L"", false);
    const std::wstring personColour = NamedEntityHelper::GetTypeColor(L"NE-person");
    harness.layout.HighlightWordInSections(L"Ada Lovelace", L"transparent", personColour, true);
    harness.layout.HighlightWordInSections(L"ada lovelace", L"transparent", personColour, true);

    const auto counts = [&] {
        std::map<std::wstring, int> byWord;
        for (const auto& hit : harness.layout.GetHighlights())
            ++byWord[hit.text];
        return byWord;
    };
    std::map<std::wstring, int> before = counts();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(kWords + 2));
    EXPECT_EQ(before[L"word7"], kRepeats);
    wxString engineHighlights;
    ASSERT_TRUE(UiTest::RunInPage(harness.page->GetWebView(), "CSS.highlights.size", &engineHighlights));
    EXPECT_LE(wxAtoi(engineHighlights), 4) << "two styles, the larger in two parts";

    // One word of the large style goes, and one of the two entity spellings: the rest stay as they were.
    harness.layout.RemoveWordHighlight(L"word7", L"#1cccff", L"");
    harness.layout.RemoveWordHighlight(L"ada lovelace", L"transparent", personColour);
    std::map<std::wstring, int> after = counts();
    before.erase(L"word7");
    before.erase(L"ada lovelace");
    EXPECT_EQ(after, before);

    // It comes back on its own tick.
    harness.layout.HighlightWordInSections(L"word7", L"#1cccff", L"", false);
    after = counts();
    EXPECT_EQ(after[L"word7"], kRepeats);
    EXPECT_EQ(after.size(), static_cast<std::size_t>(kWords + 1));
}

TEST(PageLayer, HostileNamesShowLiterallyAndThePageSurvives)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    std::wstring header;
    const std::wstring address = L"http://example.com/%3Cimg%20src%3Dx%20onerror%3Ddocument.body.remove()%3E";
    NsPageHeader::ComposeSummaryHeader(SOURCE_URL, address, address, L"Source: 3 sentences", header);
    harness.layout.SetLinkText(header);
    const std::wstring hostile = L"O'Neil\"); document.body.remove(); //";
    harness.layout.SetConceptsText(hostile + L", art", false);
    harness.layout.SetSummaryText(L"We met O'Neil\"); document.body.remove(); // at the party.\n<b>bold</b>");
    harness.layout.ClearSelection();
    harness.layout.HighlightWordInSections(hostile, L"#1cccff", L"", false);

    std::vector<CHTMLLayout::cHtmlElement> images;
    EXPECT_EQ(harness.layout.GetDocument().GetElementsByTagName(L"IMG", images), 0);
    EXPECT_EQ(harness.layout.GetDocument().GetElementsByTagName(L"B", images), 0);
    EXPECT_NE(harness.Property(L"linkDIV", "innerText").find(L"<img src=x onerror=document.body.remove()>"),
              std::wstring::npos);
    EXPECT_TRUE(harness.layout.GetDocument().GetBodyElement(false).IsValid());
    const auto highlights = harness.layout.GetHighlights();
    ASSERT_EQ(highlights.size(), 2u);
    EXPECT_EQ(highlights[0].text, hostile);
    EXPECT_EQ(highlights[1].section, L"conceptsDIV");
    EXPECT_NE(harness.layout.GetSummaryContent().find(L"<b>bold</b>"), std::wstring::npos);
}

TEST(PageLayer, SkinsPaintTheRowsWithTheThirdAndFourthColoursCrossed)
{
    struct Case {
        int resource;
        const wchar_t* colours[4];
        const wchar_t* rows[5];  // the cell colour of each row after the skin
    };
    const Case cases[] = {
        {CPageBridge::SummaryTemplate, {L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995"},
         {L"#6AB5FF", L"#E2F9B5", L"#C2D995", L"#EBF8FE", nullptr}},
        {CPageBridge::SummaryTemplate, {L"#A6A653", L"#B5DAFF", L"#DBE2BC", L"#95BADF"},
         {L"#A6A653", L"#B5DAFF", L"#95BADF", L"#DBE2BC", nullptr}},
        {CPageBridge::SummaryTemplate, {L"#66BBAA", L"#FFFFAA", L"#E2F1EE", L"#DFDF8A"},
         {L"#66BBAA", L"#FFFFAA", L"#DFDF8A", L"#E2F1EE", nullptr}},
        {CPageBridge::SummaryTemplate, {L"#F06970", L"#CAFFDB", L"#FFF0B5", L"#AADFBB"},
         {L"#F06970", L"#CAFFDB", L"#AADFBB", L"#FFF0B5", nullptr}},
        {CPageBridge::HistoryTemplate, {L"#9999FF", L"#FEE7B6", L"#EAEAFF", L"#95BADF"},
         {L"#9999FF", L"#FEE7B6", L"#95BADF", L"#EAEAFF", L"#EBF8FE"}},
    };
    PageHarness harness;
    int loaded = 0;
    for (const Case& c : cases) {
        if (loaded != c.resource) {
            ASSERT_TRUE(harness.Load(c.resource));
            loaded = c.resource;
        }
        harness.layout.SetSkin(c.colours[0], c.colours[1], c.colours[2], c.colours[3]);
        CHTMLLayout::cHtmlTable table(harness.layout.GetDocument().GetElementById(L"LayoutTable"));
        ASSERT_TRUE(table.IsValid());
        for (int r = 0; r < 5 && c.rows[r] != nullptr; ++r)
            EXPECT_EQ(Lower(table.GetRow(r).GetCell(0).GetBgColor()), Lower(c.rows[r])) << "row " << r;
    }
}

TEST(PageLayer, EditabilityIsSetForRealAndRestoredExactly)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    CHTMLLayout& layout = harness.layout;
    const std::vector<std::wstring> ids = {L"summaryDIV", L"namedEntitiesDIV", L"linkDIV"};
    const CHTMLLayout::EditableState saved = layout.SaveEditable(ids);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].second, std::optional<std::wstring>(L"true"));
    EXPECT_EQ(saved[1].second, std::nullopt);  // the template gives it none

    layout.ContentEditable(L"summaryDIV", L"false");
    layout.ContentEditable(L"namedEntitiesDIV", L"false");
    EXPECT_EQ(layout.GetDocument().GetElementById(L"summaryDIV").GetAttribute(L"contenteditable"), L"false");
    EXPECT_EQ(harness.Ask("editableGet", {JsonValue(JsonArray{JsonValue("summaryDIV")})}).Size(), 1u);

    layout.RestoreEditable(saved);
    const CHTMLLayout::EditableState again = layout.SaveEditable(ids);
    EXPECT_EQ(again, saved);  // absent stays absent
}

TEST(PageLayer, TypingInsideTheSummaryReportsEditsAndElsewhereNothing)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    auto summary = SummaryFixture::MakeSummary();
    Fill(harness.layout, *summary);
    harness.page->Flush();
    ASSERT_TRUE(WaitFor([&] { return harness.layout.GetSummaryContent() == summary->GetSummaryText(); }));

    // Click into the concept row and type: not editable, nothing reported.
    const wxPoint concepts = harness.ScreenPoint(L"conceptsDIV", 40);
    ASSERT_TRUE(UiInput::ClickOnScreen(concepts));
    ASSERT_TRUE(UiInput::TypeText("zz"));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(harness.WaitForInputToArrive());
    EXPECT_EQ(harness.Count(PageEvent::Edit), 0u);

    // Click into the summary text and type.
    ASSERT_TRUE(UiInput::ClickOnScreen(harness.ScreenPoint(L"summaryDIV", 40)));  // on the summary's first line
    ASSERT_TRUE(harness.WaitForCaretIn(L"summaryDIV"));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(harness.WaitForInputToArrive());
    EXPECT_EQ(harness.Count(PageEvent::Edit), 0u);  // Esc marks nothing
    ASSERT_TRUE(UiInput::TypeText("xy"));
    EXPECT_TRUE(WaitFor([&] { return harness.layout.GetSummaryContent().find(L"xy") != std::wstring::npos; }));
    ASSERT_TRUE(WaitFor([&] { return harness.Count(PageEvent::Edit) >= 4; }));
    std::vector<std::wstring> causes;
    for (const PageEvent& event : harness.events) {
        if (event.kind == PageEvent::Edit)
            causes.push_back(event.text);
    }
    EXPECT_NE(std::find(causes.begin(), causes.end(), L"keypress"), causes.end());
    EXPECT_NE(std::find(causes.begin(), causes.end(), L"input"), causes.end());

    // After Enter the summary holds nested blocks; typing inside them still counts.
    const std::size_t before = harness.Count(PageEvent::Edit);
    ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
    ASSERT_TRUE(UiInput::TypeText("qz"));
    EXPECT_TRUE(WaitFor([&] { return harness.layout.GetSummaryContent().find(L"qz") != std::wstring::npos; }));
    EXPECT_TRUE(WaitFor([&] { return harness.Count(PageEvent::Edit) >= before + 3; }));
    std::vector<CHTMLLayout::cHtmlElement> blocks;
    harness.layout.GetDocument().GetElementById(L"summaryDIV").GetChildren(blocks);
    EXPECT_FALSE(blocks.empty());
    EXPECT_EQ(harness.Property(L"conceptsDIV", "innerText").find(L"zz"), std::wstring::npos);
}

TEST(PageLayer, LinksAreReportedNeverFollowedAndNavigationIsRefused)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    std::wstring header;
    NsPageHeader::ComposeSummaryHeader(SOURCE_URL, L"http://example.invalid/a", L"http://example.invalid/a",
                                       L"Source", header);
    harness.layout.SetLinkText(header);
    harness.page->Flush();
    CHTMLLayout::cHtmlElement link;
    ASSERT_TRUE(WaitFor([&] {
        link = harness.layout.GetDocument().GetElementById(L"clickObj");
        return link.IsValid();
    }));

    ASSERT_TRUE(UiInput::ClickOnScreen(harness.ScreenPoint(L"clickObj")));
    ASSERT_TRUE(WaitFor([&] { return harness.Count(PageEvent::Click) == 1; }));
    const PageEvent& click = *std::find_if(harness.events.begin(), harness.events.end(),
                                           [](const PageEvent& e) { return e.kind == PageEvent::Click; });
    EXPECT_EQ(click.text, L"clickObj");
    EXPECT_EQ(click.data, L"http://example.invalid/a");

    // A page script that tries to go elsewhere stays on the template: once the engine has asked to go and
    // been refused, the template is still there.
    bool asked = false;
    harness.page->GetWebView()->Bind(wxEVT_WEBVIEW_NAVIGATING, [&](wxWebViewEvent& event) {
        asked = asked || event.GetURL() == "http://example.invalid/elsewhere";
        event.Skip();
    });
    harness.page->GetWebView()->RunScriptAsync("location.href = 'http://example.invalid/elsewhere';");
    ASSERT_TRUE(WaitFor([&] { return asked; }));
    UiTest::Flush();
    EXPECT_TRUE(harness.layout.IsAssigned());
    EXPECT_TRUE(harness.layout.GetDocument().GetElementById(L"summaryDIV").IsValid());
    EXPECT_EQ(harness.layout.GetDocument().GetUrl(), L"about:blank");
}

TEST(PageLayer, ScreenshotShowsTheConceptHighlight)
{
    PageHarness harness(wxSize(700, 400));
    ASSERT_TRUE(harness.Load());
    harness.layout.SetSkin(L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995");
    harness.layout.SetConceptsText(L"plain", false);
    harness.layout.SetSummaryText(L"plain plain plain energy energy energy energy energy plain plain");
    harness.Ask("layout");
    // The engine paints in its own time: the text is on the screen before the picture is taken.
    ASSERT_TRUE(WaitFor([&] { return TextPixels(harness.Capture()) > 0; }));

    const int before = HighlightPixels(harness.Capture());
    harness.layout.ClearSelection();
    harness.layout.HighlightWordInSections(L"energy", L"#1cccff", L"", false);
    harness.layout.HighlightWordInSections(L"plain", L"transparent", L"#ff0000", true);
    ASSERT_EQ(harness.layout.GetHighlights().size(), 11u);
    // The engine paints in its own time: wait for the picture to change.
    EXPECT_TRUE(WaitFor([&] { return HighlightPixels(harness.Capture()) > 200; }));
    harness.Capture("page_highlight");
    EXPECT_EQ(before, 0);
    harness.layout.ClearSelection();
    harness.page->Flush();
    EXPECT_TRUE(WaitFor([&] { return HighlightPixels(harness.Capture()) == 0; }));
}

// A fill highlighted straight away, with no layout between the two, as a summary window does it: the
// highlights show in the editable summary, for the first fill and for a fill over a shown one.
TEST(PageLayer, AFillHighlightedAtOnceShowsTheHighlights)
{
    PageHarness harness(wxSize(700, 400));
    ASSERT_TRUE(harness.Load());
    for (const wchar_t* text : {L"plain energy plain energy energy plain energy energy plain",
                                L"energy plain energy energy plain energy plain energy energy"}) {
        harness.layout.SetSkin(L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995");
        harness.layout.SetConceptsText(L"plain", false);
        harness.layout.SetSummaryText(text);
        harness.layout.DiscardUndo();
        harness.layout.ClearSelection();
        harness.layout.HighlightWordInSections(L"energy", L"#1cccff", L"", false);
        harness.layout.HighlightWordInSections(L"plain", L"transparent", L"#ff0000", true);
        harness.page->Flush();
        EXPECT_TRUE(WaitFor([&] { return HighlightPixels(harness.Capture()) > 200; })) << text;
        EXPECT_EQ(harness.layout.GetSummaryContent(), text);
        EXPECT_EQ(harness.layout.GetHighlights().size(), 10u);
    }
}

// The first highlights of a page, over a row painted before any highlight was asked for and with no
// editable section made anew on the way: both styles show.
TEST(PageLayer, TheFirstHighlightsOfAPaintedPageShowInTheirStyles)
{
    PageHarness harness(wxSize(700, 400));
    ASSERT_TRUE(harness.Load());
    harness.layout.ContentEditable(L"summaryDIV", L"false");
    const int blank = TextPixels(harness.Capture());
    harness.layout.SetConceptsText(L"plain energy plain energy energy plain", false);
    harness.page->Flush();
    ASSERT_TRUE(WaitFor([&] { return TextPixels(harness.Capture()) > blank + 100; }));
    const wxImage before = harness.Capture();
    EXPECT_EQ(HighlightPixels(before), 0);
    EXPECT_EQ(RedPixels(before), 0);

    harness.layout.HighlightWordInSections(L"energy", L"#1cccff", L"", false);
    harness.layout.HighlightWordInSections(L"plain", L"transparent", L"#ff0000", true);
    harness.page->Flush();
    EXPECT_TRUE(WaitFor([&] {
        const wxImage image = harness.Capture();
        return HighlightPixels(image) > 100 && RedPixels(image) > 20;
    }));
}

TEST(PageLayer, ACallInsideAnotherCallsWaitIsRefused)
{
    PageHarness first;
    PageHarness second(wxSize(400, 300), wxPoint(500, 20));
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    // A call queued before the first page's call runs while that call waits, and tries to call the second page.
    bool inner = true;
    bool fired = false;
    first.frame->CallAfter([&] {
        fired = true;
        JsonValue result;
        inner = second.page->Call("ping", {}, result);
    });
    // The first page is kept busy for a moment, so that its call surely waits while the queued call runs.
    first.page->GetWebView()->RunScriptAsync("var until = Date.now() + 300; while (Date.now() < until) {} 0");
    JsonValue result;
    const bool outer = first.page->Call("layout", {}, result);
    EXPECT_TRUE(outer);
    ASSERT_TRUE(fired);
    EXPECT_FALSE(inner);
    // And once no call waits, the second page answers again.
    EXPECT_TRUE(second.page->Call("ping", {}, result));
}

}  // namespace

namespace {

// Runs a script in the page as the page's own script would (outside the bridge's operations).
void RunInPage(PageHarness& harness, const wxString& script)
{
    EXPECT_TRUE(UiTest::RunInPage(harness.page->GetWebView(), script));
}

const PageEvent* Last(const PageHarness& harness, PageEvent::Kind kind)
{
    for (auto it = harness.events.rbegin(); it != harness.events.rend(); ++it) {
        if (it->kind == kind)
            return &*it;
    }
    return nullptr;
}

TEST(PageLayer, RightClicksF1DropsAndCtrlWheelAreReported)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    harness.layout.SetSummaryText(L"some text");
    const wxPoint point = harness.ScreenPoint(L"summaryDIV", 10);
    ASSERT_TRUE(UiInput::ClickOnScreen(point, wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(WaitFor([&] { return Last(harness, PageEvent::ContextMenu) != nullptr; }));
    const wxPoint reported = Last(harness, PageEvent::ContextMenu)->point;
    EXPECT_LE(std::abs(reported.x - point.x) + std::abs(reported.y - point.y), 4);

    ASSERT_TRUE(UiInput::ClickOnScreen(point));
    ASSERT_TRUE(UiInput::PressKey(WXK_F1));
    ASSERT_TRUE(WaitFor([&] { return Last(harness, PageEvent::HelpKey) != nullptr; }));
    EXPECT_EQ(Last(harness, PageEvent::HelpKey)->text, L"F1");

    // The simulator has no wheel and no drag source: the page's own events stand in for them.
    RunInPage(harness, "document.getElementById('summaryDIV').dispatchEvent(new WheelEvent('wheel', "
                       "{ctrlKey: true, deltaY: -100, bubbles: true, cancelable: true})); 0");
    RunInPage(harness, "document.getElementById('summaryDIV').dispatchEvent(new WheelEvent('wheel', "
                       "{deltaY: 100, bubbles: true, cancelable: true})); 0");
    ASSERT_TRUE(WaitFor([&] { return Last(harness, PageEvent::Wheel) != nullptr; }));
    EXPECT_GT(Last(harness, PageEvent::Wheel)->number, 0);  // rolled forward
    EXPECT_EQ(harness.Count(PageEvent::Wheel), 1u);           // without Ctrl the page scrolls

    RunInPage(harness, "var t = new DataTransfer(); t.setData('text/uri-list', '# list\\r\\nhttp://example.invalid/x');"
                       "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true})); 0");
    RunInPage(harness, "var t = new DataTransfer(); t.setData('text/plain', 'dropped words');"
                       "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true})); 0");
    RunInPage(harness, "var t = new DataTransfer(); t.setData('application/x-other', 'no');"
                       "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true})); 0");
    ASSERT_TRUE(WaitFor([&] { return harness.Count(PageEvent::Drop) == 2; }));
    std::vector<std::pair<int, std::wstring>> drops;
    for (const PageEvent& event : harness.events) {
        if (event.kind == PageEvent::Drop)
            drops.emplace_back(event.number, event.data);
    }
    EXPECT_EQ(drops, (std::vector<std::pair<int, std::wstring>>{{1, L"http://example.invalid/x"}, {0, L"dropped words"}}));
    EXPECT_EQ(harness.layout.GetDocument().GetUrl(), L"about:blank");
}

// A file's address offered as text, as file managers offer it, is dropped as an address; a file's address
// list, which the engine empties, gives nothing.
TEST(PageLayer, AFilesAddressDroppedAsTextIsAnAddress)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    RunInPage(harness, "var t = new DataTransfer(); t.setData('text/uri-list', '');"
                       "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true})); 0");
    RunInPage(harness, "var t = new DataTransfer(); t.setData('text/plain', 'file:///tmp/notes.txt');"
                       "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true, cancelable: true})); 0");
    ASSERT_TRUE(WaitFor([&] { return harness.Count(PageEvent::Drop) == 1; }));
    EXPECT_EQ(harness.events.back().number, 1);
    EXPECT_EQ(harness.events.back().data, L"file:///tmp/notes.txt");
}

TEST(PageLayer, HighlightsStayOnWordsAnEditLeavesWholeAndUndoStopsAtAFill)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    harness.layout.SetSummaryText(L"energy first line\nenergy second line");
    harness.layout.DiscardUndo();
    harness.layout.ClearSelection();
    harness.layout.HighlightWordInSections(L"energy", L"#1cccff", L"", false);
    ASSERT_EQ(harness.layout.GetHighlights().size(), 2u);

    ASSERT_TRUE(UiInput::ClickOnScreen(harness.ScreenPoint(L"summaryDIV", 60)));
    ASSERT_TRUE(harness.WaitForCaretIn(L"summaryDIV"));
    ASSERT_TRUE(UiInput::TypeText("x"));
    ASSERT_TRUE(WaitFor([&] { return harness.layout.GetSummaryContent().find(L"x") != std::wstring::npos; }));
    // The character went into the first line after its word: both words keep their highlights, the second
    // line's one place further on.
    const auto left = harness.layout.GetHighlights();
    ASSERT_EQ(left.size(), 2u);
    std::vector<int> starts;
    for (const auto& hit : left) {
        EXPECT_EQ(hit.text, L"energy");
        starts.push_back(hit.start);
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<int>{0, 19}));  // the second after the typed character

    // A new fill: undo afterwards does not bring back the earlier text.
    harness.layout.SetSummaryText(L"the new fill");
    harness.layout.DiscardUndo();
    harness.page->Flush();
    ASSERT_TRUE(WaitFor([&] { return harness.layout.GetSummaryContent() == L"the new fill"; }));
    ASSERT_TRUE(UiInput::ClickOnScreen(harness.ScreenPoint(L"summaryDIV", 60)));
    ASSERT_TRUE(harness.WaitForCaretIn(L"summaryDIV"));
    ASSERT_TRUE(UiInput::PressKey('Z', wxMOD_CONTROL));
    // A key typed at the end after the undo shows once the page has had them all.
    ASSERT_TRUE(UiInput::PressKey(WXK_END));
    ASSERT_TRUE(UiInput::TypeText("q"));
    ASSERT_TRUE(WaitFor([&] { return harness.layout.GetSummaryContent().find(L'q') != std::wstring::npos; }));
    EXPECT_EQ(harness.layout.GetSummaryContent(), L"the new fillq");
}

// A page names its elements with an id as it completes loading, so that the layout binds its sections without
// asking; a user's page with more such elements than it names is asked, and binds its sections as well. The first
// of two elements with one id is the one bound, as the page's own lookup finds it.
TEST(PageLayer, SectionsBindFromWhatThePageNamesAndAreAskedForWhenItNamesNotAll)
{
    TestFiles::TempFolder folder;
    PageHarness harness(wxSize(500, 300));
    ASSERT_TRUE(harness.Load());
    int handle = 0;
    std::wstring tag;
    ASSERT_TRUE(harness.page->FindLoadedElement(L"LayoutTable", handle, tag));
    EXPECT_GT(handle, 0);
    EXPECT_EQ(tag, L"TABLE");
    ASSERT_TRUE(harness.page->FindLoadedElement(L"noSuchSection", handle, tag));
    EXPECT_EQ(handle, 0);
    // The layout table bound from its named tag takes the skin.
    harness.layout.SetSkin(L"#111111", L"#222222", L"#333333", L"#444444");
    CHTMLLayout::cHtmlTable table(harness.layout.GetDocument().GetElementById(L"LayoutTable"));
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(Lower(table.GetRow(0).GetCell(0).GetBgColor()), L"#111111");

    struct Case {
        const char* name;
        int extraIds;   // elements with ids besides the sections
        bool named;     // whether the page names them all
    };
    for (const Case& c : {Case{"few", 3, true}, Case{"many", 400, false}}) {
        SCOPED_TRACE(c.name);
        std::string html = "<html><body><div id=linkDIV></div><div id=conceptsDIV></div><div id=namedEntitiesDIV>"
                           "</div><div id=summaryDIV contenteditable=true></div><p id=summaryDIV>second</p>";
        for (int i = 0; i < c.extraIds; ++i)
            html += "<span id=\"extra" + std::to_string(i) + "\"></span>";
        html += "</body></html>";
        const std::string path = folder.File(std::string(c.name) + ".htm");
        TestFiles::WriteFile(path, html);
        ASSERT_TRUE(harness.LoadUser(NsGlobal::ToCString(path)));
        EXPECT_EQ(harness.page->FindLoadedElement(L"summaryDIV", handle, tag), c.named);
        EXPECT_TRUE(harness.layout.IsValid());
        harness.layout.SetSummaryText(L"in the first summary section");
        EXPECT_EQ(harness.layout.GetSummaryContent(), L"in the first summary section");
        EXPECT_EQ(harness.Property(L"summaryDIV", "tagName"), L"DIV");
    }
}

TEST(PageLayer, OnlyTheTemplatesAndTheUsersFileAreLoaded)
{
    TestFiles::TempFolder folder;
    PageHarness harness(wxSize(500, 300));
    EXPECT_FALSE(harness.page->LoadTemplate(999));
    EXPECT_FALSE(harness.page->LoadUserTemplate(NsGlobal::ToCString(folder.File("usertemplate.htm"))));
    const std::string path = folder.File("user template.htm");
    TestFiles::WriteFile(path, "<html><body><div id=linkDIV></div><div id=conceptsDIV></div><div id=namedEntitiesDIV>"
                               "</div><div id=summaryDIV contenteditable=true></div>"
                               "<iframe src=\"http://example.invalid/\"></iframe></body></html>");
    ASSERT_TRUE(harness.LoadUser(NsGlobal::ToCString(path)));
    EXPECT_TRUE(harness.layout.IsValid());
    EXPECT_EQ(harness.layout.GetDocument().GetUrl(), NsPageHeader::FileUrlFromPath(NsGlobal::ToCString(path)));
    harness.layout.SetSummaryText(L"in the user's page");
    EXPECT_EQ(harness.layout.GetSummaryContent(), L"in the user's page");
    ASSERT_TRUE(harness.Load(CPageBridge::HistoryTemplate));
    EXPECT_EQ(harness.layout.GetDocument().GetUrl(), L"about:blank");
}

}  // namespace
