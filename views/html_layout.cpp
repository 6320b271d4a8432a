/*
 * Ties the named sections of a loaded web page to element fields and works on them: it fills text,
 * switches editing, colours rows and highlights words. Assign comes first, because it attaches the
 * page and finds the elements that the setters test before they act. Orders go to the page through
 * CPageBridge, as posts that bring nothing back or as calls that return a result. For
 * highlighting, LoadTexts fetches section texts, CWordMatcher finds offsets in them and DrawHits
 * posts those offsets with the epoch of the fetched texts. Methods that change section text drop
 * the cached texts, so offsets are not computed from old content.
 */
#include "views/html_layout.h"

#include <algorithm>

#include <wx/webview.h>

#include "documents/html_text.h"
#include "documents/word_matcher.h"
#include "foundation/errors.h"
#include "foundation/strings.h"
#include "views/page_bridge.h"

using NsPageValue::BoolOf;
using NsPageValue::IntOf;
using NsPageValue::Member;
using NsPageValue::Text;
using NsPageValue::TextOf;

namespace {

const wchar_t* const kConceptsLabel = L"Main Concepts:  ";
const wchar_t* const kNamedEntitiesLabel = L"Main Named Entities: ";
const wchar_t* const kTopicsLabel = L"Topics:  ";

}  // namespace

// One cached section text. Entries in m_texts stand in the order of the ids that were asked for,
// which LoadTexts depends on when it compares them with a new request.
struct CHTMLLayout::SectionText {
    std::wstring id;
    std::unique_ptr<CWordMatcher> matcher;  // null when the page has no such section
};

CHTMLLayout::CHTMLLayout() = default;

// Defined here, where SectionText is complete, because destroying the entries of m_texts needs its
// full definition.
CHTMLLayout::~CHTMLLayout() = default;

// Binds the object to a page. Handles noted while the page loaded are used if all the ids were
// among them; otherwise one batch of lookups fetches the whole set. If that batch cannot run, the
// element fields are emptied, so nothing from an earlier page stays bound.
void CHTMLLayout::Assign(const std::shared_ptr<CPageBridge>& page)
{
    m_document.Attach(page);
    InvalidateTexts();
    // The count of summary fills starts again for each assigned page.
    m_summaryFills = 0;
    // The two arrays run in parallel, so an id and its field must be added at the same position.
    // The layout table has a null field because it goes to m_layoutTable, which has a type of its
    // own.
    const wchar_t* const ids[] = {LayoutTableId, LinkId, ConceptsId, NamedEntitiesRowId,
                                  TopicsId, NamedEntitiesId, SummaryId, AdvertisementId};
    cHtmlElement* const fields[] = {nullptr, &m_link, &m_concepts, &m_namedEntitiesRow,
                                    &m_topics, &m_namedEntities, &m_summary, &m_advertisement};
    // The sections as the page named them when it completed loading; asked for when it did not name them all.
    std::vector<int> handles;
    std::wstring tableTag;
    bool named = page && m_document.IsValid();
    for (const wchar_t* id : ids) {
        int handle = 0;
        std::wstring tag;
        // The first miss makes named false, and the short circuit then skips the lookups that
        // remain. A partial set is not used: one missing id sends the whole list through the
        // batch.
        named = named && page->FindLoadedElement(id, handle, tag);
        handles.push_back(handle);
        if (handles.size() == 1)
            tableTag = tag;
    }
    JsonArray results;
    if (!named) {
        JsonArray batch;
        for (const wchar_t* id : ids)
            batch.emplace_back(JsonArray{JsonValue("byId"), Text(id)});
        if (!page || !m_document.IsValid() || !page->CallBatch(batch, results)) {
            for (cHtmlElement* field : fields) {
                if (field != nullptr)
                    *field = cHtmlElement();
            }
            m_layoutTable = cHtmlTable();
            return;
        }
        // The handles gathered so far are dropped first, so that index i again means the same id
        // in handles, ids and fields.
        handles.clear();
        for (const JsonValue& result : results)
            handles.push_back(IntOf(result));
    }
    PageObject object;
    object.bridge = page;
    object.serial = page->GetPageSerial();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        PageObject found = object;
        found.handle = handles[i];
        // A handle of zero or less becomes an empty element, which the IsValid checks in the other
        // methods then turn away.
        const cHtmlElement element = found.handle > 0 ? cHtmlElement(found) : cHtmlElement();
        // Only the first entry has no field. Its tag is handed over when the page named it at
        // load; the batch brings back handles alone.
        if (fields[i] != nullptr)
            *fields[i] = element;
        else
            m_layoutTable = named ? cHtmlTable(element, tableTag) : cHtmlTable(element);
    }
}

