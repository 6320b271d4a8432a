// The document wrapper: lookups, the page's HTML, the selection, style sheets, editing commands, font
// sizes in pixels and the clean-up of pasted HTML.
#include "views/html_layout.h"

#include <cstdio>
#include <map>

#include "documents/html_text.h"
#include "foundation/errors.h"
#include "foundation/strings.h"
#include "views/page_bridge.h"

using NsPageValue::BoolOf;
using NsPageValue::IntOf;
using NsPageValue::Member;
using NsPageValue::Text;
using NsPageValue::TextOf;

namespace {

const char* const kSource = "Layout";

// CleanupNode deletes these tags together with everything in them. In all these lists each name
// keeps its brackets, because Listed searches for a bracketed key.
const wchar_t* const kRemovedWithContent =
    L"<COLGROUP><SCRIPT><NOSCRIPT><FRAMESET><IFRAME><LAYER><SELECT><OBJECT><APPLET><CAPTION><MAP>";
// CleanupNode keeps these tags while they hold something and removes them when blank. TR is in
// kKeptStructure too, but this list is tested first, so a blank row goes.
const wchar_t* const kFormattingTags = L"<A><SPAN><FONT><EM><I><STRONG><B><U><NOBR><THEAD><TFOOT><TR><TITLE>";
// A tag found in none of the lists, and without a branch of its own in CleanupNode, is unwrapped:
// its content stays and the tag goes. A tag that must survive has to be added here.
const wchar_t* const kKeptStructure = L"<HTML><BODY><HEAD><DIV><BR><TABLE><TBODY><TR><TD><OL><UL><LI><HR><IMG><WBR>";
const wchar_t* const kHeadings = L"<H1><H2><H3><H4><H5><H6>";
const wchar_t* const kStyleLosers = L"<FONT><TABLE><IMG>";
// The font size code steps over these tags. FONT must stay out of the list, or
// GetSelectionFontSizePx would walk past the very element it reads.
const wchar_t* const kInlineTags = L"<A><B><U><I><EM><STRONG><NOBR>";

// The brackets in the key make this a match of one whole tag: the key for B is not found inside
// BODY. An empty key would count as listed.
bool Listed(const wchar_t* list, const std::wstring& key)
{
    return std::wstring(list).find(key) != std::wstring::npos;
}

// The page script's commands for the engine's command numbers it carries out.
const char* ScriptCommand(int command)
{
    static const std::map<int, const char*> kCommands = {
        {NsHtmlCommand::Bold, "bold"},
        {NsHtmlCommand::Italic, "italic"},
        {NsHtmlCommand::Underline, "underline"},
        {NsHtmlCommand::FontSize, "fontSize"},
        {NsHtmlCommand::FontName, "fontName"},
        {NsHtmlCommand::ForeColor, "foreColor"},
        {NsHtmlCommand::BackColor, "backColor"},
        {NsHtmlCommand::Delete, "delete"},
        {NsHtmlCommand::JustifyLeft, "justifyLeft"},
        {NsHtmlCommand::JustifyCenter, "justifyCenter"},
        {NsHtmlCommand::JustifyRight, "justifyRight"},
        {NsHtmlCommand::OrderList, "insertOrderedList"},
        {NsHtmlCommand::UnorderList, "insertUnorderedList"},
        {NsHtmlCommand::Indent, "indent"},
        {NsHtmlCommand::Outdent, "outdent"},
        {NsHtmlCommand::Hyperlink, "createLink"},
        {NsHtmlCommand::Unlink, "unlink"},
        {NsHtmlCommand::RemoveFormat, "removeFormat"},
        {NsHtmlCommand::StrikeThrough, "strikeThrough"},
        {NsHtmlCommand::Subscript, "subscript"},
        {NsHtmlCommand::Superscript, "superscript"},
    };
    const auto it = kCommands.find(command);
    // Null means the command has no counterpart in the page script, so callers test for it before
    // they make a JsonValue of the name.
    return it == kCommands.end() ? nullptr : it->second;
}

// Gives the script its argument as text: the integer 7 becomes "7" and true becomes "true". Kinds
// without a case of their own are sent as an empty JsonValue.
JsonValue ScriptValue(const JsonValue& value)
{
    switch (value.GetKind()) {
    case JSON_INT:
        return JsonValue(std::to_string(value.AsInt()));
    case JSON_BOOL:
        return JsonValue(value.AsBool() ? "true" : "false");
    case JSON_STRING:
        return value;
    default:
        return JsonValue();
    }
}

}  // namespace

