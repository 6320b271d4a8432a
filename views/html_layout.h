// The controller of a view's page and the small value classes it works through.
// The wrappers keep their whole set of page operations on purpose, though the program calls only some yet.
//
// CHTMLLayout finds the template's sections by id after every completed load (Assign), fills them,
// recolours the layout table's rows, highlights whole words inside the sections and reads the edited
// summary back. The nested wrappers stand for one page object each (an element, a style, a style sheet,
// the document) through a handle the page bridge (views/page_bridge.h) keeps for it; a wrapper is bound
// while it holds a handle of the page that is shown now, and every operation on an unbound wrapper does
// nothing and gives the empty result (false, "", 0 or an unbound wrapper). Success is reported as true
// everywhere.
//
// Highlights are drawn by the page engine's custom highlights over ranges the program finds itself
// (documents/word_matcher.h): they never change the page's markup, its text or an export.
//
// Everything runs on the user-interface thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json_value.h"

class CPageBridge;
class CWordMatcher;

// The page's editing commands by their numbers (the program's commands map onto them).
namespace NsHtmlCommand {
constexpr int Copy = 15;
constexpr int Cut = 16;
constexpr int Delete = 17;
constexpr int FontName = 18;
constexpr int Paste = 26;
constexpr int Redo = 29;
constexpr int SelectAll = 31;
constexpr int Undo = 43;
constexpr int BackColor = 51;
constexpr int Bold = 52;
constexpr int ForeColor = 55;
constexpr int Italic = 56;
constexpr int JustifyCenter = 57;
constexpr int JustifyLeft = 59;
constexpr int JustifyRight = 60;
constexpr int Underline = 63;
constexpr int FontSize = 64;
constexpr int Find = 67;
constexpr int StrikeThrough = 91;
constexpr int Hyperlink = 2124;
constexpr int Unlink = 2125;
constexpr int Indent = 2186;
constexpr int Outdent = 2187;
constexpr int OrderList = 2210;
constexpr int UnorderList = 2211;
constexpr int RemoveFormat = 2230;
constexpr int Subscript = 2247;
constexpr int Superscript = 2248;
constexpr int SetDirty = 2342;
// The program's own: the selection's font size in pixels (an integer value); never reaches the engine.
constexpr int FontSizePx = 5005;

// Status flags of QueryCommandStatus.
constexpr unsigned Supported = 0x1;
constexpr unsigned Enabled = 0x2;
constexpr unsigned Latched = 0x4;
}  // namespace NsHtmlCommand

class CHTMLLayout {
public:
    class cHtmlElement;
    class cHtmlTableCell;
    class cHtmlTableRow;
    class cHtmlTable;
    class cHtmlDocument;

    // One object of the page shown now: the bridge, the page it belongs to and its handle there.
    struct PageObject {
        std::weak_ptr<CPageBridge> bridge;
        unsigned serial = 0;
        int handle = 0;
    };

    // The base of every wrapper: the validity test and the text operations that need no page.
    class cMisc {
    public:
        virtual ~cMisc() = default;
        virtual bool IsValid() const = 0;

        // Text into a byte buffer with numeric references above 126 (documents/html_text.h).
        static void EncodeHtml(const std::wstring& text, int& count, char* buffer, int& size);
        static std::wstring DecodeUrl(const std::wstring& text);
        // A text the page handed back (a JSON string), as wide text; anything else gives "".
        static std::wstring TakeString(const JsonValue& value);
        static std::wstring StripOuterTag(const std::wstring& html, const std::wstring& tag);
        static std::wstring StripAffix(const std::wstring& text, const std::wstring& affix, bool atEnd);
        // An integer gives its decimal text, true "-1" and false "0", a string itself, anything else "".
        static std::wstring VariantToString(const JsonValue& value);

        // The bridge of a bound object, or null.
        static std::shared_ptr<CPageBridge> Bridge(const PageObject& object);
        // One operation on the page with the object's handle as its first argument; false (and a null
        // result) when the object is unbound or the call fails.
        static bool CallOn(const PageObject& object, const std::string& operation, JsonArray arguments,
                           JsonValue& result);
        static void PostOn(const PageObject& object, const std::string& operation, JsonArray arguments);
        static PageObject Related(const PageObject& object, int handle);
    };

