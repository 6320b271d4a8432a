// The element and document wrappers on a real page: the table editor, rule elements, style sheets,
// attributes, the selection and the clean-up of pasted HTML.
#include "tests/ui/page_harness.h"

#include <functional>
#include <string>

#include "foundation/strings.h"
#include "tests/foundation/temp_folder.h"

namespace {

using Layout = CHTMLLayout;
using UiTest::PageHarness;
using UiTest::WaitFor;

// A page of our own, loaded as a user template.
class WrapperPage : public ::testing::Test {
public:
    // Body and head go into the file as raw HTML, so a test writes its markup exactly as the page
    // is to parse it. The head text follows the charset meta tag. Each call replaces the page, and
    // elements fetched before it no longer count.
    void Load(const std::string& body, const std::string& head = std::string())
    {
        // The name is fixed, so a second Load in the same test writes to the same path and then
        // loads it anew.
        const std::string path = folder.File("usertemplate.htm");
        TestFiles::WriteFile(path, "<html><head><meta charset=\"utf-8\">" + head + "</head><body>" + body +
                                       "</body></html>");
        // A failed assertion leaves Load only, not the test that called it: the failure is
        // recorded and the test runs on without its page.
        ASSERT_TRUE(harness.LoadUser(NsGlobal::ToCString(path)));
    }

    // These helpers look the element up afresh at each call, so a check made after an edit sees
    // the page as it is then. An id that is not on the page gives a wrapper whose IsValid is
    // false.
    Layout::cHtmlDocument& Document() { return harness.layout.GetDocument(); }
    Layout::cHtmlElement ById(const wchar_t* id) { return Document().GetElementById(id); }
    Layout::cHtmlTable Table() { return Layout::cHtmlTable(ById(L"t")); }

    // The table's column spans row by row: "1 2|3" for a row of spans 1 and 2 over a row of span 3.
    std::wstring Spans()
    {
        // Read back from the live page through the wrappers, not from what an edit returned, so a
        // wrong return value and a wrong table show up separately.
        std::wstring out;
        Layout::cHtmlTable table = Table();
        // An edit may remove the whole table; this text lets a case expect that like any other
        // outcome.
        if (!table.IsValid())
            return L"<no table>";
        for (int r = 0; r < table.GetRowCount(); ++r) {
            if (r != 0)
                out += L"|";
            Layout::cHtmlTableRow row = table.GetRow(r);
            // GetCell counts the cells of the row, not grid columns: in a row of spans 2 and 1,
            // cell 1 begins at column 2.
            for (int c = 0; c < row.GetCellCount(); ++c)
                out += (c != 0 ? L" " : L"") + std::to_wstring(row.GetCell(c).GetColSpan());
        }
        return out;
    }