// Ties the wrapper to the page shown now by storing its serial. Once the bridge reports another
// serial, calls through this wrapper fail until Attach runs again. A null page leaves it detached.
void CHTMLLayout::cHtmlDocument::Attach(const std::shared_ptr<CPageBridge>& page)
{
    m_node = PageObject();
    m_defaultFontSize = -1;
    if (!page)
        return;
    m_node.bridge = page;
    m_node.serial = page->GetPageSerial();
}

bool CHTMLLayout::cHtmlDocument::IsValid() const
{
    return Bridge(m_node) != nullptr;
}

std::shared_ptr<CPageBridge> CHTMLLayout::cHtmlDocument::GetPage() const
{
    return Bridge(m_node);
}

// The object takes over this document's bridge and serial, so an element found here expires
// together with the document.
CHTMLLayout::PageObject CHTMLLayout::cHtmlDocument::Object(int handle) const
{
    return Related(m_node, handle);
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDocument::GetElementById(const std::wstring& id) const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("byId", {Text(id)}, result))
        return cHtmlElement();
    return cHtmlElement(Object(IntOf(result)));
}

// The collection is emptied first, so a failed call never leaves old entries in it.
int CHTMLLayout::cHtmlDocument::GetElementsByTagName(const std::wstring& tag, std::vector<cHtmlElement>& collection) const
{
    collection.clear();
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("byTag", {Text(tag)}, result) || result.GetKind() != JSON_ARRAY)
        return 0;
    for (const JsonValue& handle : result.AsArray())
        collection.emplace_back(Object(IntOf(handle)));
    return static_cast<int>(collection.size());
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDocument::GetHtmlElement() const
{
    std::vector<cHtmlElement> elements;
    GetElementsByTagName(L"HTML", elements);
    return cHtmlElement::ItemOf(elements, 0);
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDocument::GetHeadElement() const
{
    std::vector<cHtmlElement> elements;
    GetElementsByTagName(L"HEAD", elements);
    return cHtmlElement::ItemOf(elements, 0);
}

std::wstring CHTMLLayout::cHtmlDocument::GetHtmlText() const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("htmlText", {}, result))
        return std::wstring();
    return TextOf(result);
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDocument::GetBodyElement(bool create) const
{
    std::vector<cHtmlElement> bodies;
    GetElementsByTagName(L"BODY", bodies);
    cHtmlElement body = cHtmlElement::ItemOf(bodies, 0);
    // Without an HTML element the append runs on an invalid wrapper and the body stays invalid, so
    // callers still have to test the result.
    if (!body.IsValid() && create) {
        cHtmlElement html = GetHtmlElement();
        body = html.AppendNewChild(L"BODY");
    }
    // A blank body gets one empty DIV even when create is false, so this lookup can change the
    // page. The DIV counts as content, so the next call leaves the body alone.
    if (body.IsValid() && body.IsBlank())
        body.SetInnerHtml(L"<DIV></DIV>");
    return body;
}

std::wstring CHTMLLayout::cHtmlDocument::GetTitle() const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("documentInfo", {}, result))
        return std::wstring();
    return TextOf(Member(result, "title"));
}

std::wstring CHTMLLayout::cHtmlDocument::GetUrl() const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("documentInfo", {}, result))
        return std::wstring();
    return TextOf(Member(result, "url"));
}

bool CHTMLLayout::cHtmlDocument::IsDirty() const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    return page && page->Call("dirty", {}, result) && BoolOf(result);
}

bool CHTMLLayout::cHtmlDocument::IsDesignMode() const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("documentInfo", {}, result))
        return false;
    return NsGlobal::ToLower(TextOf(Member(result, "designMode"))) == L"on";
}

bool CHTMLLayout::cHtmlDocument::SetDesignMode(bool on)
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    return page && page->Call("setDesignMode", {JsonValue(on)}, result) && BoolOf(result);
}