    // An inline style (an element's) or the style of a style-sheet rule, its properties by index:
    // 0 background-color, 1 color, 2 border, 3 border-width, 4 border-style, 5 font-size,
    // 6 font-family, 7 width, 8 height, 9 text-decoration; 10 (contenteditable) exists only as a rule
    // text and is no style property.
    class cHtmlStyle : public cMisc {
    public:
        cHtmlStyle() = default;
        // forRule: the object is a style-sheet rule, else an element whose inline style is meant.
        cHtmlStyle(const PageObject& object, bool forRule);
        bool IsValid() const override;
        std::wstring GetProperty(int index) const;
        // An index outside 0 to 9 changes nothing and succeeds.
        bool SetProperty(int index, const std::wstring& value);

        static const wchar_t* RuleTextPrefix(int index);  // "background-color:" ... "contenteditable:"; null outside 0 to 10

    private:
        PageObject m_inline;
        PageObject m_rule;
    };

    class cHtmlStyleSheet : public cMisc {
    public:
        cHtmlStyleSheet() = default;
        explicit cHtmlStyleSheet(const PageObject& sheet);
        bool IsValid() const override;
        // The style of the first rule whose selector equals the selector (case ignored).
        cHtmlStyle GetRuleStyle(const std::wstring& selector) const;
        // Adds "selector { prefix value }" at the end; an index outside 0 to 10 adds nothing (false).
        bool AddRule(const std::wstring& selector, int index, const std::wstring& value);
        // Sets the property in the selector's rule, or adds such a rule.
        bool SetRuleProperty(const std::wstring& selector, int index, const std::wstring& value);

    private:
        PageObject m_sheet;
        bool m_rules = false;
    };

    class cHtmlDomNode : public cMisc {
    public:
        cHtmlDomNode() = default;
        explicit cHtmlDomNode(const PageObject& node) : m_node(node) {}
        bool IsValid() const override;
        bool RemoveNode();
        bool RemoveNodeKeepContent();
        cHtmlElement GetNextElement() const;
        cHtmlElement GetPreviousElement() const;
        cHtmlElement AppendChild(const cHtmlElement& child);
        const PageObject& GetObject() const { return m_node; }

    protected:
        PageObject m_node;
    };

    class cHtmlElement : public cHtmlDomNode {
    public:
        cHtmlElement() = default;
        explicit cHtmlElement(const PageObject& element) : cHtmlDomNode(element) {}
        bool IsValid() const override;
        // The same element once more (a new wrapper).
        cHtmlElement GetElement() const { return *this; }
        std::wstring GetTagName() const;  // in capitals, "DIV"
        std::wstring GetClassName() const;
        std::wstring GetId() const;
        cHtmlStyle GetStyle() const;
        bool Focus();
        // "" when the attribute is absent.
        std::wstring GetAttribute(const std::wstring& name) const;
        // The attribute's value, or nothing when it is absent.
        std::optional<std::wstring> GetAttributeIfPresent(const std::wstring& name) const;
        bool SetAttribute(const std::wstring& name, const std::wstring& value);
        // True when the attribute was there and is removed.
        bool RemoveAttribute(const std::wstring& name);
        std::wstring GetInnerText() const;
        bool SetInnerText(const std::wstring& text);
        std::wstring GetInnerHtml() const;
        bool SetInnerHtml(const std::wstring& html);
        std::wstring GetOuterHtml() const;
        // The inner HTML is empty once blanks, tabs, CR and LF are cut from both ends.
        bool IsBlank() const;
        // The style's display ("" shows, "none" hides); an unbound element is reported.
        bool SetStyleDisplay(const std::wstring& value);
        cHtmlElement GetParent() const;
        // The child elements; their number.
        int GetChildren(std::vector<cHtmlElement>& children) const;
        static cHtmlElement ItemOf(const std::vector<cHtmlElement>& collection, int index);
        cHtmlElement FindAncestorByTag(const std::wstring& tag) const;
        // This element or its nearest ancestor whose "<TAG>" does not occur in the list text.
        cHtmlElement FindAncestorNotIn(const std::wstring& tagList) const;
        // before/inside: afterBegin (both), beforeEnd (inside), beforeBegin (before), afterEnd (neither).
        bool InsertAdjacentHtml(const std::wstring& html, bool before, bool inside);
        cHtmlElement AppendNewChild(const std::wstring& tag);
        cHtmlTableRow GetParentRow() const;
        cHtmlTable GetParentTable() const;
    };

    class cHtmlTableCell : public cHtmlElement {
    public:
        cHtmlTableCell() = default;
        explicit cHtmlTableCell(const cHtmlElement& element);
        bool IsValid() const override { return m_isCell && cHtmlElement::IsValid(); }
        int GetCellIndex() const;
        int GetColSpan() const;  // 1 when it cannot be read
        bool SetColSpan(int span);
        int GetRowSpan() const;  // 1 when it cannot be read
        bool SetBgColor(const std::wstring& colour);
        std::wstring GetBgColor() const;
        // The content becomes "<DIV>" + html + "</DIV>".
        bool SetCellHtml(const std::wstring& html);
        // The first grid column of the cell: the spans of the cells before it.
        int GetColumnPosition() const;
        int GetRowIndex() const;
        bool MergeWithNext();
        void Split();