bool CHTMLLayout::IsAssigned() const
{
    return m_document.IsValid();
}

// The layout table, the named entities row and the advertisement are not tested here; the methods
// that use the table and the advertisement check them on their own.
bool CHTMLLayout::IsValid() const
{
    // The topics section is optional: the summary template has none.
    return m_link.IsValid() && m_concepts.IsValid() && m_summary.IsValid() && m_namedEntities.IsValid();
}

void CHTMLLayout::SetLinkText(const std::wstring& html)
{
    if (!m_link.IsValid())
        return;
    // Written as innerHTML, so tags in the text become markup. SetSummaryText uses innerText,
    // where the same tags would show as plain characters.
    cMisc::PostOn(m_link.GetObject(), "nodeSet", {JsonValue("innerHTML"), Text(html)});
    InvalidateTexts();
}

// Writes label and text as one string, so "Topics:  " with "tax" shows "Topics:  tax", and decides
// whether the section ends up editable. It does so only when asEdit is set and the link section is
// editable too; in the other cases contenteditable finishes as false.
void CHTMLLayout::SetLabelText(cHtmlElement& section, const wchar_t* label, const std::wstring& text, bool asEdit)
{
    if (!section.IsValid())
        return;
    bool close = true;
    if (asEdit) {
        const std::wstring linkEditable = m_link.IsValid() ? m_link.GetAttribute(L"contenteditable") : std::wstring();
        // The attribute is compared in lower case, so "TRUE" on the link also counts. A missing
        // link gives an empty string and the section is closed again below.
        if (NsGlobal::ToLower(linkEditable) == L"true")
            close = false;
        cMisc::PostOn(section.GetObject(), "attrSet", {JsonValue("contenteditable"), JsonValue("true")});
    }
    cMisc::PostOn(section.GetObject(), "nodeSet", {JsonValue("innerText"), Text(label + text)});
    if (close)
        cMisc::PostOn(section.GetObject(), "attrSet", {JsonValue("contenteditable"), JsonValue("false")});
    InvalidateTexts();
}

void CHTMLLayout::SetConceptsText(const std::wstring& text, bool asEdit)
{
    SetLabelText(m_concepts, kConceptsLabel, text, asEdit);
}

void CHTMLLayout::SetNamedEntitiesText(const std::wstring& text, bool asEdit)
{
    SetLabelText(m_namedEntities, kNamedEntitiesLabel, text, asEdit);
}

void CHTMLLayout::SetTopicsText(const std::wstring& text, bool asEdit)
{
    SetLabelText(m_topics, kTopicsLabel, text, asEdit);
}

void CHTMLLayout::SetSummaryText(const std::wstring& text)
{
    if (!m_summary.IsValid())
        return;
    cMisc::PostOn(m_summary.GetObject(), "nodeSet", {JsonValue("innerText"), Text(text)});
    // Counted only after the summary was found, by both summary setters.
    ++m_summaryFills;
    InvalidateTexts();
}

void CHTMLLayout::SetSummaryHtml(const std::wstring& html)
{
    if (!m_summary.IsValid())
        return;
    cMisc::PostOn(m_summary.GetObject(), "nodeSet", {JsonValue("innerHTML"), Text(html)});
    ++m_summaryFills;
    InvalidateTexts();
}

std::wstring CHTMLLayout::GetSummaryContent() const
{
    return m_summary.IsValid() ? m_summary.GetInnerText() : std::wstring();
}

bool CHTMLLayout::FocusSummary()
{
    if (!m_summary.IsValid())
        return false;
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    // The native control takes the keyboard focus before the element inside it does. Without a web
    // view this step is skipped, and the result reports only the element's own focus.
    if (page && page->GetWebView() != nullptr)
        page->GetWebView()->SetFocus();
    return m_summary.Focus();
}

void CHTMLLayout::ContentEditable(const std::wstring& id, const std::wstring& value)
{
    if (!m_document.IsValid())
        return;
    // Looked up by id at each call, so this also works for elements that have no field here.
    cHtmlElement element = m_document.GetElementById(id);
    if (element.IsValid())
        element.SetAttribute(L"contenteditable", value);
}

// With red, green, blue and grey as c1 to c4, the rows from the top become red, green, grey and
// blue.
void CHTMLLayout::SetSkin(const std::wstring& c1, const std::wstring& c2, const std::wstring& c3, const std::wstring& c4)
{
    if (!m_layoutTable.IsValid())
        return;
    // Row 0 link, 1 concepts, 2 named entities, 3 summary (or topics): the last two colours cross over.
    cMisc::PostOn(m_layoutTable.GetObject(), "rowColours", {JsonValue(JsonArray{Text(c1), Text(c2), Text(c4), Text(c3)})});
}