// Asks for the page's inline sheet and, if there is none, adds a STYLE element to HEAD and asks
// once more. Although const, it can therefore change the page. Without a HEAD the sheet returned
// is invalid.
CHTMLLayout::cHtmlStyleSheet CHTMLLayout::cHtmlDocument::GetStyleSheet() const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    for (int pass = 0; page && pass < 2; ++pass) {
        JsonValue result;
        if (page->Call("inlineSheet", {}, result) && IntOf(result) > 0)
            return cHtmlStyleSheet(Object(IntOf(result)));
        // Without this stop, a page that still reports no sheet would get a second STYLE element.
        if (pass == 1)
            break;
        cHtmlElement head = GetHeadElement();
        if (!head.IsValid())
            break;
        head.AppendNewChild(L"STYLE");
    }
    return cHtmlStyleSheet();
}

bool CHTMLLayout::cHtmlDocument::SetStyleRule(const std::wstring& selector, int index, const std::wstring& value)
{
    // The rule may be the BODY font size that GetDefaultFontSizePx caches, so any rule change
    // drops the cache, even one that fails afterwards.
    m_defaultFontSize = -1;
    cHtmlStyleSheet sheet = GetStyleSheet();
    return sheet.IsValid() && sheet.SetRuleProperty(selector, index, value);
}

// A text selection without text, such as a bare caret, gives an element only when allowEmpty is
// set. The flag has no effect on other kinds of selection.
CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDocument::GetSelectedElement(bool allowEmpty) const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("selection", {}, result))
        return cHtmlElement();
    const std::wstring kind = TextOf(Member(result, "kind"));
    if (kind == L"none")
        return cHtmlElement();
    if (kind == L"text" && !allowEmpty && TextOf(Member(result, "text")).empty())
        return cHtmlElement();
    return cHtmlElement(Object(IntOf(Member(result, "element"))));
}

// The selection's HTML is the engine's own serialisation of the page's nodes, in which text is already
// escaped: outside text typed into the page comes back as text, never as markup.
bool CHTMLLayout::cHtmlDocument::WrapSelection(const std::wstring& prefix, const std::wstring& suffix)
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("selection", {}, result) || TextOf(Member(result, "kind")) != L"text")
        return false;
    // An enclosing Div is taken off first, so that prefix and suffix sit directly around the
    // selected content.
    const std::wstring html = cMisc::StripOuterTag(TextOf(Member(result, "html")), L"Div");
    return ReplaceSelection(prefix + html + suffix);
}

bool CHTMLLayout::cHtmlDocument::ReplaceSelection(const std::wstring& html)
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    return page && page->Call("replaceSelection", {Text(html)}, result) && BoolOf(result);
}

// Builds the table as one string and inserts it in a single replacement: 2 rows and 3 columns give
// two TR elements with three TD each. Counts below 1 are refused, as they would give a table
// without cells.
bool CHTMLLayout::cHtmlDocument::InsertTable(int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        return false;
    std::wstring html = L"<TABLE border=1 cellpadding=3>";
    for (int r = 0; r < rows; ++r) {
        html += L"<TR>";
        for (int c = 0; c < columns; ++c)
            html += L"<TD><DIV>&nbsp;</DIV></TD>";
        html += L"</TR>";
    }
    html += L"</TABLE>";
    return ReplaceSelection(html);
}

bool CHTMLLayout::cHtmlDocument::InsertImage(const std::wstring& address)
{
    // The address stands in a quoted attribute: escaped, it cannot end the quotes or start markup.
    return ReplaceSelection(L"<img src=\"" + NsGlobal::EscapeHtml(address) + L"\" border=0 hspace=3 vspace=3>");
}

CHTMLLayout::cHtmlTableCell CHTMLLayout::cHtmlDocument::GetSelectedCell() const
{
    const cHtmlElement selected = GetSelectedElement(true);
    if (!selected.IsValid())
        return cHtmlTableCell();
    const std::wstring tag = selected.GetTagName();
    // A selected row or table does not single out one cell. Without this test, a table nested in a
    // cell could resolve to the outer cell around it.
    if (tag == L"TR" || tag == L"TBODY" || tag == L"TABLE")
        return cHtmlTableCell();
    return cHtmlTableCell(selected.FindAncestorByTag(L"TD"));
}