    private:
        bool m_isCell = false;
    };

    class cHtmlTableRow : public cHtmlElement {
    public:
        cHtmlTableRow() = default;
        explicit cHtmlTableRow(const cHtmlElement& element);
        bool IsValid() const override { return m_isRow && cHtmlElement::IsValid(); }
        int GetRowIndex() const;
        int GetCellCount() const;
        cHtmlTableCell GetCell(int index) const;
        bool DeleteCell(int index);
        // The new cell holds "&nbsp;".
        cHtmlTableCell InsertCell(int index);
        void SetBgColor(const std::wstring& colour);
        cHtmlTableCell GetCellAtColumn(int column, bool covering) const;
        cHtmlTableCell InsertCellAtColumn(int column);
        bool RemoveCellAtColumn(int column);
        cHtmlTable GetParentTable() const;

    private:
        std::vector<cHtmlTableCell> Cells() const;
        bool m_isRow = false;
    };

    class cHtmlTable : public cHtmlElement {
    public:
        cHtmlTable() = default;
        explicit cHtmlTable(const cHtmlElement& element);
        // The element whose tag (in capitals) is known already.
        cHtmlTable(const cHtmlElement& element, const std::wstring& tagName);
        bool IsValid() const override { return m_isTable && cHtmlElement::IsValid(); }
        cHtmlTableRow GetRow(int index) const;
        int GetRowCount() const;
        int GetColumnCount() const;
        cHtmlTableCell GetCellAt(int row, int column, bool covering) const;
        bool SetBgColor(const std::wstring& colour);
        std::wstring GetBgColor() const;
        bool SetCellSpacing(const std::wstring& value);
        std::wstring GetCellSpacing() const;  // "2" when empty
        bool SetCellPadding(const std::wstring& value);
        std::wstring GetCellPadding() const;  // "1" when empty
        bool SetBorder(const std::wstring& value);
        std::wstring GetBorder() const;  // "0" when empty
        bool SetBorderColor(const std::wstring& colour);
        std::wstring GetBorderColor() const;  // in capitals
        // 0 "all", 1 "rows", 2 "cols", 3 "none"; any other kind changes nothing (false).
        bool SetRules(int kind);
        int GetRules() const;
        bool DeleteRow(int index);
        // A negative cell count means the table's column count.
        cHtmlTableRow InsertRow(int index, int cellCount);
        bool InsertColumn(int column);
        bool RemoveColumn(int column);
        // rows x columns start spans (0 where no cell starts); false for a grid that is not rectangular
        // or has a cell spanning rows.
        bool BuildColumnGrid(int& rows, int& columns, std::vector<int>& grid) const;
        void RemoveEmptyColumns();

    private:
        std::vector<cHtmlTableRow> Rows() const;
        bool m_isTable = false;
    };

    class cHtmlHR : public cHtmlElement {
    public:
        cHtmlHR() = default;
        explicit cHtmlHR(const cHtmlElement& element);
        bool IsValid() const override { return m_isRule && cHtmlElement::IsValid(); }
        // 0 color, 1 size, 2 width; other indexes do nothing.
        void SetProperty(int index, const std::wstring& value);
        // In capitals; an empty size gives "2", an empty width "100%".
        std::wstring GetProperty(int index) const;
        bool IsShaded() const;
        void SetShaded(bool shaded);

    private:
        bool m_isRule = false;
    };

    // The page's document: element lookup, the page's HTML, and a small rich-text editing layer.
    class cHtmlDocument : public cHtmlDomNode {
    public:
        cHtmlDocument() = default;
        void Attach(const std::shared_ptr<CPageBridge>& page);
        bool IsValid() const override;
        std::shared_ptr<CPageBridge> GetPage() const;