void CHTMLLayout::ShowAdvertisement(bool show)
{
    // An empty display value removes the inline setting, so the style sheet decides again how the
    // element is shown.
    if (m_advertisement.IsValid())
        m_advertisement.SetStyleDisplay(show ? L"" : L"none");
}

bool CHTMLLayout::RenderStyleCreate(const cHtmlDocument& document, const std::wstring& background,
                                    RenderStyle& style) const
{
    // Reset before the document is checked, so a caller that gets false is left with an empty
    // style and no old colours.
    style = RenderStyle();
    if (!document.IsValid())
        return false;
    if (background.empty()) {
        // Drawn like the page's own selection.
        style.background = L"Highlight";
        // This value also serves as a marker: DrawHits and RemoveWordHighlight compare against it
        // to leave out the underline.
        style.textColor = L"HighlightText";
    } else {
        // The page's text colour stays; only the background is given.
        style.background = background;
    }
    return true;
}

// Adds a text colour to the basic style. Yellow with red gives a yellow background and underlined
// red text; yellow alone leaves the text colour empty; no colours at all gives the selection
// colours without an underline.
bool CHTMLLayout::WordStyle(const cHtmlDocument& document, const std::wstring& background,
                            const std::wstring& textColor, RenderStyle& style) const
{
    if (!RenderStyleCreate(document, background, style))
        return false;
    if (!textColor.empty())
        style.textColor = textColor;  // drawn with an underline in that colour
    return true;
}

void CHTMLLayout::InvalidateTexts()
{
    m_texts.clear();
    // A negative epoch marks the cache as unusable, whatever ids are asked for next.
    m_textsEpoch = -1;
}

// Makes m_texts hold one entry for each id, in the same order, and returns false if the page
// cannot deliver them. A repeated request is answered from the cache.
bool CHTMLLayout::LoadTexts(const std::vector<std::wstring>& ids)
{
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    if (!page)
        return false;
    // The cache serves only the same page serial and the identical id list. Summary then topics
    // does not match topics then summary, nor summary alone.
    bool cached = m_textsEpoch >= 0 && m_textsSerial == page->GetPageSerial() && m_texts.size() == ids.size();
    for (std::size_t i = 0; cached && i < ids.size(); ++i)
        cached = m_texts[i].id == ids[i];
    if (cached)
        return true;
    // Emptied before the call, so a failed fetch leaves no old texts behind.
    InvalidateTexts();
    JsonArray list;
    for (const std::wstring& id : ids)
        list.push_back(Text(id));
    JsonValue result;
    if (!page->Call("texts", {JsonValue(list)}, result))
        return false;
    const JsonValue texts = Member(result, "texts");
    if (texts.GetKind() != JSON_ARRAY || texts.Size() != ids.size())
        return false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SectionText section;
        section.id = ids[i];
        const JsonValue text = CPageBridge::Unwrap(texts.AsArray()[i]);
        // A section without a string keeps a null matcher, but its entry is still added so that
        // positions match the ids.
        if (text.GetKind() == JSON_STRING)
            section.matcher = std::make_unique<CWordMatcher>(TextOf(text));
        m_texts.push_back(std::move(section));
    }
    // Goes back to the page with the offsets, tying them to the text they were measured in.
    m_textsEpoch = IntOf(Member(result, "epoch"));
    m_textsSerial = page->GetPageSerial();
    return true;
}

// Finds the word in each section and posts all hits in a single message. Returns the number of
// hits, or 0 with nothing posted when the input is empty, the texts cannot be loaded or the word
// does not occur.
int CHTMLLayout::DrawHits(const std::vector<std::wstring>& ids, const std::wstring& word, const RenderStyle& style,
                          bool matchCase, const std::wstring& key)
{
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    if (!page || word.empty() || ids.empty() || !LoadTexts(ids))
        return 0;
    JsonArray sections;
    int hits = 0;
    for (const SectionText& section : m_texts) {
        if (!section.matcher)
            continue;
        JsonArray offsets;
        for (const WordHit& hit : section.matcher->Find(word, matchCase)) {
            // Start and end are stored flat, so hits at 4 to 7 and 10 to 13 become 4, 7, 10, 13.
            offsets.emplace_back(hit.start);
            offsets.emplace_back(hit.end);
            ++hits;
        }
        if (!offsets.empty())
            sections.emplace_back(JsonArray{Text(section.id), JsonValue(offsets)});
    }
    if (hits == 0)
        return 0;
    const bool underline = !style.textColor.empty() && style.textColor != L"HighlightText";
    page->Post("highlight", {Text(style.background), Text(style.textColor), JsonValue(underline),
                             JsonValue(m_textsEpoch), JsonValue(sections), Text(key)});
    // A running total across draws: 3 hits and then 2 give 5, until ClearSelection sets it to
    // zero.
    m_highlightCount += hits;
    return hits;
}

