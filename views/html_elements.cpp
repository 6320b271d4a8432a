// The element wrappers: each operation is one call of the page script on the wrapper's handle, or a
// few of them where the operation has logic of its own (ancestors, the table editor).
#include "views/html_layout.h"

#include "documents/html_text.h"
#include "foundation/errors.h"
#include "foundation/strings.h"
#include "views/page_bridge.h"

using NsPageValue::IntOf;
using NsPageValue::Text;
using NsPageValue::TextOf;

namespace {

const char* const kSource = "Layout";

// The style properties by index, as the page script names them.
const char* const kStyleProperties[] = {"backgroundColor", "color", "border", "borderWidth", "borderStyle",
                                        "fontSize", "fontFamily", "width", "height", "textDecoration"};
// Has to match the number of names above, because it is the bound tested before kStyleProperties
// is indexed. Callers pass the indexes as plain numbers, such as 5 for fontSize, so existing
// entries must keep their places.
constexpr int kStylePropertyCount = 10;

// The first ten entries match kStyleProperties index for index, since SetRuleProperty uses the
// same index for an existing rule and for a new one. Entry 10, contenteditable, is found only
// here.
const wchar_t* const kRulePrefixes[] = {L"background-color:", L"color:", L"border:", L"border-width:",
                                        L"border-style:", L"font-size:", L"font-family:", L"width:",
                                        L"height:", L"text-decoration:", L"contenteditable:"};
constexpr int kRulePrefixCount = 11;

// Anything but an array gives an empty list, so callers treat an unexpected answer like a node
// without children, rows or cells.
std::vector<int> Handles(const JsonValue& value)
{
    std::vector<int> handles;
    if (value.GetKind() != JSON_ARRAY)
        return handles;
    for (const JsonValue& item : value.AsArray())
        handles.push_back(IntOf(item));
    return handles;
}

}  // namespace

// cMisc

void CHTMLLayout::cMisc::EncodeHtml(const std::wstring& text, int& count, char* buffer, int& size)
{
    NsHtmlText::EncodeHtml(text, count, buffer, size);
}

std::wstring CHTMLLayout::cMisc::DecodeUrl(const std::wstring& text)
{
    return NsHtmlText::DecodeUrl(text);
}

std::wstring CHTMLLayout::cMisc::TakeString(const JsonValue& value)
{
    return TextOf(value);
}

std::wstring CHTMLLayout::cMisc::StripOuterTag(const std::wstring& html, const std::wstring& tag)
{
    return NsHtmlText::StripOuterTag(html, tag);
}

std::wstring CHTMLLayout::cMisc::StripAffix(const std::wstring& text, const std::wstring& affix, bool atEnd)
{
    return NsHtmlText::StripAffix(text, affix, atEnd);
}

// The integer 12 gives "12" and true gives "-1", unlike ScriptValue, which writes "true". Kinds
// without a case give an empty string.
std::wstring CHTMLLayout::cMisc::VariantToString(const JsonValue& value)
{
    switch (value.GetKind()) {
    case JSON_INT:
        return std::to_wstring(value.AsInt());
    case JSON_BOOL:
        return value.AsBool() ? L"-1" : L"0";
    case JSON_STRING:
        return TextOf(value);
    default:
        return std::wstring();
    }
}

// Every call on a wrapper passes through this test. It returns the bridge only while it exists, is
// alive and ready, and still has the serial stored in the object. Handles are plain numbers, so
// without the serial an old one could be taken for a node of a later page. Objects do not keep the
// bridge alive; the returned pointer does, for as long as the caller holds it.
std::shared_ptr<CPageBridge> CHTMLLayout::cMisc::Bridge(const PageObject& object)
{
    std::shared_ptr<CPageBridge> bridge = object.bridge.lock();
    if (!bridge || !bridge->IsAlive() || !bridge->IsReady() || bridge->GetPageSerial() != object.serial)
        return nullptr;
    return bridge;
}

// Runs a page script operation on the object's node and hands back the answer. The argument list
// is a copy, so adding the handle does not touch the caller's list.
bool CHTMLLayout::cMisc::CallOn(const PageObject& object, const std::string& operation, JsonArray arguments,
                                JsonValue& result)
{
    // Many getters ignore the return value and read the result directly, so it must not hold
    // anything from before when the call is refused.
    result = JsonValue();
    const std::shared_ptr<CPageBridge> bridge = Bridge(object);
    if (!bridge || object.handle <= 0)
        return false;
    // The handle goes in front of the other arguments: handle 12 with the argument "size" is sent
    // as 12, "size".
    arguments.insert(arguments.begin(), JsonValue(object.handle));
    return bridge->Call(operation, arguments, result);
}

// The counterpart of CallOn for operations without an answer. If the page is gone or the handle is
// not positive, the request is dropped and the caller is not told.
void CHTMLLayout::cMisc::PostOn(const PageObject& object, const std::string& operation, JsonArray arguments)
{
    const std::shared_ptr<CPageBridge> bridge = Bridge(object);
    if (!bridge || object.handle <= 0)
        return;
    arguments.insert(arguments.begin(), JsonValue(object.handle));
    bridge->Post(operation, arguments);
}