        cHtmlElement GetElementById(const std::wstring& id) const;
        int GetElementsByTagName(const std::wstring& tag, std::vector<cHtmlElement>& collection) const;
        cHtmlElement GetHtmlElement() const;
        cHtmlElement GetHeadElement() const;
        std::wstring GetHtmlText() const;
        // The BODY element (made when create is set and there is none); a blank body gets "<DIV></DIV>".
        cHtmlElement GetBodyElement(bool create) const;
        std::wstring GetTitle() const;
        std::wstring GetUrl() const;
        // True once the page was edited since it loaded or was last marked clean (SetDirty command).
        bool IsDirty() const;
        bool IsDesignMode() const;
        bool SetDesignMode(bool on);
        // The first style sheet written in the page itself; one is added to HEAD when there is none.
        cHtmlStyleSheet GetStyleSheet() const;
        bool SetStyleRule(const std::wstring& selector, int index, const std::wstring& value);
        cHtmlElement GetSelectedElement(bool allowEmpty) const;
        bool WrapSelection(const std::wstring& prefix, const std::wstring& suffix);
        bool ReplaceSelection(const std::wstring& html);
        bool InsertTable(int rows, int columns);
        bool InsertImage(const std::wstring& address);
        cHtmlTableCell GetSelectedCell() const;
        void InsertColumnAtSelection(bool after);
        void InsertRowAtSelection(bool after);
        // NsHtmlCommand flags; 0 when the command is not known or the query fails.
        unsigned QueryCommandStatus(int command) const;
        // The value is null (reported), an integer, a string or a bool.
        bool ExecSetCommand(int command, const JsonValue& value, bool prompt);
        bool ExecGetCommand(int command, JsonValue& value);
        int GetSelectionFontSizePx() const;
        int GetDefaultFontSizePx() const;
        static int ToPixels(const std::wstring& size);
        bool SetSelectionFontSizePx(int pixels);
        void ApplyFontSizePx(const cHtmlElement& element, const std::wstring& size);
        void Cleanup();
        void CleanupNode(const cHtmlElement& element, std::wstring& removedTags);
        bool HeadingToFont(const std::wstring& key, const cHtmlElement& element);
        bool ParagraphToDivs(const cHtmlElement& element);

    private:
        PageObject Object(int handle) const;
        mutable int m_defaultFontSize = -1;
    };

    // The style one highlighting round draws with.
    struct RenderStyle {
        std::wstring background;
        std::wstring textColor;
    };

    // A highlight as the page draws it, read back: the section's id, the offsets in its text (UTF-16),
    // the text under it and its style.
    struct HighlightInfo {
        std::wstring section;
        int start = -1;
        int end = -1;
        std::wstring text;
        std::wstring background;
        std::wstring textColor;
        bool underline = false;
    };

    // The editability of an element by id: nothing when it has no contenteditable attribute.
    using EditableState = std::vector<std::pair<std::wstring, std::optional<std::wstring>>>;

    CHTMLLayout();
    ~CHTMLLayout();
    CHTMLLayout(const CHTMLLayout&) = delete;
    CHTMLLayout& operator=(const CHTMLLayout&) = delete;

    // Binds the controller to the page that has just completed: the document and the sections by id.
    // The highlight count is not touched.
    void Assign(const std::shared_ptr<CPageBridge>& page);
    bool IsAssigned() const;
    // The link, concepts, summary and named-entities sections are bound (topics are optional).
    bool IsValid() const;
    cHtmlDocument& GetDocument() { return m_document; }

    // The header row's HTML as given (the documents compose it from escaped parts).
    void SetLinkText(const std::wstring& html);
    // "Main Concepts:  ", "Main Named Entities: ", "Topics:  " and the list, as text. After a full fill
    // (asEdit false) the row is not editable; after an as-edit rewrite it is editable again only when
    // the link section's contenteditable reads "true".
    void SetConceptsText(const std::wstring& text, bool asEdit);
    void SetNamedEntitiesText(const std::wstring& text, bool asEdit);
    void SetTopicsText(const std::wstring& text, bool asEdit);
    // As text: markup characters show as typed, line breaks become line breaks.
    void SetSummaryText(const std::wstring& text);
    void SetSummaryHtml(const std::wstring& html);
    // The summary section's text as the page shows it now, edits included; "" when unbound.
    std::wstring GetSummaryContent() const;
    bool FocusSummary();
    // Sets the element's contenteditable attribute to the value ("true" or "false").
    void ContentEditable(const std::wstring& id, const std::wstring& value);
    // Row 0 gets c1, row 1 c2, row 2 c4, row 3 c3 (every cell of the row).
    void SetSkin(const std::wstring& c1, const std::wstring& c2, const std::wstring& c3, const std::wstring& c4);
    void ShowAdvertisement(bool show);