void CHTMLLayout::cHtmlDocument::InsertColumnAtSelection(bool after)
{
    const cHtmlTableCell cell = GetSelectedCell();
    if (!cell.IsValid())
        return;
    // Positions are counted in columns, not cells. For a cell that starts at column 2 and spans 3,
    // the new column goes to 2 or, with after set, to 5; adding just 1 would land inside the cell.
    const int column = cell.GetColumnPosition() + (after ? cell.GetColSpan() : 0);
    cell.GetParentTable().InsertColumn(column);
}

void CHTMLLayout::cHtmlDocument::InsertRowAtSelection(bool after)
{
    const cHtmlTableCell cell = GetSelectedCell();
    if (!cell.IsValid())
        return;
    // The -1 makes InsertRow create as many cells as the table has columns.
    cell.GetParentTable().InsertRow(cell.GetRowIndex() + (after ? 1 : 0), -1);
}

// Returns a mask of Supported, Enabled and Latched. Undo and Redo are answered by the bridge, the
// commands named in ScriptCommand by the page script; 0 stands for an unknown command, a failed
// call or no page.
unsigned CHTMLLayout::cHtmlDocument::QueryCommandStatus(int command) const
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    if (!page)
        return 0;
    using namespace NsHtmlCommand;
    switch (command) {
    case Copy:
    case Cut:
    case Paste:
    case SelectAll:
    case SetDirty:
    case FontSizePx:
        return Supported | Enabled;
    case Undo:
        return Supported | (page->CanUndo() ? Enabled : 0u);
    case Redo:
        return Supported | (page->CanRedo() ? Enabled : 0u);
    default:
        break;
    }
    const char* name = ScriptCommand(command);
    JsonValue result;
    if (name == nullptr || !page->Call("commandState", {JsonValue(name)}, result))
        return 0;
    unsigned flags = 0;
    if (BoolOf(Member(result, "supported")))
        flags |= Supported;
    if (BoolOf(Member(result, "enabled")))
        flags |= Enabled;
    if (BoolOf(Member(result, "state")))
        flags |= Latched;
    return flags;
}

// A command takes one of three routes: the bridge for clipboard, undo, redo and select all,
// SetSelectionFontSizePx for pixel sizes, or the page script for the rest. A command without a
// script name returns false.
bool CHTMLLayout::cHtmlDocument::ExecSetCommand(int command, const JsonValue& value, bool prompt)
{
    (void)prompt;  // no command of this engine asks the user anything
    NsGlobal::Assert(value.GetKind() != JSON_NULL, __LINE__, "CHTMLLayout::cHtmlDocument::ExecSetCommand", kSource);
    const std::shared_ptr<CPageBridge> page = GetPage();
    if (!page)
        return false;
    using namespace NsHtmlCommand;
    switch (command) {
    case FontSizePx:
        // Only an integer is accepted; the text "12" fails instead of being converted.
        return value.GetKind() == JSON_INT && SetSelectionFontSizePx(value.AsInt());
    case Copy:
        return page->Copy();
    case Cut:
        return page->Cut();
    case Paste:
        return page->Paste();
    case Undo:
        return page->Undo();
    case Redo:
        return page->Redo();
    case SelectAll:
        return page->SelectAll();
    case SetDirty: {
        JsonValue result;
        return page->Call("setDirty", {JsonValue(IntOf(value) != 0)}, result) && BoolOf(result);
    }
    case Find:
        return false;  // the page has no find dialog of its own
    default:
        break;
    }
    const char* name = ScriptCommand(command);
    JsonValue result;
    return name != nullptr && page->Call("exec", {JsonValue(name), ScriptValue(value)}, result) && BoolOf(result);
}

bool CHTMLLayout::cHtmlDocument::ExecGetCommand(int command, JsonValue& value)
{
    // Reset before anything can fail, so a false return never leaves the caller's old value in
    // place.
    value = JsonValue();
    const std::shared_ptr<CPageBridge> page = GetPage();
    if (!page)
        return false;
    if (command == NsHtmlCommand::FontSizePx) {
        value = JsonValue(GetSelectionFontSizePx());
        return true;
    }
    const char* name = ScriptCommand(command);
    JsonValue result;
    if (name == nullptr || !page->Call("commandState", {JsonValue(name)}, result))
        return false;
    value = Member(result, "value");
    return true;
}