int CHTMLLayout::HighlightWordInner(const cHtmlDocument& document, const std::wstring& sectionId,
                                   const std::wstring& word, const RenderStyle& style, bool matchCase)
{
    if (!document.IsValid())
        return 0;
    return DrawHits({sectionId}, word, style, matchCase);
}

void CHTMLLayout::HighlightWordInSections(const cHtmlDocument& document, const std::wstring& word,
                                          const std::wstring& background, const std::wstring& textColor,
                                          bool matchCase)
{
    RenderStyle style;
    if (word.empty() || !WordStyle(document, background, textColor, style))
        return;
    std::vector<std::wstring> ids;
    const std::pair<const cHtmlElement*, const wchar_t*> sections[] = {
        {&m_summary, SummaryId}, {&m_concepts, ConceptsId}, {&m_namedEntities, NamedEntitiesId}, {&m_topics, TopicsId}};
    for (const auto& section : sections) {
        // Sections that the page lacks are left out of the request.
        if (section.first->IsValid())
            ids.emplace_back(section.second);
    }
    // The word is also passed as the key, and RemoveWordHighlight sends the same word to name
    // these highlights.
    DrawHits(ids, word, style, matchCase, word);
}

// Takes the colours that were used for drawing and builds the style through the same WordStyle, so
// that the message describes the highlight as it was posted.
void CHTMLLayout::RemoveWordHighlight(const std::wstring& word, const std::wstring& background,
                                      const std::wstring& textColor)
{
    RenderStyle style;
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    if (!page || word.empty() || !WordStyle(m_document, background, textColor, style))
        return;
    // Must stay the same test as in DrawHits, or the underline flag sent here would differ from
    // the drawn one.
    const bool underline = !style.textColor.empty() && style.textColor != L"HighlightText";
    page->Post("unhighlight", {Text(style.background), Text(style.textColor), JsonValue(underline), Text(word)});
}

void CHTMLLayout::HighlightWordInSections(const std::wstring& word, const std::wstring& background,
                                          const std::wstring& textColor, bool matchCase)
{
    HighlightWordInSections(m_document, word, background, textColor, matchCase);
}

void CHTMLLayout::HighlightWord(const cHtmlDocument& document, const std::wstring& word,
                                const std::wstring& background, const std::wstring& textColor, bool matchCase)
{
    RenderStyle style;
    if (word.empty() || !WordStyle(document, background, textColor, style))
        return;
    DrawHits({std::wstring()}, word, style, matchCase);
}

// Removes the highlights from the page, and with them the hit total and the cached texts. Without
// a page the total and the cache stay as they are.
void CHTMLLayout::ClearSelection(const cHtmlDocument& document)
{
    const std::shared_ptr<CPageBridge> page = document.GetPage();
    if (!page)
        return;
    page->Post("clearHighlights");
    m_highlightCount = 0;
    InvalidateTexts();
}

void CHTMLLayout::ClearSelection()
{
    ClearSelection(m_document);
}

void CHTMLLayout::HighlightWord2(const cHtmlDocument& document, const std::wstring& word,
                                 const std::wstring& background, bool mark)
{
    // Without marking there is nothing to do: the page stays as it is.
    const std::shared_ptr<CPageBridge> page = document.GetPage();
    if (!page || word.empty() || !mark)
        return;
    // Forces a new fetch, so the offsets and the epoch belong to the page as it is now.
    InvalidateTexts();
    // A successful LoadTexts holds one entry for each id, so front() exists here; its matcher may
    // still be null.
    if (!LoadTexts({std::wstring()}) || !m_texts.front().matcher)
        return;
    JsonArray offsets;
    // Case is ignored here, unlike in DrawHits, where the caller chooses.
    for (const WordHit& hit : m_texts.front().matcher->Find(word, false)) {
        offsets.emplace_back(hit.start);
        offsets.emplace_back(hit.end);
    }
    if (!offsets.empty()) {
        JsonArray sections{JsonValue(JsonArray{JsonValue(""), JsonValue(offsets)})};
        page->Post("markWords", {Text(background), JsonValue(m_textsEpoch), JsonValue(sections)});
    }
    // Dropped again, so the next highlight does not reuse offsets measured before the marking.
    InvalidateTexts();
}