    // Every whole-word occurrence of the word in the summary, concepts, named-entities and topics
    // sections (in that order), drawn with the background (none when empty) and, when given, the text
    // colour with an underline in it. An empty word draws nothing.
    void HighlightWordInSections(const cHtmlDocument& document, const std::wstring& word,
                                 const std::wstring& background, const std::wstring& textColor, bool matchCase);
    void HighlightWordInSections(const std::wstring& word, const std::wstring& background,
                                 const std::wstring& textColor, bool matchCase);
    // Takes away the highlights HighlightWordInSections drew for the word in that style, leaving every other
    // highlight as it is.
    void RemoveWordHighlight(const std::wstring& word, const std::wstring& background, const std::wstring& textColor);
    // Forgets the sections' texts read for highlighting (the user changed the page's text): the next
    // highlight reads them again.
    void InvalidateTexts();
    // How often the summary section's content was set since the page was assigned.
    unsigned GetSummaryFills() const { return m_summaryFills; }
    // The same over the whole body.
    void HighlightWord(const cHtmlDocument& document, const std::wstring& word, const std::wstring& background,
                       const std::wstring& textColor, bool matchCase);
    // Removes every highlight of the page.
    void ClearSelection(const cHtmlDocument& document);
    void ClearSelection();
    // The style of one round: with an empty background the page's own selection colours.
    bool RenderStyleCreate(const cHtmlDocument& document, const std::wstring& background, RenderStyle& style) const;
    // Draws the word's hits in one section (by id; "" for the body); the number of hits.
    int HighlightWordInner(const cHtmlDocument& document, const std::wstring& sectionId, const std::wstring& word,
                           const RenderStyle& style, bool matchCase);
    // Marks the word's whole-word hits in the body with FONT elements of that background when mark is
    // set (this changes the markup); with mark clear nothing changes.
    void HighlightWord2(const cHtmlDocument& document, const std::wstring& word, const std::wstring& background,
                        bool mark);
    // Every FONT element loses its inline background colour.
    void ClearSelection2(const cHtmlDocument& document);
    // The highlights the page draws now.
    std::vector<HighlightInfo> GetHighlights() const;
    // How many hits the highlight calls since the last ClearSelection drew.
    int GetHighlightCount() const { return m_highlightCount; }

    // The page's HTML as it is now (the root element's outer HTML).
    std::wstring GetHtmlText() const;
    // The BODY's outer HTML (a blank body gets "<DIV></DIV>" first); "" when unbound.
    std::wstring GetDocumentContent() const;
    void SetDocumentContent(const std::wstring& html);

    // The contenteditable attribute of each id exactly as it is now, and put back so (absent stays
    // absent).
    EditableState SaveEditable(const std::vector<std::wstring>& ids) const;
    void RestoreEditable(const EditableState& state);
    // Gives the summary section new nodes with the same content, so the page's undo steps from before
    // no longer reach it.
    void DiscardUndo();

    // The section ids of the templates.
    static constexpr const wchar_t* LayoutTableId = L"LayoutTable";
    static constexpr const wchar_t* LinkId = L"linkDIV";
    static constexpr const wchar_t* ConceptsId = L"conceptsDIV";
    static constexpr const wchar_t* NamedEntitiesRowId = L"namedEntitiesTR";
    static constexpr const wchar_t* TopicsId = L"topicsDIV";
    static constexpr const wchar_t* NamedEntitiesId = L"namedEntitiesDIV";
    static constexpr const wchar_t* SummaryId = L"summaryDIV";
    static constexpr const wchar_t* AdvertisementId = L"placeAdvertisement";

private:
    void SetLabelText(cHtmlElement& section, const wchar_t* label, const std::wstring& text, bool asEdit);
    bool WordStyle(const cHtmlDocument& document, const std::wstring& background, const std::wstring& textColor,
                   RenderStyle& style) const;
    bool LoadTexts(const std::vector<std::wstring>& ids);
    // Draws the word's hits in the sections; with a key, in highlights of their own that RemoveWordHighlight
    // can take away.
    int DrawHits(const std::vector<std::wstring>& ids, const std::wstring& word, const RenderStyle& style,
                 bool matchCase, const std::wstring& key = std::wstring());

    cHtmlTable m_layoutTable;
    cHtmlDocument m_document;
    cHtmlElement m_link;
    cHtmlElement m_concepts;
    cHtmlElement m_namedEntities;
    cHtmlElement m_namedEntitiesRow;
    cHtmlElement m_topics;
    cHtmlElement m_summary;
    cHtmlElement m_advertisement;
    int m_highlightCount = 0;
    unsigned m_summaryFills = 0;

    // The sections' texts of the current highlighting round, as the page gave them.
    struct SectionText;
    std::vector<SectionText> m_texts;
    int m_textsEpoch = -1;
    unsigned m_textsSerial = 0;
};