// Makes an object for another node of the same page. A handle of zero or less gives an empty
// object, which Bridge rejects, so a lookup without a match becomes an invalid wrapper.
CHTMLLayout::PageObject CHTMLLayout::cMisc::Related(const PageObject& object, int handle)
{
    PageObject related;
    if (handle > 0) {
        related.bridge = object.bridge;
        related.serial = object.serial;
        related.handle = handle;
    }
    return related;
}

// cHtmlStyle

CHTMLLayout::cHtmlStyle::cHtmlStyle(const PageObject& object, bool forRule)
{
    (forRule ? m_rule : m_inline) = object;
}

bool CHTMLLayout::cHtmlStyle::IsValid() const
{
    return Bridge(m_inline) != nullptr || Bridge(m_rule) != nullptr;
}

const wchar_t* CHTMLLayout::cHtmlStyle::RuleTextPrefix(int index)
{
    // Accepts index 10 as well, which GetProperty and SetProperty do not, because contenteditable
    // can be written as rule text.
    return index >= 0 && index < kRulePrefixCount ? kRulePrefixes[index] : nullptr;
}

std::wstring CHTMLLayout::cHtmlStyle::GetProperty(int index) const
{
    if (index < 0 || index >= kStylePropertyCount)
        return std::wstring();
    JsonValue result;
    // The inline style is used if its page is reachable, otherwise the rule. With neither, CallOn
    // refuses the empty object and the result stays empty.
    const PageObject& object = Bridge(m_inline) ? m_inline : m_rule;
    CallOn(object, "styleGet", {JsonValue(kStyleProperties[index])}, result);
    return TextOf(result);
}

bool CHTMLLayout::cHtmlStyle::SetProperty(int index, const std::wstring& value)
{
    if (index < 0 || index >= kStylePropertyCount)
        return true;  // contenteditable and unknown indexes are no style property: nothing to set
    JsonValue result;
    const PageObject& object = Bridge(m_inline) ? m_inline : m_rule;
    return CallOn(object, "styleSet", {JsonValue(kStyleProperties[index]), Text(value)}, result) && IntOf(result);
}

// cHtmlStyleSheet

CHTMLLayout::cHtmlStyleSheet::cHtmlStyleSheet(const PageObject& sheet) : m_sheet(sheet)
{
    JsonValue result;
    // Asked once, when the wrapper is made. IsValid combines this stored answer with a fresh test
    // of the page.
    m_rules = CallOn(m_sheet, "hasRules", {}, result) && IntOf(result);
}

bool CHTMLLayout::cHtmlStyleSheet::IsValid() const
{
    return m_rules && Bridge(m_sheet) != nullptr;
}

// A rule's handle is used like a node's, so the style returned expires with the page too. If no
// rule matches, the style is invalid, which SetRuleProperty takes as the sign to add one.
CHTMLLayout::cHtmlStyle CHTMLLayout::cHtmlStyleSheet::GetRuleStyle(const std::wstring& selector) const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_sheet, "findRule", {Text(selector)}, result) || IntOf(result) <= 0)
        return cHtmlStyle();
    return cHtmlStyle(Related(m_sheet, IntOf(result)), true);
}

// Writes the declaration as text: index 5 with the value "14px" gives "font-size:14px". An index
// without a prefix is refused before the null pointer could be joined to the value.
bool CHTMLLayout::cHtmlStyleSheet::AddRule(const std::wstring& selector, int index, const std::wstring& value)
{
    const wchar_t* prefix = cHtmlStyle::RuleTextPrefix(index);
    if (prefix == nullptr || !IsValid())
        return false;
    JsonValue result;
    return CallOn(m_sheet, "addRule", {Text(selector), Text(prefix + value)}, result) && IntOf(result);
}

// Changes the rule if the selector already has one and adds a rule only otherwise, so repeated
// calls do not pile up rules for one selector.
bool CHTMLLayout::cHtmlStyleSheet::SetRuleProperty(const std::wstring& selector, int index, const std::wstring& value)
{
    cHtmlStyle style = GetRuleStyle(selector);
    if (style.IsValid())
        return style.SetProperty(index, value);
    return AddRule(selector, index, value);
}

// cHtmlDomNode

bool CHTMLLayout::cHtmlDomNode::IsValid() const
{
    // Tests the handle and the page, but does not ask the page whether the node is still part of
    // the document.
    return m_node.handle > 0 && Bridge(m_node) != nullptr;
}

bool CHTMLLayout::cHtmlDomNode::RemoveNode()
{
    JsonValue result;
    // The flag tells the script whether to keep the content: false here takes the children away
    // too, while RemoveNodeKeepContent passes true and leaves them in the page.
    return CallOn(m_node, "remove", {JsonValue(false)}, result) && IntOf(result);
}