int CHTMLLayout::cHtmlDocument::ToPixels(const std::wstring& size)
{
    return NsHtmlText::ToPixels(size);
}

// Reads the font size of the BODY rule and keeps it until Attach or SetStyleRule clears the cache.
// Anything below 4 counts as unusable: a result of 3 is replaced by 16. The lookup may add a STYLE
// element through GetStyleSheet.
int CHTMLLayout::cHtmlDocument::GetDefaultFontSizePx() const
{
    if (m_defaultFontSize >= 4)
        return m_defaultFontSize;
    const cHtmlStyle style = GetStyleSheet().GetRuleStyle(L"BODY");
    // Index 5 is fontSize in the table kStyleProperties of the element wrappers.
    m_defaultFontSize = ToPixels(style.GetProperty(5));
    if (m_defaultFontSize < 4)
        m_defaultFontSize = 16;
    return m_defaultFontSize;
}

// Climbs from the selection past inline tags to the nearest FONT and takes its size; a FONT
// without one passes the search to its parent. Any other element ends the walk with the default
// size. A caret in B inside a FONT of size 5 gives 24.
int CHTMLLayout::cHtmlDocument::GetSelectionFontSizePx() const
{
    static const int kFontSizes[] = {0, 10, 14, 16, 18, 24, 32, 48};
    cHtmlElement element = GetSelectedElement(true);
    // Each round moves to a parent, so the walk ends at the document's root.
    for (int depth = 0; depth < 10000; ++depth) {
        element = element.FindAncestorNotIn(kInlineTags);
        if (!element.IsValid() || element.GetTagName() != L"FONT")
            return GetDefaultFontSizePx();
        // The inline style is asked before the size attribute, so it wins when a FONT has both.
        const int inlinePx = ToPixels(element.GetStyle().GetProperty(5));
        if (inlinePx != 0)
            return inlinePx;
        const std::wstring size = element.GetAttribute(L"size");
        // Just one digit from 1 to 7 counts. A relative size such as +1 has two characters, so the
        // index is 0 and the search goes on upwards.
        const int index = (size.size() == 1 && size[0] >= L'1' && size[0] <= L'7') ? size[0] - L'0' : 0;
        if (index != 0)
            return kFontSizes[index];
        element = element.GetParent();
    }
    return GetDefaultFontSizePx();
}

// Works in two steps: the script first applies font size 7 to the selection, then ApplyFontSizePx
// turns size attributes into pixel styles below the nearest element that is no inline tag.
bool CHTMLLayout::cHtmlDocument::SetSelectionFontSizePx(int pixels)
{
    const std::shared_ptr<CPageBridge> page = GetPage();
    JsonValue result;
    if (!page || !page->Call("exec", {JsonValue("fontSize"), JsonValue("7")}, result) || !BoolOf(result))
        return false;
    const cHtmlElement element = GetSelectedElement(true).FindAncestorNotIn(kInlineTags);
    if (!element.IsValid())
        return false;
    // A negative size becomes 0px; converted to unsigned as it is, -1 would turn into a huge
    // number.
    ApplyFontSizePx(element, std::to_wstring(pixels < 0 ? 0u : static_cast<unsigned>(pixels)) + L"px");
    return true;
}

// Visits the whole subtree. A FONT with a size attribute trades it for an inline style, so the two
// cannot disagree; other elements stay as they are, but their children are still visited.
void CHTMLLayout::cHtmlDocument::ApplyFontSizePx(const cHtmlElement& element, const std::wstring& size)
{
    if (!element.IsValid())
        return;
    cHtmlElement target = element;
    if (target.GetTagName() == L"FONT" && !target.GetAttribute(L"size").empty()) {
        target.RemoveAttribute(L"size");
        target.GetStyle().SetProperty(5, size);
    }
    std::vector<cHtmlElement> children;
    target.GetChildren(children);
    for (const cHtmlElement& child : children)
        ApplyFontSizePx(child, size);
}

void CHTMLLayout::cHtmlDocument::Cleanup()
{
    GetBodyElement(true);
    std::wstring removed;
    CleanupNode(GetHtmlElement(), removed);
}