    // Declared before the harness, so it is built first and destroyed last: the folder object
    // outlives the page loaded from it.
    TestFiles::TempFolder folder;
    PageHarness harness{wxSize(600, 400)};
};

// Each case edits a small table and compares the spans of all its rows afterwards. Whole-table
// edits and Split adjust the other rows too, while InsertCellAtColumn works on one row: in its
// case row 0 grows to span 3 and row 1 stays two cells wide.
TEST_F(WrapperPage, TableEditingKeepsTheGridRectangular)
{
    struct Case {
        const char* name;
        const char* table;  // rows of the test table
        // Returns the edit's own result, or a check on the cell or row it gave back. The two Split
        // cases return a fixed true, so only their spans are tested.
        std::function<bool(WrapperPage&)> edit;
        const wchar_t* spans;  // afterwards
        bool result;
    };
    // Splitting span 3 gives 3 / 2 = 1 and the remaining 2. A cell of span 1 cannot be halved, so
    // its row gains a column and the cell below widens to 2, making both rows three wide. Merging
    // two single cells gives span 2, but no cell begins in the second column any more, so it is
    // dropped and the span ends as 1; deleting a row shrinks the remaining cell in the same way. A
    // new row for spans 2 and 1 gets three single cells.
    const Case cases[] = {
        {"SplitWideCellHalvesIt", "<tr><td id=a colspan=3>a</td></tr><tr><td>1</td><td>2</td><td>3</td></tr>",
         [](WrapperPage& p) { Layout::cHtmlTableCell(p.ById(L"a")).Split(); return true; }, L"1 2|1 1 1", true},
        {"SplitNarrowCellWidensTheOtherRows", "<tr><td id=a>a</td><td>b</td></tr><tr><td>1</td><td>2</td></tr>",
         [](WrapperPage& p) { Layout::cHtmlTableCell(p.ById(L"a")).Split(); return true; }, L"1 1 1|2 1", true},
        {"MergeLastCellDoesNothing", "<tr><td>a</td><td id=b>b</td></tr>",
         [](WrapperPage& p) { return Layout::cHtmlTableCell(p.ById(L"b")).MergeWithNext(); }, L"1 1", false},
        {"MergeJoinsSpansAndDropsEmptyColumns", "<tr><td id=a>a</td><td>b</td></tr>",
         [](WrapperPage& p) { return Layout::cHtmlTableCell(p.ById(L"a")).MergeWithNext(); }, L"1", true},
        {"InsertInsideAWideCellWidensIt", "<tr><td colspan=2>a</td></tr><tr><td>1</td><td>2</td></tr>",
         [](WrapperPage& p) { return p.Table().GetRow(0).InsertCellAtColumn(1).GetColSpan() == 3; }, L"3|1 1", true},
        {"InsertColumnAddsACellToEveryRow", "<tr><td>a</td><td>b</td></tr><tr><td>1</td><td>2</td></tr>",
         [](WrapperPage& p) { return p.Table().InsertColumn(1); }, L"1 1 1|1 1 1", true},
        {"RemoveColumnShrinksSpans", "<tr><td colspan=2>a</td></tr><tr><td>1</td><td>2</td></tr>",
         [](WrapperPage& p) { return p.Table().RemoveColumn(1); }, L"1|1", true},
        {"InsertRowTakesTheColumnCount", "<tr><td colspan=2>a</td><td>b</td></tr>",
         [](WrapperPage& p) { return p.Table().InsertRow(1, -1).GetCellCount() == 3; }, L"2 1|1 1 1", true},
        {"DeleteRowRemovesEmptyColumns", "<tr><td colspan=2>a</td></tr><tr><td>1</td><td>2</td></tr>",
         [](WrapperPage& p) { return p.Table().DeleteRow(1); }, L"1", true},
        {"RemovingTheOnlyCellRemovesTheTable", "<tr><td>a</td></tr>",
         [](WrapperPage& p) { return p.Table().GetRow(0).RemoveCellAtColumn(0); }, L"<no table>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page for each case, so no edit carries over into the next. The id must be t,
        // because Table and Spans look for it.
        Load(std::string("<table id=t border=1>") + c.table + "</table>");
        EXPECT_EQ(c.edit(*this), c.result);
        EXPECT_EQ(Spans(), c.spans);
    }
}

// Column numbers here are grid columns: a covers columns 0 and 1, b stands in column 2, and column
// 3 is the first one past the end, so the new cell is appended.
TEST_F(WrapperPage, NewCellsHoldAnEmptyBlockAndCoveringCellsAreFound)
{
    Load("<table id=t><tr><td id=a colspan=2>a</td><td>b</td></tr></table>");
    Layout::cHtmlTableRow row = Table().GetRow(0);
    Layout::cHtmlTableCell added = row.InsertCellAtColumn(3);
    EXPECT_EQ(NsGlobal::ToStdString(added.GetInnerHtml()), "<div>&nbsp;</div>");
    // With true, the cell that covers the column is found even if it begins further left; with
    // false, only a cell beginning exactly there counts, and column 1 has none.
    EXPECT_EQ(row.GetCellAtColumn(1, true).GetId(), L"a");
    EXPECT_FALSE(row.GetCellAtColumn(1, false).IsValid());
    EXPECT_EQ(Layout::cHtmlTableCell(ById(L"a")).GetColumnPosition(), 0);
    EXPECT_EQ(row.GetCell(1).GetColumnPosition(), 2);
    int rows = 0;
    int columns = 0;
    std::vector<int> grid;
    EXPECT_TRUE(Table().BuildColumnGrid(rows, columns, grid));
    // One row of four columns: a column where a cell begins holds that cell's span, and a column
    // covered from the left holds 0. Hence 2, 0 for a, then 1 for b and 1 for the added cell.
    EXPECT_EQ(grid, (std::vector<int>{2, 0, 1, 1}));
}

// An attribute missing from the markup reads as its default, not as empty; the second table and
// the second rule carry their own values for contrast.
TEST_F(WrapperPage, TableAndRuleAttributesHaveTheirDefaults)
{
    Load("<table id=t><tr><td>a</td></tr></table><table id=u rules=cols cellspacing=4><tr><td>b</td></tr></table>"
         "<hr id=r><hr id=s size=5 width=50% color=red noshade>");
    Layout::cHtmlTable table = Table();
    EXPECT_EQ(table.GetCellSpacing(), L"2");
    EXPECT_EQ(table.GetCellPadding(), L"1");
    EXPECT_EQ(table.GetBorder(), L"0");
    EXPECT_EQ(table.GetRules(), 0);
    // The rule kinds run from 0 to 3, and each must read back as it was set; 4 is the first value
    // refused.
    for (int kind = 0; kind <= 3; ++kind) {
        EXPECT_TRUE(table.SetRules(kind));
        EXPECT_EQ(table.GetRules(), kind);
    }
    EXPECT_FALSE(table.SetRules(4));
    table.SetBorderColor(L"#abcdef");
    // Colours are read in upper case however they were written; the rule's color=red below
    // likewise reads as RED.
    EXPECT_EQ(table.GetBorderColor(), L"#ABCDEF");
    EXPECT_EQ(Layout::cHtmlTable(ById(L"u")).GetCellSpacing(), L"4");
    EXPECT_FALSE(Layout::cHtmlTable(ById(L"r")).IsValid());  // a rule is no table

    // For a rule, property 0 is the colour, 1 the size and 2 the width.
    Layout::cHtmlHR plain(ById(L"r"));
    Layout::cHtmlHR shaped(ById(L"s"));
    EXPECT_EQ(plain.GetProperty(1), L"2");
    EXPECT_EQ(plain.GetProperty(2), L"100%");
    EXPECT_TRUE(plain.IsShaded());
    EXPECT_EQ(shaped.GetProperty(0), L"RED");
    EXPECT_EQ(shaped.GetProperty(1), L"5");
    EXPECT_FALSE(shaped.IsShaded());
    // The markup has noshade, so shading the rule again has to undo that attribute.
    shaped.SetShaded(true);
    EXPECT_TRUE(shaped.IsShaded());
    EXPECT_EQ(plain.GetProperty(3), L"");
}

TEST_F(WrapperPage, ElementsWalkAndChangeThePage)
{
    Load("<div id=a class=k><b id=b><i id=i>x</i></b></div><span id=s> \r\n\t</span><p id=p>text</p>");
    Layout::cHtmlElement italic = ById(L"i");
    EXPECT_EQ(italic.GetTagName(), L"I");
    EXPECT_EQ(italic.FindAncestorByTag(L"DIV").GetId(), L"a");
    EXPECT_EQ(italic.FindAncestorNotIn(L"<I><B>").GetId(), L"a");
    EXPECT_FALSE(italic.FindAncestorByTag(L"TABLE").IsValid());
    EXPECT_EQ(ById(L"a").GetClassName(), L"k");
    EXPECT_EQ(ById(L"a").GetNextElement().GetId(), L"s");
    EXPECT_EQ(ById(L"s").GetPreviousElement().GetId(), L"a");
    // Spaces, line ends and tabs alone count as blank.
    EXPECT_TRUE(ById(L"s").IsBlank());
    EXPECT_FALSE(ById(L"p").IsBlank());

    Layout::cHtmlElement paragraph = ById(L"p");
    // The first flag chooses before or after, the second inside or outside the element. So u1
    // becomes the first child, u2 the last child, u3 the previous sibling and u4 the next one.
    EXPECT_TRUE(paragraph.InsertAdjacentHtml(L"<u id=u1>1</u>", true, true));
    EXPECT_TRUE(paragraph.InsertAdjacentHtml(L"<u id=u2>2</u>", false, true));
    EXPECT_TRUE(paragraph.InsertAdjacentHtml(L"<u id=u3>3</u>", true, false));
    EXPECT_TRUE(paragraph.InsertAdjacentHtml(L"<u id=u4>4</u>", false, false));
    // The outer HTML shows only the two inserted inside. The engine writes it out, so the ids are
    // quoted here although the test's markup left them bare.
    EXPECT_EQ(NsGlobal::ToStdString(paragraph.GetOuterHtml()), "<p id=\"p\"><u id=\"u1\">1</u>text<u id=\"u2\">2</u></p>");
    EXPECT_EQ(paragraph.GetPreviousElement().GetId(), L"u3");
    EXPECT_EQ(paragraph.GetNextElement().GetId(), L"u4");

    // Attributes: absent reads empty, event handlers are never written, removal tells whether it was there.
    EXPECT_EQ(paragraph.GetAttribute(L"title"), L"");
    EXPECT_FALSE(paragraph.GetAttributeIfPresent(L"title").has_value());
    // Quotes and angle brackets in a value are stored as text and come back unchanged.
    EXPECT_TRUE(paragraph.SetAttribute(L"title", L"\"quoted\" <b>"));
    EXPECT_EQ(paragraph.GetAttribute(L"title"), L"\"quoted\" <b>");
    EXPECT_FALSE(paragraph.SetAttribute(L"onclick", L"document.body.remove()"));
    EXPECT_FALSE(paragraph.GetAttributeIfPresent(L"onclick").has_value());
    EXPECT_TRUE(paragraph.RemoveAttribute(L"title"));
    EXPECT_FALSE(paragraph.RemoveAttribute(L"title"));

    Layout::cHtmlElement child = paragraph.AppendNewChild(L"SPAN");
    EXPECT_EQ(child.GetTagName(), L"SPAN");
    EXPECT_EQ(child.GetParent().GetId(), L"p");
    EXPECT_TRUE(ById(L"b").RemoveNodeKeepContent());
    EXPECT_EQ(italic.GetParent().GetId(), L"a");
    EXPECT_TRUE(ById(L"a").RemoveNode());
    EXPECT_FALSE(ById(L"a").IsValid());
    EXPECT_FALSE(ById(L"i").IsValid());
}

// Style properties are addressed by number: here 1 is the text colour, 5 the font size and 9 the
// text decoration. Rules are found by selector whatever its case, as body finds BODY.
TEST_F(WrapperPage, StylesAndStyleSheetsByIndex)
{
    Load("<div id=d style=\"color: red\">x</div>", "<style>BODY { font-size: 12pt; }</style>");
    Layout::cHtmlStyle style = ById(L"d").GetStyle();
    EXPECT_EQ(style.GetProperty(1), L"red");
    EXPECT_TRUE(style.SetProperty(0, L"rgb(1, 2, 3)"));
    EXPECT_EQ(style.GetProperty(0), L"rgb(1, 2, 3)");
    EXPECT_TRUE(style.SetProperty(10, L"true"));  // no style property: nothing to do
    EXPECT_EQ(style.GetProperty(10), L"");

    // A point is 1/72 inch and a CSS pixel 1/96, so 12 * 96 / 72 = 16.
    EXPECT_EQ(Document().GetDefaultFontSizePx(), 16);  // 12pt
    Layout::cHtmlStyleSheet sheet = Document().GetStyleSheet();
    ASSERT_TRUE(sheet.IsValid());
    EXPECT_TRUE(sheet.GetRuleStyle(L"body").IsValid());
    EXPECT_FALSE(sheet.GetRuleStyle(L"p").IsValid());
    // There is no rule for p yet, so setting one has to create it; for BODY below, the existing
    // rule's size changes.
    EXPECT_TRUE(Document().SetStyleRule(L"p", 9, L"underline"));
    EXPECT_EQ(Document().GetStyleSheet().GetRuleStyle(L"P").GetProperty(9), L"underline");
    EXPECT_TRUE(Document().SetStyleRule(L"BODY", 5, L"2px"));
    EXPECT_EQ(Document().GetDefaultFontSizePx(), 16);  // below 4 pixels counts as 16
    // Index 11 is refused.
    EXPECT_FALSE(sheet.AddRule(L"p", 11, L"x"));
}

TEST_F(WrapperPage, CleanupReducesHtmlToPlainBlocks)
{
    Load("<div id=root><script id=s1>1</script><script>2</script><span id=blank> </span>"
         "<center id=c>kept text</center><h1 id=h>Title</h1><p id=p>para</p><b onclick=\"x()\" id=b>bold</b></div>");
    std::wstring removed;
    Document().CleanupNode(ById(L"root"), removed);
    // The list names tags, not elements: two scripts went, but SCRIPT appears once. The dropped
    // blank span and the rewritten H1 and P are not listed.
    EXPECT_EQ(removed, L" <CENTER> <SCRIPT>");  // children last to first, each tag once
    std::vector<Layout::cHtmlElement> scripts;
    EXPECT_EQ(Document().GetElementsByTagName(L"SCRIPT", scripts), 0);
    EXPECT_FALSE(ById(L"blank").IsValid());
    EXPECT_FALSE(ById(L"c").IsValid());
    // The CENTER element is gone, but its text has to survive.
    EXPECT_NE(ById(L"root").GetInnerText().find(L"kept text"), std::wstring::npos);
    const std::string html = NsGlobal::ToStdString(ById(L"root").GetInnerHtml());
    // A heading becomes a block with a large bold font. A paragraph becomes a block with an empty
    // one before it, which keeps the visible gap.
    EXPECT_NE(html.find("<div><font size=\"6\"><b>Title</b></font></div>"), std::string::npos) << html;
    EXPECT_NE(html.find("<div>&nbsp;</div><div>para</div>"), std::string::npos) << html;
    EXPECT_FALSE(ById(L"b").GetAttributeIfPresent(L"onclick").has_value());
}

TEST_F(WrapperPage, SelectionEditingAndCommands)
{
    Load("<div id=e contenteditable=true>one two three</div><div id=f><font size=5 id=ff><b id=fb>big</b></font></div>");
    // An empty selection: nothing is selected, a table cannot be made of nothing.
    EXPECT_FALSE(Document().GetSelectedElement(false).IsValid());
    EXPECT_FALSE(Document().InsertTable(0, 3));
    EXPECT_EQ(Layout::cHtmlDocument::ToPixels(L"12pt"), 16);

    // The focus must come first: it confines selectAll to this block, so the selected element is e
    // and not the body.
    ASSERT_TRUE(ById(L"e").Focus());
    harness.Ask("exec", {JsonValue("selectAll")});  // inside the focused editable block
    EXPECT_EQ(Document().GetSelectedElement(false).GetId(), L"e");
    EXPECT_TRUE(Document().InsertTable(2, 3));
    std::vector<Layout::cHtmlElement> cells;
    // Two rows of three cells.
    EXPECT_EQ(Document().GetElementsByTagName(L"TD", cells), 6);
    EXPECT_EQ(NsGlobal::ToStdString(cells[0].GetInnerHtml()), "<div>&nbsp;</div>");

    JsonValue value;
    EXPECT_FALSE(Document().ExecSetCommand(NsHtmlCommand::FontSizePx, JsonValue("12"), false));
    EXPECT_TRUE(Document().ExecGetCommand(NsHtmlCommand::FontSizePx, value));
    EXPECT_NE(Document().QueryCommandStatus(NsHtmlCommand::Bold) & NsHtmlCommand::Supported, 0u);
    // An unknown command answers 0, without even the Supported bit.
    EXPECT_EQ(Document().QueryCommandStatus(12345), 0u);
}

TEST_F(WrapperPage, WrappingAndImagesKeepOutsideTextOutOfTheMarkup)
{
    // Text that looks like markup, as a user would type it into the page.
    Load("<div id=e contenteditable=true>&lt;b id=x&gt;not bold&lt;/b&gt; &amp; co</div>");
    ASSERT_TRUE(ById(L"e").Focus());
    harness.Ask("exec", {JsonValue("selectAll")});
    // Only the two tags passed in are markup. The selected text between them must be escaped
    // again, or its typed b tag would become a real element with the id x.
    ASSERT_TRUE(Document().WrapSelection(L"<i id=w>", L"</i>"));
    EXPECT_EQ(ById(L"w").GetInnerText(), L"<b id=x>not bold</b> & co");
    EXPECT_FALSE(ById(L"x").IsValid());
    std::vector<Layout::cHtmlElement> bold;
    EXPECT_EQ(Document().GetElementsByTagName(L"B", bold), 0);

    // An address made to leave its attribute stays the one address of one picture.
    const std::wstring address = L"pic.png\" onerror=\"window.hit=1\" x='<b>' & y>";
    harness.Ask("exec", {JsonValue("selectAll")});
    ASSERT_TRUE(Document().InsertImage(address));
    std::vector<Layout::cHtmlElement> images;
    ASSERT_EQ(Document().GetElementsByTagName(L"IMG", images), 1);
    // The whole string, quotes and all, is the value of src; had it broken out, an onerror
    // attribute or a B element would turn up below.
    EXPECT_EQ(images[0].GetAttribute(L"src"), address);
    EXPECT_FALSE(images[0].GetAttributeIfPresent(L"onerror").has_value());
    EXPECT_EQ(images[0].GetAttribute(L"border"), L"0");
    EXPECT_EQ(Document().GetElementsByTagName(L"B", bold), 0);
}

TEST_F(WrapperPage, BodyContentIsReadAndReplacedAndABlankBodyGetsABlock)
{
    Load(" \r\n ");
    // The white space gives way to one empty block.
    EXPECT_EQ(NsGlobal::ToStdString(harness.layout.GetDocumentContent()), "<body><div></div></body>");
    harness.layout.SetDocumentContent(L"<p>new</p>");
    EXPECT_EQ(NsGlobal::ToStdString(harness.layout.GetDocumentContent()), "<body><p>new</p></body>");
    EXPECT_NE(harness.layout.GetHtmlText().find(L"<head>"), std::wstring::npos);
    EXPECT_FALSE(harness.layout.IsValid());  // a page without the sections
}

TEST_F(WrapperPage, WrappersOfAnEarlierPageAreUnbound)
{
    Load("<div id=a>a</div>");
    Layout::cHtmlElement old = ById(L"a");
    ASSERT_TRUE(old.IsValid());
    Load("<div id=a>b</div>");
    // The new page has an element with the same id, yet the old wrapper must not move over to it:
    // it reads as empty and refuses to write, as b staying in place shows.
    EXPECT_FALSE(old.IsValid());
    EXPECT_EQ(old.GetInnerText(), L"");
    EXPECT_FALSE(old.SetInnerText(L"x"));
    EXPECT_EQ(ById(L"a").GetInnerText(), L"b");
    // A wrapper made without an element answers in the same way, so a chain of calls needs no
    // check at every step.
    Layout::cHtmlElement none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetTagName(), L"");
    EXPECT_FALSE(none.GetParent().IsValid());
}

}  // namespace