bool CHTMLLayout::cHtmlDomNode::RemoveNodeKeepContent()
{
    JsonValue result;
    return CallOn(m_node, "remove", {JsonValue(true)}, result) && IntOf(result);
}

// When there is no next element, or the call fails, the wrapper returned is invalid; loops over
// siblings use that as their end.
CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDomNode::GetNextElement() const
{
    JsonValue result;
    CallOn(m_node, "nextElement", {}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDomNode::GetPreviousElement() const
{
    JsonValue result;
    CallOn(m_node, "previousElement", {}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlDomNode::AppendChild(const cHtmlElement& child)
{
    JsonValue result;
    // A handle has a meaning only within its own page, so a child whose serial differs is refused
    // rather than sent as a number that could name another node.
    if (!child.IsValid() || child.GetObject().serial != m_node.serial)
        return cHtmlElement();
    CallOn(m_node, "append", {JsonValue(child.GetObject().handle)}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

// cHtmlElement

bool CHTMLLayout::cHtmlElement::IsValid() const
{
    return cHtmlDomNode::IsValid();
}

// Callers compare the result with upper-case names and do not change its case themselves.
std::wstring CHTMLLayout::cHtmlElement::GetTagName() const
{
    JsonValue result;
    CallOn(m_node, "nodeGet", {JsonValue("tagName")}, result);
    return TextOf(result);
}

std::wstring CHTMLLayout::cHtmlElement::GetClassName() const
{
    JsonValue result;
    CallOn(m_node, "nodeGet", {JsonValue("className")}, result);
    return TextOf(result);
}

std::wstring CHTMLLayout::cHtmlElement::GetId() const
{
    JsonValue result;
    CallOn(m_node, "nodeGet", {JsonValue("id")}, result);
    return TextOf(result);
}

// The style shares the element's handle, so no call to the page is needed to make it; the page is
// asked when a property is read or set.
CHTMLLayout::cHtmlStyle CHTMLLayout::cHtmlElement::GetStyle() const
{
    return IsValid() ? cHtmlStyle(m_node, false) : cHtmlStyle();
}

bool CHTMLLayout::cHtmlElement::Focus()
{
    JsonValue result;
    return CallOn(m_node, "focus", {}, result) && IntOf(result);
}

// A missing attribute and an empty one look the same here. Where the difference matters, as in
// cHtmlHR::IsShaded, GetAttributeIfPresent has to be used.
std::wstring CHTMLLayout::cHtmlElement::GetAttribute(const std::wstring& name) const
{
    return GetAttributeIfPresent(name).value_or(std::wstring());
}

std::optional<std::wstring> CHTMLLayout::cHtmlElement::GetAttributeIfPresent(const std::wstring& name) const
{
    JsonValue result;
    // Only a string answer counts as a present attribute; a failed call gives the same nullopt as
    // a missing one.
    if (!CallOn(m_node, "attrGet", {Text(name)}, result) || result.GetKind() != JSON_STRING)
        return std::nullopt;
    return TextOf(result);
}

bool CHTMLLayout::cHtmlElement::SetAttribute(const std::wstring& name, const std::wstring& value)
{
    JsonValue result;
    return CallOn(m_node, "attrSet", {Text(name), Text(value)}, result) && IntOf(result);
}

bool CHTMLLayout::cHtmlElement::RemoveAttribute(const std::wstring& name)
{
    JsonValue result;
    return CallOn(m_node, "attrRemove", {Text(name)}, result) && IntOf(result);
}

std::wstring CHTMLLayout::cHtmlElement::GetInnerText() const
{
    JsonValue result;
    CallOn(m_node, "nodeGet", {JsonValue("innerText")}, result);
    return TextOf(result);
}

bool CHTMLLayout::cHtmlElement::SetInnerText(const std::wstring& text)
{
    JsonValue result;
    return CallOn(m_node, "nodeSet", {JsonValue("innerText"), Text(text)}, result) && IntOf(result);
}

std::wstring CHTMLLayout::cHtmlElement::GetInnerHtml() const
{
    JsonValue result;
    CallOn(m_node, "nodeGet", {JsonValue("innerHTML")}, result);
    return TextOf(result);
}

bool CHTMLLayout::cHtmlElement::SetInnerHtml(const std::wstring& html)
{
    JsonValue result;
    return CallOn(m_node, "nodeSet", {JsonValue("innerHTML"), Text(html)}, result) && IntOf(result);
}

std::wstring CHTMLLayout::cHtmlElement::GetOuterHtml() const
{
    JsonValue result;
    CallOn(m_node, "nodeGet", {JsonValue("outerHTML")}, result);
    return TextOf(result);
}

// Only spaces, tabs and line ends count as nothing. A non-breaking space entity or an empty DIV is
// content, so a cell made by InsertCell is not blank.
bool CHTMLLayout::cHtmlElement::IsBlank() const
{
    const std::wstring html = GetInnerHtml();
    return html.find_first_not_of(L" \t\r\n") == std::wstring::npos;
}

// The display property has no index in kStyleProperties, so the script is called by name here
// instead of through cHtmlStyle.
bool CHTMLLayout::cHtmlElement::SetStyleDisplay(const std::wstring& value)
{
    JsonValue result;
    const bool ok = CallOn(m_node, "styleSet", {JsonValue("display"), Text(value)}, result) && IntOf(result);
    NsGlobal::Assert(ok, __LINE__, "CHTMLLayout::cHtmlElement::SetStyleDisplay", kSource);
    return ok;
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlElement::GetParent() const
{
    JsonValue result;
    CallOn(m_node, "parent", {}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

// Fills the list with the handles reported at this moment. It is a snapshot: callers may remove or
// replace children while they walk through it, as CleanupNode does.
int CHTMLLayout::cHtmlElement::GetChildren(std::vector<cHtmlElement>& children) const
{
    children.clear();
    JsonValue result;
    if (!CallOn(m_node, "children", {}, result))
        return 0;
    for (const int handle : Handles(result))
        children.emplace_back(Related(m_node, handle));
    return static_cast<int>(children.size());
}

// Turns an index outside the collection into an invalid element, so callers can ask for entry 0 of
// an empty list without testing its size.
CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlElement::ItemOf(const std::vector<cHtmlElement>& collection, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= collection.size())
        return cHtmlElement();
    return collection[static_cast<std::size_t>(index)];
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlElement::FindAncestorByTag(const std::wstring& tag) const
{
    JsonValue result;
    CallOn(m_node, "ancestorByTag", {Text(tag)}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

// The list uses the bracketed form of kInlineTags, with one entry directly after the other.
CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlElement::FindAncestorNotIn(const std::wstring& tagList) const
{
    JsonValue result;
    CallOn(m_node, "ancestorNotIn", {Text(tagList)}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

bool CHTMLLayout::cHtmlElement::InsertAdjacentHtml(const std::wstring& html, bool before, bool inside)
{
    // The two flags choose one of four places: inside with before is the start of the content,
    // inside alone its end, before alone the place in front of the element, and neither the place
    // behind it. HeadingToFont relies on the last.
    const char* where = inside ? (before ? "afterBegin" : "beforeEnd") : (before ? "beforeBegin" : "afterEnd");
    JsonValue result;
    return CallOn(m_node, "insertAdjacent", {JsonValue(where), Text(html)}, result) && IntOf(result);
}

CHTMLLayout::cHtmlElement CHTMLLayout::cHtmlElement::AppendNewChild(const std::wstring& tag)
{
    JsonValue result;
    CallOn(m_node, "appendNew", {Text(tag)}, result);
    return cHtmlElement(Related(m_node, IntOf(result)));
}

CHTMLLayout::cHtmlTableRow CHTMLLayout::cHtmlElement::GetParentRow() const
{
    return cHtmlTableRow(FindAncestorByTag(L"TR"));
}

CHTMLLayout::cHtmlTable CHTMLLayout::cHtmlElement::GetParentTable() const
{
    return cHtmlTable(FindAncestorByTag(L"TABLE"));
}

// cHtmlTableCell

CHTMLLayout::cHtmlTableCell::cHtmlTableCell(const cHtmlElement& element) : cHtmlElement(element.GetObject())
{
    const std::wstring tag = element.IsValid() ? element.GetTagName() : std::wstring();
    m_isCell = tag == L"TD" || tag == L"TH";
}

int CHTMLLayout::cHtmlTableCell::GetCellIndex() const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "nodeGet", {JsonValue("cellIndex")}, result))
        return 0;
    return IntOf(result);
}

// An unreadable span counts as 1, so sums over a row still move forward by one column.
int CHTMLLayout::cHtmlTableCell::GetColSpan() const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "nodeGet", {JsonValue("colSpan")}, result) || !result.IsNumeric())
        return 1;
    return IntOf(result);
}

bool CHTMLLayout::cHtmlTableCell::SetColSpan(int span)
{
    JsonValue result;
    return IsValid() && CallOn(m_node, "nodeSet", {JsonValue("colSpan"), JsonValue(span)}, result) && IntOf(result);
}

int CHTMLLayout::cHtmlTableCell::GetRowSpan() const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "nodeGet", {JsonValue("rowSpan")}, result) || !result.IsNumeric())
        return 1;
    return IntOf(result);
}

bool CHTMLLayout::cHtmlTableCell::SetBgColor(const std::wstring& colour)
{
    return IsValid() && SetAttribute(L"bgcolor", colour);
}

std::wstring CHTMLLayout::cHtmlTableCell::GetBgColor() const
{
    return IsValid() ? GetAttribute(L"bgcolor") : std::wstring();
}

// Puts the content in a DIV, the same shape that InsertTable gives its cells. MergeWithNext takes
// that DIV off again before it joins two cells.
bool CHTMLLayout::cHtmlTableCell::SetCellHtml(const std::wstring& html)
{
    return IsValid() && SetInnerHtml(L"<DIV>" + html + L"</DIV>");
}

// Adds up the spans of the cells in front: with spans 2 and 1 before it, a cell starts at column
// 3. The walk ends at the first neighbour that is no cell. Cells reaching down from rows above are
// not counted.
int CHTMLLayout::cHtmlTableCell::GetColumnPosition() const
{
    int column = 0;
    for (cHtmlTableCell cell(GetPreviousElement()); cell.IsValid(); cell = cHtmlTableCell(cell.GetPreviousElement()))
        column += cell.GetColSpan();
    return column;
}

int CHTMLLayout::cHtmlTableCell::GetRowIndex() const
{
    return GetParentRow().GetRowIndex();
}

// Joins the next cell into this one: contents are put together and spans added, so 1 and 2 become
// 3.
bool CHTMLLayout::cHtmlTableCell::MergeWithNext()
{
    cHtmlTableCell next(GetNextElement());
    if (!IsValid() || !next.IsValid())
        return false;
    // A non-breaking space is taken off at the end of the first text and at the start of the
    // second, so the one put between them does not add to those already there.
    const std::wstring first = StripAffix(StripOuterTag(GetInnerHtml(), L"DIV"), L"&nbsp;", true);
    const std::wstring second = StripAffix(StripOuterTag(next.GetInnerHtml(), L"DIV"), L"&nbsp;", false);
    SetCellHtml(first + L"&nbsp;" + second);
    // The neighbour's span has to be read before the neighbour is removed, or the row would come
    // out too short.
    SetColSpan(GetColSpan() + next.GetColSpan());
    next.RemoveNode();
    // If no cell in any row starts at the swallowed column any more, that column is now needless
    // and is taken out.
    GetParentTable().RemoveEmptyColumns();
    return true;
}

// Divides a cell in two. A cell with a larger span shares its own columns with the new one; a cell
// of span 1 has none to share, so the table gains a column and the other rows are widened to
// match.
void CHTMLLayout::cHtmlTableCell::Split()
{
    if (!IsValid())
        return;
    const int rowIndex = GetRowIndex();
    const int start = GetColumnPosition();
    const int span = GetColSpan();
    cHtmlTableRow row = GetParentRow();
    // Position and span are read before this call, which puts the new cell directly behind the old
    // one: in front of the cell that starts there, or at the end of the row.
    cHtmlTableCell added = row.InsertCellAtColumn(start + span);
    if (span == 1) {
        cHtmlTable table = GetParentTable();
        const int rows = table.GetRowCount();
        for (int r = 0; r < rows; ++r) {
            if (r == rowIndex)
                continue;
            // Covering is set because another row may have no cell that starts at this column; the
            // wider cell lying over it is then the one to grow.
            cHtmlTableCell covering = table.GetCellAt(r, start, true);
            if (covering.IsValid())
                covering.SetColSpan(covering.GetColSpan() + 1);
        }
    } else {
        // The halves add up to the old span, so the row keeps its width: 5 becomes 2 and 3.
        SetColSpan(span / 2);
        added.SetColSpan(span - span / 2);
    }
}

// cHtmlTableRow

CHTMLLayout::cHtmlTableRow::cHtmlTableRow(const cHtmlElement& element) : cHtmlElement(element.GetObject())
{
    m_isRow = element.IsValid() && element.GetTagName() == L"TR";
}

// Returns the cells as they are now. Handles stay fixed while cells are added or removed, which
// lets the column methods below change the row inside their loops.
std::vector<CHTMLLayout::cHtmlTableCell> CHTMLLayout::cHtmlTableRow::Cells() const
{
    std::vector<cHtmlTableCell> cells;
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "cells", {}, result))
        return cells;
    for (const int handle : Handles(result))
        cells.emplace_back(cHtmlElement(Related(m_node, handle)));
    return cells;
}

int CHTMLLayout::cHtmlTableRow::GetRowIndex() const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "nodeGet", {JsonValue("rowIndex")}, result))
        return 0;
    return IntOf(result);
}