// Empties the inline background of the FONT elements and leaves the elements and their text in
// place. The hit total and the cached texts are not touched.
void CHTMLLayout::ClearSelection2(const cHtmlDocument& document)
{
    const std::shared_ptr<CPageBridge> page = document.GetPage();
    if (!page)
        return;
    std::vector<cHtmlElement> fonts;
    document.GetElementsByTagName(L"FONT", fonts);
    for (const cHtmlElement& font : fonts)
        cMisc::PostOn(font.GetObject(), "styleSet", {JsonValue("backgroundColor"), JsonValue("")});
}

// Asks the page itself instead of relying on m_highlightCount. An empty list can mean that there
// are no highlights or that the call failed.
std::vector<CHTMLLayout::HighlightInfo> CHTMLLayout::GetHighlights() const
{
    std::vector<HighlightInfo> highlights;
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    JsonValue result;
    JsonArray ids{Text(SummaryId), Text(ConceptsId), Text(NamedEntitiesId), Text(TopicsId), Text(LinkId)};
    if (!page || !page->Call("highlights", {JsonValue(ids)}, result) || result.GetKind() != JSON_ARRAY)
        return highlights;
    for (const JsonValue& item : result.AsArray()) {
        HighlightInfo info;
        info.section = TextOf(Member(item, "section"));
        info.start = IntOf(Member(item, "start"));
        info.end = IntOf(Member(item, "end"));
        info.text = TextOf(Member(item, "text"));
        info.background = TextOf(Member(item, "background"));
        info.textColor = TextOf(Member(item, "color"));
        info.underline = BoolOf(Member(item, "underline"));
        highlights.push_back(info);
    }
    return highlights;
}

std::wstring CHTMLLayout::GetHtmlText() const
{
    return m_document.IsValid() ? m_document.GetHtmlText() : std::wstring();
}

// Returns the outer HTML, body tag included, whereas SetDocumentContent replaces only what is
// inside the body.
std::wstring CHTMLLayout::GetDocumentContent() const
{
    if (!m_document.IsValid())
        return std::wstring();
    const cHtmlElement body = m_document.GetBodyElement(false);
    return body.IsValid() ? body.GetOuterHtml() : std::wstring();
}

void CHTMLLayout::SetDocumentContent(const std::wstring& html)
{
    if (!m_document.IsValid())
        return;
    cHtmlElement body = m_document.GetBodyElement(false);
    if (body.IsValid())
        body.SetInnerHtml(html);
    // Only the cached texts are dropped; the section fields are not looked up again here.
    InvalidateTexts();
}

// Returns one entry for each id in the given order, or an empty state when the call fails or the
// reply does not match the list in size. RestoreEditable does nothing with an empty state.
CHTMLLayout::EditableState CHTMLLayout::SaveEditable(const std::vector<std::wstring>& ids) const
{
    EditableState state;
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    JsonArray list;
    for (const std::wstring& id : ids)
        list.push_back(Text(id));
    JsonValue result;
    if (!page || !page->Call("editableGet", {JsonValue(list)}, result) || result.Size() != ids.size() ||
        result.GetKind() != JSON_ARRAY)
        return state;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const JsonValue value = CPageBridge::Unwrap(result.AsArray()[i]);
        if (value.GetKind() == JSON_STRING)
            state.emplace_back(ids[i], TextOf(value));
        else
            state.emplace_back(ids[i], std::nullopt);
    }
    return state;
}

void CHTMLLayout::RestoreEditable(const EditableState& state)
{
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    if (!page || state.empty())
        return;
    // Two parallel lists: entries a with "true" and b without a value send a, b and "true",
    // followed by an empty JSON value.
    JsonArray ids;
    JsonArray values;
    for (const auto& entry : state) {
        ids.push_back(Text(entry.first));
        values.push_back(entry.second ? Text(*entry.second) : JsonValue());
    }
    page->Post("editableSet", {JsonValue(ids), JsonValue(values)});
}

void CHTMLLayout::DiscardUndo()
{
    const std::shared_ptr<CPageBridge> page = m_document.GetPage();
    if (page && m_summary.IsValid())
        page->Post("renewContent", {Text(SummaryId)});
    // The cache is dropped even when nothing was posted; the cost is one more fetch at the next
    // highlight.
    InvalidateTexts();
}