// Cleans one element and its subtree by the first branch that matches the tag. Tags removed or
// unwrapped are noted in removedTags, except where a branch returns early, as for STYLE, META and
// blank formatting tags.
void CHTMLLayout::cHtmlDocument::CleanupNode(const cHtmlElement& element, std::wstring& removedTags)
{
    if (!element.IsValid())
        return;
    const std::wstring name = element.GetTagName();
    if (name.empty())
        return;
    const std::wstring key = L"<" + name + L">";
    cHtmlElement node = element;
    bool record = false;
    if (Listed(kRemovedWithContent, key)) {
        node.RemoveNode();
        record = true;
    } else if (key == L"<STYLE>") {
        node.RemoveNode();
        return;
    } else if (key == L"<META>") {
        // Upper-casing finds the word in any spelling. Other META elements stay untouched,
        // attributes included.
        const std::wstring outer = NsHtmlText::UpperAscii(node.GetOuterHtml());
        if (outer.find(L"REFRESH", 1) != std::wstring::npos)
            node.RemoveNode();
        return;
    } else if (key == L"<TH>") {
        cHtmlElement parent = node.GetParent();
        if (parent.IsValid() && parent.GetTagName() == L"TR")
            parent.RemoveNode();
        record = true;
    } else {
        if (Listed(kStyleLosers, key))
            node.RemoveAttribute(L"style");
        for (const wchar_t* attribute : {L"class", L"onmousedown", L"onmouseover", L"onmouseout", L"onclick", L"onload"})
            node.RemoveAttribute(attribute);
        // Children go first. HeadingToFont and ParagraphToDivs copy the inner HTML into new
        // elements that this walk does not visit, an unwrapped tag leaves its content behind, and
        // a formatting tag may turn blank only when its children are gone.
        std::vector<cHtmlElement> children;
        node.GetChildren(children);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            CleanupNode(*it, removedTags);
        if (Listed(kHeadings, key)) {
            HeadingToFont(key, node);
            return;
        }
        if (key == L"<P>") {
            ParagraphToDivs(node);
            return;
        }
        if (Listed(kFormattingTags, key)) {
            if (node.IsBlank())
                node.RemoveNode();
            return;
        }
        if (Listed(kKeptStructure, key))
            return;
        node.RemoveNodeKeepContent();
        record = true;
    }
    // Each tag is noted once, after a space: two SCRIPT elements give one entry. Names that begin
    // with a slash are left out.
    if (record && removedTags.find(key) == std::wstring::npos && key.size() > 1 && key[1] != L'/')
        removedTags += L" " + key;
}

bool CHTMLLayout::cHtmlDocument::HeadingToFont(const std::wstring& key, const cHtmlElement& element)
{
    if (key.size() != 4 || key[1] != L'H' || key[2] < L'1' || key[2] > L'6')
        return false;
    // Heading levels run against font sizes: H1 gives 6, H4 gives 3 and H6 gives 1.
    const int size = 7 - (key[2] - L'0');
    cHtmlElement heading = element;
    const std::wstring html =
        L"<DIV><FONT size=" + std::to_wstring(size) + L"><B>" + heading.GetInnerHtml() + L"</B></FONT></DIV>";
    // The replacement goes in behind the heading before the heading is removed, so a failed
    // insertion leaves the text in the page.
    if (!heading.InsertAdjacentHtml(html, false, false))
        return false;
    return heading.RemoveNode();
}

// Turns a paragraph into a DIV with a spacer DIV in front. A second spacer follows only when the
// paragraph's outer HTML contains its closing tag.
bool CHTMLLayout::cHtmlDocument::ParagraphToDivs(const cHtmlElement& element)
{
    cHtmlElement paragraph = element;
    std::wstring html = L"<DIV>&nbsp;</DIV><DIV>" + paragraph.GetInnerHtml() + L"</DIV>";
    const std::wstring outer = NsHtmlText::UpperAscii(paragraph.GetOuterHtml());
    if (outer.find(L"</P>", 1) != std::wstring::npos)
        html += L"<DIV>&nbsp;</DIV>";
    if (!paragraph.InsertAdjacentHtml(html, false, false))
        return false;
    return paragraph.RemoveNode();
}