int CHTMLLayout::cHtmlTableRow::GetCellCount() const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "cells", {}, result))
        return 0;
    return static_cast<int>(Handles(result).size());
}

// The list is fetched anew for each call, so an index always refers to the row's present state, at
// the price of a page call.
CHTMLLayout::cHtmlTableCell CHTMLLayout::cHtmlTableRow::GetCell(int index) const
{
    JsonValue result;
    if (index < 0 || !IsValid() || !CallOn(m_node, "cells", {}, result))
        return cHtmlTableCell();
    const std::vector<int> handles = Handles(result);
    if (static_cast<std::size_t>(index) >= handles.size())
        return cHtmlTableCell();
    return cHtmlTableCell(cHtmlElement(Related(m_node, handles[static_cast<std::size_t>(index)])));
}

bool CHTMLLayout::cHtmlTableRow::DeleteCell(int index)
{
    JsonValue result;
    return IsValid() && CallOn(m_node, "deleteCell", {JsonValue(index)}, result) && IntOf(result);
}

// The index counts cells, not columns; InsertCellAtColumn does the conversion, and its -1 stands
// for the end of the row. The new cell gets a non-breaking space so that it is not empty.
CHTMLLayout::cHtmlTableCell CHTMLLayout::cHtmlTableRow::InsertCell(int index)
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "insertCell", {JsonValue(index)}, result))
        return cHtmlTableCell();
    cHtmlTableCell cell(cHtmlElement(Related(m_node, IntOf(result))));
    cell.SetCellHtml(L"&nbsp;");
    return cell;
}