namespace {

TEST_F(WrapperPage, MarkingWithFontElementsOnlyWhenAskedAndClearedAgain)
{
    Load("<div id=a>art party art</div><font id=f style=\"background-color: red\">x</font>");
    const std::wstring before = harness.layout.GetHtmlText();
    harness.layout.HighlightWord2(Document(), L"art", L"#ffff00", false);
    EXPECT_EQ(harness.layout.GetHtmlText(), before);  // ends at once and changes nothing

    harness.layout.HighlightWord2(Document(), L"art", L"#ffff00", true);
    std::vector<Layout::cHtmlElement> fonts;
    // Two marks and the FONT element already on the page. The art inside party is not marked, as
    // only whole words match.
    ASSERT_EQ(Document().GetElementsByTagName(L"FONT", fonts), 3);
    EXPECT_EQ(fonts[0].GetId(), L"markWord");
    EXPECT_EQ(fonts[0].GetInnerText(), L"art");
    // The engine gives the colour back in rgb form, not as the hex text passed in.
    EXPECT_EQ(fonts[0].GetStyle().GetProperty(0), L"rgb(255, 255, 0)");
    harness.layout.ClearSelection2(Document());
    // The loop covers all three elements, so the red background that f had of its own is cleared
    // as well.
    for (const Layout::cHtmlElement& font : fonts)
        EXPECT_EQ(font.GetStyle().GetProperty(0), L"");
}

TEST_F(WrapperPage, TextZoomChangesTheTextSize)
{
    Load("<div id=a>some text</div>");
    JsonValue box;
    // Fetches the element and measures it at each call. EXPECT is used because an ASSERT cannot
    // stand in a function that returns a value.
    const auto height = [&] {
        EXPECT_TRUE(harness.page->Call("rect", {JsonValue(ById(L"a").GetObject().handle)}, box));
        return NsPageValue::IntOf(NsPageValue::Member(box, "height"));
    };
    const int plain = height();
    harness.page->SetTextZoom(2.0f);
    EXPECT_FLOAT_EQ(harness.page->GetTextZoom(), 2.0f);
    // The new size may take a moment to reach the layout, hence the wait. Half as high again is
    // enough, which leaves room for rounding: from 20 pixels, anything above 30 passes. Going back
    // to 1.0 must give the first height exactly.
    EXPECT_TRUE(WaitFor([&] { return height() > plain * 3 / 2; }));
    harness.page->SetTextZoom(1.0f);
    EXPECT_TRUE(WaitFor([&] { return height() == plain; }));
}

}  // namespace