// Colours the cells one by one and leaves the row's own attribute alone.
void CHTMLLayout::cHtmlTableRow::SetBgColor(const std::wstring& colour)
{
    for (int i = 0; i < GetCellCount(); ++i) {
        cHtmlTableCell cell = GetCell(i);
        if (cell.IsValid())
            cell.SetBgColor(colour);
    }
}

// Finds the cell that starts at a column. With spans 2 and 1, column 2 gives the second cell, but
// column 1 gives none unless covering is set, when it gives the first. With covering, a column
// past the end gives the last cell.
CHTMLLayout::cHtmlTableCell CHTMLLayout::cHtmlTableRow::GetCellAtColumn(int column, bool covering) const
{
    int start = 0;
    cHtmlTableCell last;
    for (const cHtmlTableCell& cell : Cells()) {
        if (start > column)
            break;
        if (start == column)
            return cell;
        last = cell;
        start += cell.GetColSpan();
    }
    return covering ? last : cHtmlTableCell();
}

// Has three outcomes. With spans 2 and 1, column 2 puts a new cell in front of the second, column
// 1 lies inside the first and widens it to 3, and column 3 adds a cell at the end. The cell
// returned may thus be an old one.
CHTMLLayout::cHtmlTableCell CHTMLLayout::cHtmlTableRow::InsertCellAtColumn(int column)
{
    int start = 0;
    for (cHtmlTableCell& cell : Cells()) {
        const int span = cell.GetColSpan();
        if (start == column)
            return InsertCell(cell.GetCellIndex());
        if (start < column && column < start + span) {
            cell.SetColSpan(span + 1);
            return cell;
        }
        start += span;
    }
    return InsertCell(-1);
}

// The reverse of InsertCellAtColumn. A cell of span 1 is removed, while a wider one over the
// column only shrinks: with spans 3 and 1, removing column 1 leaves 2 and 1. A column beyond the
// row returns false.
bool CHTMLLayout::cHtmlTableRow::RemoveCellAtColumn(int column)
{
    int start = 0;
    for (cHtmlTableCell& cell : Cells()) {
        const int span = cell.GetColSpan();
        if (start == column && span == 1) {
            cHtmlTable table = GetParentTable();
            const bool removed = cell.RemoveNode();
            // A row that has lost its last cell takes the whole table with it.
            if (removed && GetCellCount() == 0)
                table.RemoveNode();
            return removed;
        }
        if (span > 1 && start <= column && column < start + span)
            return cell.SetColSpan(span - 1);
        start += span;
    }
    return false;
}

CHTMLLayout::cHtmlTable CHTMLLayout::cHtmlTableRow::GetParentTable() const
{
    return cHtmlElement::GetParentTable();
}

// cHtmlTable

CHTMLLayout::cHtmlTable::cHtmlTable(const cHtmlElement& element)
    : cHtmlTable(element, element.IsValid() ? element.GetTagName() : std::wstring())
{
}

// Takes the tag name from the caller, so a name already known need not be asked from the page
// again. The constructor above fetches it and passes it on.
CHTMLLayout::cHtmlTable::cHtmlTable(const cHtmlElement& element, const std::wstring& tagName)
    : cHtmlElement(element.GetObject())
{
    m_isTable = element.IsValid() && tagName == L"TABLE";
}

std::vector<CHTMLLayout::cHtmlTableRow> CHTMLLayout::cHtmlTable::Rows() const
{
    std::vector<cHtmlTableRow> rows;
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "rows", {}, result))
        return rows;
    for (const int handle : Handles(result))
        rows.emplace_back(cHtmlElement(Related(m_node, handle)));
    return rows;
}

CHTMLLayout::cHtmlTableRow CHTMLLayout::cHtmlTable::GetRow(int index) const
{
    JsonValue result;
    if (index < 0 || !IsValid() || !CallOn(m_node, "rows", {}, result))
        return cHtmlTableRow();
    const std::vector<int> handles = Handles(result);
    if (static_cast<std::size_t>(index) >= handles.size())
        return cHtmlTableRow();
    return cHtmlTableRow(cHtmlElement(Related(m_node, handles[static_cast<std::size_t>(index)])));
}

int CHTMLLayout::cHtmlTable::GetRowCount() const
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "rows", {}, result))
        return 0;
    return static_cast<int>(Handles(result).size());
}

// Only the first row is measured, by adding its spans: 2 and 1 make 3 columns. BuildColumnGrid
// checks whether the other rows agree.
int CHTMLLayout::cHtmlTable::GetColumnCount() const
{
    const cHtmlTableRow row = GetRow(0);
    if (!row.IsValid())
        return 0;
    int columns = 0;
    for (int i = 0; i < row.GetCellCount(); ++i)
        columns += row.GetCell(i).GetColSpan();
    return columns;
}

CHTMLLayout::cHtmlTableCell CHTMLLayout::cHtmlTable::GetCellAt(int row, int column, bool covering) const
{
    const cHtmlTableRow r = GetRow(row);
    return r.IsValid() ? r.GetCellAtColumn(column, covering) : cHtmlTableCell();
}

bool CHTMLLayout::cHtmlTable::SetBgColor(const std::wstring& colour)
{
    return IsValid() && SetAttribute(L"bgcolor", colour);
}

std::wstring CHTMLLayout::cHtmlTable::GetBgColor() const
{
    return IsValid() ? GetAttribute(L"bgcolor") : std::wstring();
}

bool CHTMLLayout::cHtmlTable::SetCellSpacing(const std::wstring& value)
{
    return IsValid() && SetAttribute(L"cellspacing", value);
}

std::wstring CHTMLLayout::cHtmlTable::GetCellSpacing() const
{
    if (!IsValid())
        return std::wstring();
    const std::wstring value = GetAttribute(L"cellspacing");
    // The text "2" stands in for a missing or empty attribute, while an invalid table gives an
    // empty string. Padding and border follow the same pattern with "1" and "0".
    return value.empty() ? L"2" : value;
}

bool CHTMLLayout::cHtmlTable::SetCellPadding(const std::wstring& value)
{
    return IsValid() && SetAttribute(L"cellpadding", value);
}

std::wstring CHTMLLayout::cHtmlTable::GetCellPadding() const
{
    if (!IsValid())
        return std::wstring();
    const std::wstring value = GetAttribute(L"cellpadding");
    return value.empty() ? L"1" : value;
}

bool CHTMLLayout::cHtmlTable::SetBorder(const std::wstring& value)
{
    return IsValid() && SetAttribute(L"border", value);
}

std::wstring CHTMLLayout::cHtmlTable::GetBorder() const
{
    if (!IsValid())
        return std::wstring();
    const std::wstring value = GetAttribute(L"border");
    return value.empty() ? L"0" : value;
}

bool CHTMLLayout::cHtmlTable::SetBorderColor(const std::wstring& colour)
{
    return IsValid() && SetAttribute(L"bordercolor", colour);
}

std::wstring CHTMLLayout::cHtmlTable::GetBorderColor() const
{
    return IsValid() ? NsHtmlText::UpperAscii(GetAttribute(L"bordercolor")) : std::wstring();
}

bool CHTMLLayout::cHtmlTable::SetRules(int kind)
{
    // The position in this list is the number callers use, and GetRules has to translate back in
    // the same order.
    static const wchar_t* const kRules[] = {L"all", L"rows", L"cols", L"none"};
    if (kind < 0 || kind > 3 || !IsValid())
        return false;
    return SetAttribute(L"rules", kRules[kind]);
}

int CHTMLLayout::cHtmlTable::GetRules() const
{
    const std::wstring rules = NsGlobal::ToLower(GetAttribute(L"rules"));
    if (rules == L"cols")
        return 2;
    if (rules == L"rows")
        return 1;
    if (rules == L"none")
        return 3;
    // Both "all" and a missing or unknown value end here, so 0 does not prove that the attribute
    // is set.
    return 0;
}

// After the row is gone the table is tidied: columns in which no remaining cell starts are
// removed, and a table without rows is removed altogether.
bool CHTMLLayout::cHtmlTable::DeleteRow(int index)
{
    JsonValue result;
    if (!IsValid() || !CallOn(m_node, "deleteRow", {JsonValue(index)}, result) || !IntOf(result))
        return false;
    if (GetRowCount() > 0)
        RemoveEmptyColumns();
    else
        RemoveNode();
    return true;
}

CHTMLLayout::cHtmlTableRow CHTMLLayout::cHtmlTable::InsertRow(int index, int cellCount)
{
    if (!IsValid())
        return cHtmlTableRow();
    // The columns must be counted before the row goes in. A new row at index 0 would be the first
    // row, still without cells, and the count would be 0.
    if (cellCount < 0)
        cellCount = GetColumnCount();
    JsonValue result;
    if (!CallOn(m_node, "insertRow", {JsonValue(index)}, result))
        return cHtmlTableRow();
    cHtmlTableRow row(cHtmlElement(Related(m_node, IntOf(result))));
    for (int i = 0; i < cellCount; ++i)
        row.InsertCell(0);
    return row;
}

// Goes on through all rows even after a failure, so false can mean that some rows already have the
// new column. The rows are fetched by index until none is left.
bool CHTMLLayout::cHtmlTable::InsertColumn(int column)
{
    bool ok = IsValid();
    for (int r = 0;; ++r) {
        cHtmlTableRow row = GetRow(r);
        if (!row.IsValid())
            break;
        if (!row.InsertCellAtColumn(column).IsValid())
            ok = false;
    }
    return ok;
}

// Removes the column row by row and does not stop at a row that fails; the rows already changed
// stay changed.
bool CHTMLLayout::cHtmlTable::RemoveColumn(int column)
{
    bool ok = IsValid();
    for (const cHtmlTableRow& listed : Rows()) {
        cHtmlTableRow row = listed;
        if (!row.RemoveCellAtColumn(column))
            ok = false;
    }
    return ok;
}

// Describes the table as rows times columns numbers: the span where a cell starts, 0 where one
// only reaches over. Rows with spans 2, 1 and 1, 2 give 2 0 1 and 1 2 0. On failure the grid is
// left empty.
bool CHTMLLayout::cHtmlTable::BuildColumnGrid(int& rows, int& columns, std::vector<int>& grid) const
{
    grid.clear();
    const std::vector<cHtmlTableRow> all = Rows();
    rows = static_cast<int>(all.size());
    columns = GetColumnCount();
    if (rows == 0 || columns == 0)
        return false;
    std::vector<int> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
    for (int r = 0; r < rows; ++r) {
        int start = 0;
        const cHtmlTableRow& row = all[static_cast<std::size_t>(r)];
        for (int i = 0; i < row.GetCellCount(); ++i) {
            const cHtmlTableCell cell = row.GetCell(i);
            // A cell reaching down into other rows would shift their columns, which this sum of
            // spans cannot show, so such a table is given up. The second test keeps the index
            // below within its row.
            if (cell.GetRowSpan() > 1 || start >= columns)
                return false;
            const int span = cell.GetColSpan();
            cells[static_cast<std::size_t>(r * columns + start)] = span;
            start += span;
        }
        // Each row must be exactly as wide as the first; otherwise its numbers would not line up
        // with the columns.
        if (start != columns)
            return false;
    }
    grid.swap(cells);
    return true;
}

// Removes each column in which no cell of any row starts. Two rows with spans 2 and 1 both give 2
// 0 1, so column 1 goes and the wide cells shrink to 1. Tables that BuildColumnGrid refuses are
// left as they are.
void CHTMLLayout::cHtmlTable::RemoveEmptyColumns()
{
    int rows = 0;
    int columns = 0;
    std::vector<int> grid;
    if (!BuildColumnGrid(rows, columns, grid))
        return;
    // Going from right to left keeps the grid usable: removing a column moves only those to its
    // right, which have been dealt with.
    for (int c = columns - 1; c >= 0; --c) {
        bool empty = true;
        for (int r = 0; r < rows && empty; ++r)
            empty = grid[static_cast<std::size_t>(r * columns + c)] == 0;
        if (empty)
            RemoveColumn(c);
    }
}

// cHtmlHR

CHTMLLayout::cHtmlHR::cHtmlHR(const cHtmlElement& element) : cHtmlElement(element.GetObject())
{
    m_isRule = element.IsValid() && element.GetTagName() == L"HR";
}

// The index chooses color, size or width. The list in GetProperty has to keep the same order, and
// any other index is ignored.
void CHTMLLayout::cHtmlHR::SetProperty(int index, const std::wstring& value)
{
    static const wchar_t* const kNames[] = {L"color", L"size", L"width"};
    if (index >= 0 && index <= 2 && IsValid())
        SetAttribute(kNames[index], value);
}

std::wstring CHTMLLayout::cHtmlHR::GetProperty(int index) const
{
    static const wchar_t* const kNames[] = {L"color", L"size", L"width"};
    if (index < 0 || index > 2 || !IsValid())
        return std::wstring();
    const std::wstring value = NsHtmlText::UpperAscii(GetAttribute(kNames[index]));
    // A missing size reads as "2" and a missing width as "100%", while a missing colour stays
    // empty, as there is no substitute for it.
    if (value.empty() && index == 1)
        return L"2";
    if (value.empty() && index == 2)
        return L"100%";
    return value;
}

bool CHTMLLayout::cHtmlHR::IsShaded() const
{
    // The presence of noshade is what counts, not its value, so this asks GetAttributeIfPresent;
    // GetAttribute could not tell an empty attribute from a missing one.
    return IsValid() && !GetAttributeIfPresent(L"noshade").has_value();
}

void CHTMLLayout::cHtmlHR::SetShaded(bool shaded)
{
    if (!IsValid())
        return;
    // The attribute states the opposite of the argument: shading is switched on by removing
    // noshade and off by adding it.
    if (shaded)
        RemoveAttribute(L"noshade");
    else
        SetAttribute(L"noshade", L"");
}
