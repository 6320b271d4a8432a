/*
 * Builds the ribbon from tables and keeps, for each command id, the controls that stand for it.
 * Build makes the pages, hands their elements to PanelBuilder, adds the tab row's buttons and
 * connects the events. Clicks go out as commands through SendCommand, and states come back while
 * the program is idle, when UpdateCommandUI asks the frame's handlers and passes the answers to
 * EnableCommand, CheckCommand and SetButtonText. A second set of lists holds the keyboard targets,
 * which the key tips place, test and run through GetTargetScreenRect, IsTargetEnabled and
 * RunTarget. The windows belong to the bar, which can outlive the layout, so handlers that use the
 * layout first test a shared flag.
 */
#include "shell/ribbon_layout.h"

#include "model/document_types.h"
#include "model/topics.h"
#include "res/command_ids.h"
#include "res/command_keys.h"
#include "platform/wx/command_menu.h"
#include "shell/ribbon_accessible.h"
#include "shell/ribbon_art.h"
#include "shell/ribbon_elements.h"
#include "shell/ribbon_images.h"
#include "shell/ribbon_key_tips.h"
#include "shell/ribbon_layout_table.h"
#include "platform/wx/wx_text.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include <wx/dcclient.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

using NsRibbon::ElementInfo;
using NsRibbon::ElementKind;
using NsRibbon::Target;
using NsRibbonTable::Kind;

// One element of the ribbon that carries a command id.
struct RibbonElementHandle {
    // Either buttonBar or window is set, depending on the kind. Menu items have neither, and their
    // state lives in the flags below alone.
    ElementInfo info;
    wxRibbonButtonBar* buttonBar = nullptr;   // buttons
    wxWindow* window = nullptr;               // check boxes, boxes, date fields, tab-row buttons
    // Starts true like a fresh control. EnableCommand compares against it to leave out needless
    // calls.
    bool enabled = true;
    // The state last set through CheckCommand. For a check box the control's own value counts
    // instead, since a click changes that without coming through here.
    bool checked = false;
};

namespace {

// PanelBuilder numbers these check boxes from a first id upwards, one per table row. With more
// rows than reserved ids, the last boxes would run on past their range.
static_assert(QCmd::ID_DOC_STRUCTURE_COUNT == DocumentTypeCount, "one check box per document type");
static_assert(QCmd::ID_TOPIC_GROUP_COUNT == TopicGroupCount, "one check box per topic group");

// Gives a window of the ribbon's own drawing the font and colours it has as its own: the ribbon measures its
// windows through device contexts that take them, and a window without its own asks GTK for its defaults each
// time, which made building the ribbon slow. Own ones are not handed down, so the boxes in panels keep GTK's.
void KeepLook(wxWindow* window)
{
    window->SetOwnFont(window->GetFont());
    window->SetOwnForegroundColour(window->GetForegroundColour());
    window->SetOwnBackgroundColour(window->GetBackgroundColour());
}

// The text an element shows: the part before a line break (the rest is its key tip), with "&&" shown as "&"
// and a single "&" (a mnemonic mark) dropped.
wxString ShownText(const wxString& text)
{
    wxString shown = text.BeforeFirst('\n');
    wxString result;
    for (size_t i = 0; i < shown.length(); ++i) {
        // "R&&D &List\nT" comes out as "R&D List". KeyOf reads the same kind of text for the key,
        // so both have to agree on what a doubled ampersand means.
        if (shown[i] == '&') {
            if (i + 1 < shown.length() && shown[i + 1] == '&') {
                result += '&';
                ++i;
            }
            continue;
        }
        result += shown[i];
    }
    return result;
}

// Screen tip and description of an element: its own when given, else its command's string.
void TipOf(const NsRibbonTable::Element& element, wxString& tip, wxString& description)
{
    const char* text = NsRibbonTable::CommandString(element.id);
    // One of the two given is enough to set the command's string aside completely. The other then
    // stays empty rather than being filled from that string.
    if (element.tip != nullptr || element.description != nullptr) {
        tip = element.tip != nullptr ? element.tip : "";
        description = element.description != nullptr ? element.description : "";
    } else if (text != nullptr) {
        // The command's string holds the description first and the tip after the line break.
        const wxString string = NsWxText::FromUtf8(text);
        description = string.BeforeFirst('\n');
        tip = string.AfterFirst('\n');
    }
    // A command with a key names it in its tip.
    if (const std::string key = QKeys::KeyText(element.id); !key.empty()) {
        // Trim works in place, so trailing blanks go before the key is added: "Save " with Ctrl+S
        // becomes "Save (Ctrl+S)". Without a tip, the element's shown text takes its place, so the
        // key does not stand alone.
        if (tip.Trim().empty() && element.text != nullptr)
            tip = ShownText(NsWxText::FromUtf8(element.text));
        tip << " (" << key << ')';
    }
}

// The line break is put in only between two texts, so a tool tip has no blank line. Two empty
// texts give an empty string, which AddWindow takes as no tip at all.
wxString ToolTipText(const wxString& tip, const wxString& description)
{
    if (tip.empty())
        return description;
    if (description.empty())
        return tip;
    return tip + "\n" + description;
}

// For buttons without a small picture. A negative index is how the tables mark that there is none.
wxBitmap EmptySmall()
{
    return NsRibbonImages::Small(-1);
}

// A small flat button of the tab row: a picture and/or a text, hover highlight, a click handler.
class CTabRowButton : public wxControl {
public:
    CTabRowButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxString& text, const wxString& tip)
        : wxControl(parent, NsCommand::WindowIdFor(id), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
          m_bitmap(bitmap)
    {
        SetLabel(text);
        SetToolTip(tip);
        // OnPaint clears and draws the whole button, so no separate erasing is wanted.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CTabRowButton::OnPaint, this);
        Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { m_hover = true; Refresh(); });
        Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { m_hover = false; Refresh(); });
        // Acts on release, as buttons do. The handler is set after construction, so it is tested
        // before the call.
        Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
            if (IsEnabled() && m_onClick)
                m_onClick();
        });
        // Comes last because the best size depends on the label and the picture. Build later moves
        // these buttons but does not resize them.
        SetSize(DoGetBestSize());
    }

    void SetOnClick(std::function<void()> onClick) { m_onClick = std::move(onClick); }
    // The keyboard's way in. It does not test whether the button is enabled, because RunTarget has
    // done so.
    void Click()
    {
        if (m_onClick)
            m_onClick();
    }

protected:
    // A 16 pixel picture alone gives 6 + 16 = 22. A text 40 wide alone gives 6 + 40 + 8 = 54, and
    // both together 6 + 16 + 40 + 4 + 8 = 74. OnPaint's offsets have to fit within these sums.
    wxSize DoGetBestSize() const override
    {
        int width = 6;
        if (m_bitmap.IsOk())
            width += m_bitmap.GetWidth();
        if (!GetLabel().empty())
            width += GetTextExtent(GetLabel()).x + (m_bitmap.IsOk() ? 4 : 0) + 8;
        const int height = std::max(m_bitmap.IsOk() ? m_bitmap.GetHeight() + 4 : 0, GetCharHeight() + 4);
        return wxSize(width, height);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        // Takes the parent's colour, so the button blends into the tab row until the mouse is over
        // it.
        const wxColour background = GetParent()->GetBackgroundColour();
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        const wxSize size = GetClientSize();
        if (m_hover && IsEnabled()) {
            dc.SetPen(wxPen(wxColour(200, 160, 60)));
            dc.SetBrush(wxBrush(wxColour(255, 226, 140)));
            dc.DrawRoundedRectangle(0, 0, size.x, size.y, 3);
        }
        int x = 3;
        if (m_bitmap.IsOk()) {
            dc.DrawBitmap(IsEnabled() ? m_bitmap : m_bitmap.ConvertToDisabled(), x, (size.y - m_bitmap.GetHeight()) / 2,
                          true);
            x += m_bitmap.GetWidth() + 4;
        }
        if (!GetLabel().empty()) {
            dc.SetFont(GetFont());
            dc.SetTextForeground(IsEnabled() ? wxColour(30, 30, 30) : wxColour(150, 150, 150));
            const wxSize text = dc.GetTextExtent(GetLabel());
            dc.DrawText(GetLabel(), x + 2, (size.y - text.y) / 2);
        }
    }

    wxBitmap m_bitmap;
    bool m_hover = false;
    std::function<void()> m_onClick;
};

}  // namespace

// The state behind the layout: who carries which command, the windows of the tab row and the
// keyboard's targets. The pointers do not own their windows, which are children of the bar.
struct CRibbonLayout::Impl {
    Options options;
    // Indexed by the category's number. Entries stay null until Build has made their pages.
    wxRibbonPage* categories[static_cast<int>(NsRibbon::Category::Count)] = {};
    // One command can stand in several places, such as the application menu, the quick-access
    // toolbar and a panel, so an id has a list. Setters go through the whole list, while most
    // lookups use the one element Describe picks.
    std::map<int, std::vector<RibbonElementHandle>> elements;
    std::vector<wxWindow*> leftButtons;    // application button, then the quick-access toolbar
    std::vector<wxWindow*> rightButtons;   // Style, Help
    std::vector<wxRibbonButtonBar*> buttonBars;
    std::vector<wxRibbonPanel*> panels;
    CRibbonArtProvider* art = nullptr;   // owned by the bar
    // What the keyboard reaches, in the order the elements stand.
    std::vector<Target> tabRow;
    // One list per category. Keys are handed out within each list, so two categories can use the
    // same letter.
    std::vector<Target> categoryTargets[static_cast<int>(NsRibbon::Category::Count)];

    // Widens the panels whose content is narrower than their label; true when one changed.
    bool WidenPanelsToTheirLabels()
    {
        bool changed = false;
        for (wxRibbonPanel* panel : panels) {
            // Measured with the font the art provider draws panel labels in. Another font would
            // give the wrong width.
            wxClientDC dc(panel);
            if (wxRibbonArtProvider* art = panel->GetArtProvider())
                dc.SetFont(art->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT));
            // A label 90 wide over content 70 wide lacks 90 + 16 - 70 = 36 pixels, which are added
            // as an empty spacer. The content's width is known only once the button bars are
            // realized, so Build calls this after Realize.
            const int missing = dc.GetTextExtent(panel->GetLabel()).x + 16 - panel->GetSizer()->CalcMin().x;
            if (missing > 0) {
                panel->GetSizer()->Add(missing, 0);
                changed = true;
            }
        }
        return changed;
    }

    // The reference holds until the next Add for the same id, which may move the list. Callers
    // fill in the bar or the window at once.
    RibbonElementHandle& Add(const ElementInfo& info)
    {
        auto& list = elements[info.id];
        list.push_back(RibbonElementHandle{info});
        return list.back();
    }

    // Does the work common to all kinds. The text is already cleaned, so "E&xit" is kept as
    // "Exit", and the tip has the command's key in it.
    static ElementInfo InfoOf(const NsRibbonTable::Element& element, ElementKind kind)
    {
        ElementInfo info;
        info.id = element.id;
        info.kind = kind;
        info.text = ShownText(NsWxText::FromUtf8(element.text));
        info.smallImage = element.smallImage;
        info.largeImage = element.largeImage;
        TipOf(element, info.tip, info.description);
        return info;
    }

    const RibbonElementHandle* Describe(int id) const
    {
        const auto it = elements.find(id);
        if (it == elements.end() || it->second.empty())
            return nullptr;
        // An element in a panel is preferred, since it can be a check box or an edit box with a
        // state to ask for. Menu items and quick-access buttons only serve when nothing else
        // carries the id.
        for (const auto& handle : it->second) {
            if (handle.info.kind != ElementKind::MenuItem && handle.info.kind != ElementKind::QuickAccess)
                return &handle;
        }
        return &it->second.front();
    }
};

// ---- building ----

namespace {

// Lays out one panel's elements: buttons go into button bars, check boxes, boxes and groups stack in columns
// of three rows, separators stand between.
class PanelBuilder {
public:
    PanelBuilder(CRibbonLayout::Impl& impl, wxRibbonPanel* panel, bool justified, int category)
        : m_impl(impl), m_panel(panel), m_justified(justified), m_category(category)
    {
        // The panel owns the sizer from SetSizer on, so the builder has nothing to delete.
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
        m_panel->SetSizer(m_sizer);
    }

    void Add(const NsRibbonTable::Element& element)
    {
        switch (element.kind) {
        case Kind::Button:
            AddButton(element);
            break;
        case Kind::Separator:
            // Ends the open bar and column, so that what follows the line starts new ones to its
            // right rather than joining those before it.
            Close();
            m_sizer->Add(new wxStaticLine(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                         wxEXPAND | wxLEFT | wxRIGHT | wxTOP | wxBOTTOM, 3);
            break;
        case Kind::GroupBegin:
            // While a group is open, Place collects windows in this row. The row enters a column
            // only at GroupEnd and counts there as a single row.
            m_group = new wxBoxSizer(wxHORIZONTAL);
            break;
        case Kind::GroupEnd:
            // The rows of groups end together, so their boxes and buttons stand in one line whatever the
            // width of their labels.
            if (m_group != nullptr)
                AddRow(m_group, wxALIGN_RIGHT);
            m_group = nullptr;
            break;
        case Kind::DocTypes:
            // Ids follow the table's order: entry i gets the first id plus i.
            for (int i = 0; i < DocumentTypeCount; ++i)
                AddCheck(QCmd::ID_DOC_STRUCTURE_FIRST + i, NsWxText::FromUtf8(DocumentTypeTable[i].name));
            break;
        case Kind::TopicGroups:
            for (int i = 0; i < TopicGroupCount; ++i)
                AddCheck(QCmd::ID_TOPIC_GROUP_FIRST + i, NsWxText::FromUtf8(TopicGroupTable[i]));
            break;
        default:
            AddWindow(element);
            break;
        }
    }

    // Call once per panel, after its last element. Only panels in this list are widened to their
    // labels later.
    void Finish()
    {
        Close();
        m_impl.panels.push_back(m_panel);
    }

private:
    void AddButton(const NsRibbonTable::Element& element)
    {
        // A button ends the open column, as AddRow ends the open bar. Bars and columns thus follow
        // each other from left to right in the table's order, and neighbouring buttons share one
        // bar.
        CloseColumn();
        if (m_buttonBar == nullptr) {
            m_buttonBar = new wxRibbonButtonBar(m_panel, wxID_ANY);
            KeepLook(m_buttonBar);
            m_sizer->Add(m_buttonBar, 0, wxALIGN_CENTER_VERTICAL);
            m_impl.buttonBars.push_back(m_buttonBar);
        }
        ElementInfo info = CRibbonLayout::Impl::InfoOf(element, ElementKind::Button);
        const wxBitmap small = element.smallImage >= 0 ? NsRibbonImages::Small(element.smallImage) : EmptySmall();
        // The button gets a picture in both sizes. Where there is no large one, the small one is
        // scaled up to 32 by 32.
        const wxBitmap large = element.largeImage >= 0 ? NsRibbonImages::Large(element.largeImage)
                                                       : wxBitmap(small.ConvertToImage().Scale(32, 32));
        // Checked commands become toggle buttons, which can stay pressed. CheckCommand calls
        // ToggleButton for the same commands only.
        const wxRibbonButtonKind kind =
            NsRibbonTable::IsCheckedButton(element.id) ? wxRIBBON_BUTTON_TOGGLE : wxRIBBON_BUTTON_NORMAL;
        // A button without any picture is reported to the art provider by bar and text, which is
        // why Build sets the art before the panels are made.
        if (element.smallImage < 0 && element.largeImage < 0 && m_impl.art != nullptr)
            m_impl.art->SetTextOnly(m_buttonBar, info.text);
        m_buttonBar->AddButton(element.id, info.text, large, small, wxNullBitmap, wxNullBitmap, kind,
                               ToolTipText(info.tip, info.description));
        // Panels here are laid out by sizers and do not shrink, so a button with a large picture shows it,
        // as the ribbon does while it has room; the "large" mark keeps that in any case.
        if (element.large || element.largeImage >= 0)
            m_buttonBar->SetButtonMinSizeClass(element.id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        else
            m_buttonBar->SetButtonMaxSizeClass(element.id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
        RibbonElementHandle& handle = m_impl.Add(info);
        handle.buttonBar = m_buttonBar;
        // The button is no window of its own. Its target keeps the bar, which is asked for the
        // button's rectangle by id.
        AddTarget(ElementKind::Button, element.id, info.text).buttonBar = m_buttonBar;
    }

    void AddCheck(int id, const wxString& text)
    {
        // A stand-alone element with no text, made to let InfoOf look up the tip by the command
        // id. The real text is put in afterwards.
        NsRibbonTable::Element element{Kind::CheckBox, id, ""};
        ElementInfo info = CRibbonLayout::Impl::InfoOf(element, ElementKind::CheckBox);
        info.text = text;
        auto* box = new wxCheckBox(Parent(), NsCommand::WindowIdFor(id), text);
        box->SetToolTip(ToolTipText(info.tip, info.description));
        // The box is captured by pointer, which holds because the handler belongs to the box and
        // goes with it. The layout is not used, so its flag need not be tested.
        box->Bind(wxEVT_CHECKBOX, [box, id](wxCommandEvent& event) {
            NsCommand::SendCommand(box, id, false, event.IsChecked() ? 1 : 0);
        });
        Place(box);
        m_impl.Add(info).window = box;
        AddTarget(ElementKind::CheckBox, id, text).window = box;
        // A check box can also serve as the label of the box that follows it.
        m_lastLabel = text;
    }

    void AddWindow(const NsRibbonTable::Element& element)
    {
        wxWindow* window = nullptr;
        ElementKind kind = ElementKind::Label;
        switch (element.kind) {
        case Kind::CheckBox:
            AddCheck(element.id, NsWxText::FromUtf8(element.text));
            return;
        // A label has no command, so it gets neither a handle nor a target. Its text is remembered
        // as the name of the next box.
        case Kind::Label:
            Place(new wxStaticText(Parent(), wxID_ANY, NsWxText::FromUtf8(element.text)));
            m_lastLabel = NsWxText::FromUtf8(element.text);
            return;
        case Kind::Number: {
            auto* number = new CMFCRibbonBrmNumber(Parent(), element.id, element.width);
            // Limits that are both 0 mean a number box without spin buttons.
            if (element.spinMin != 0 || element.spinMax != 0)
                number->EnableSpinButtons(element.spinMin, element.spinMax);
            number->SetEditText(NsWxText::FromUtf8(element.initialText));
            number->SetTextLimit(element.textLimit);
            window = number;
            kind = ElementKind::Number;
            break;
        }
        case Kind::TextBox:
            window = new CMFCRibbonBrmEdit(Parent(), element.id, element.width);
            kind = ElementKind::TextBox;
            break;
        case Kind::Date:
            window = new CMFCRibbonBrmDateCtrl(Parent(), element.id, element.width, NsWxText::FromUtf8(element.text));
            kind = ElementKind::Date;
            break;
        default:
            return;
        }
        ElementInfo info = CRibbonLayout::Impl::InfoOf(element, kind);
        // These boxes show no caption, so GetElementInfo reports an empty text for them. Their
        // target still gets a name from the label before them.
        if (kind == ElementKind::Number || kind == ElementKind::TextBox)
            info.text.clear();
        const wxString tip = ToolTipText(info.tip, info.description);
        if (!tip.empty())
            window->SetToolTip(tip);
        Place(window);
        m_impl.Add(info).window = window;
        // A box goes by the label before it; a date field by its own.
        AddTarget(kind, element.id, kind == ElementKind::Date ? NsWxText::FromUtf8(element.text) : m_lastLabel)
            .window = window;
    }

    // The reference holds until the next target is added to the category, so callers set the bar
    // or window right away.
    Target& AddTarget(ElementKind kind, int id, const wxString& name)
    {
        Target target;
        target.kind = kind;
        target.id = id;
        // Labels end in a colon and blanks that line the boxes up; the name has neither.
        target.name = name;
        target.name.Trim().Trim(false);
        // Comes after trimming, or blanks behind the colon would hide it: "  Width:  " becomes
        // "Width:" and then "Width".
        if (target.name.EndsWith(":"))
            target.name.RemoveLast();
        target.category = m_category;
        auto& targets = m_impl.categoryTargets[m_category];
        targets.push_back(target);
        return targets.back();
    }

    // Windows of a group are created in the panel and laid out in the group's row.
    wxWindow* Parent() { return m_panel; }

    // Inside a group, the window waits in the group's row. Outside one, it becomes a row of its
    // own.
    void Place(wxWindow* window)
    {
        if (m_group != nullptr) {
            m_group->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
            return;
        }
        AddRow(window);
    }

    // A template because windows and the sizers of groups are both added, and wxSizer::Add has a
    // separate overload for each.
    template <class Item>
    void AddRow(Item* item, int align = 0)
    {
        CloseBar();
        // Three rows fill a column, so seven check boxes stand as 3, 3 and 1.
        if (m_column == nullptr || m_rows == 3) {
            m_column = new wxBoxSizer(wxVERTICAL);
            m_sizer->Add(m_column, 0, (m_justified ? wxALIGN_CENTER_VERTICAL : wxALIGN_TOP) | wxLEFT | wxRIGHT, 3);
            m_rows = 0;
        }
        m_column->Add(item, 0, wxTOP | wxBOTTOM | align, 2);
        ++m_rows;
    }

    void CloseBar() { m_buttonBar = nullptr; }
    void CloseColumn()
    {
        m_column = nullptr;
        m_rows = 0;
    }
    void Close()
    {
        CloseBar();
        CloseColumn();
    }

    CRibbonLayout::Impl& m_impl;
    wxRibbonPanel* m_panel;
    bool m_justified;
    int m_category;
    // The latest label or check box text, used to name the box after it.
    wxString m_lastLabel;
    wxBoxSizer* m_sizer = nullptr;
    // The bar that takes the next button. Null makes AddButton start a new one.
    wxRibbonButtonBar* m_buttonBar = nullptr;
    // The column that takes the next row. Null makes AddRow start a new one, and m_rows counts
    // what it already holds.
    wxBoxSizer* m_column = nullptr;
    int m_rows = 0;
    // Set between GroupBegin and GroupEnd, null otherwise.
    wxBoxSizer* m_group = nullptr;
};

}  // namespace

CRibbonLayout::CRibbonLayout() : m_impl(new Impl), m_alive(std::make_shared<bool>(true)) {}

CRibbonLayout::~CRibbonLayout()
{
    // A bar that outlives its layout stops asking it for anything.
    *m_alive = false;
    // The key tips hold a reference to this layout, so they have to go before the state it answers
    // from. The bar is not destroyed here, because it belongs to its parent window.
    m_keyTips.reset();
    delete m_impl;
}

wxRibbonBar* CRibbonLayout::Build(wxWindow* parent)
{
    return Build(parent, Options());
}

wxRibbonBar* CRibbonLayout::Build(wxWindow* parent, const Options& options)
{
    // Builds once. A further call returns the same bar and ignores its parent and options.
    if (m_bar != nullptr)
        return m_bar;
    Impl& impl = *m_impl;
    impl.options = options;

    // The bar's own id (AFX_IDW_RIBBON_BAR) lies above the window ids wx accepts; the bar takes a new one.
    m_bar = new wxRibbonBar(parent, NsCommand::WindowIdFor(QCmd::AFX_IDW_RIBBON_BAR), wxDefaultPosition, wxDefaultSize,
                            wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS | wxRIBBON_BAR_SHOW_TOGGLE_BUTTON);
    // Set before any panel is built, since AddButton reports text-only buttons to it and the page
    // colour below is read from it.
    impl.art = new CRibbonArtProvider;
    m_bar->SetArtProvider(impl.art);
    KeepLook(m_bar);
    // The ribbon's background, behind the tab row's buttons and the boxes in panels.
    m_bar->SetBackgroundColour(m_bar->GetArtProvider()->GetColour(wxRIBBON_ART_PAGE_BACKGROUND_COLOUR));

    // Application menu commands (the menu itself is built when the application button opens it).
    for (const auto& element : NsRibbonTable::ApplicationMenu()) {
        if (element.kind == Kind::Button)
            impl.Add(Impl::InfoOf(element, ElementKind::MenuItem));
    }
    {
        // Exit is not taken from the table but made by hand, here as in CreateApplicationMenu,
        // with the same text and picture.
        NsRibbonTable::Element exitElement{Kind::Button, QCmd::ID_APP_EXIT, "E&xit", 13, -1};
        impl.Add(Impl::InfoOf(exitElement, ElementKind::MenuItem));
    }

    // Categories, panels and elements.
    const auto& categories = NsRibbonTable::Categories(impl.options.topicGroupPanel);
    for (size_t c = 0; c < categories.size(); ++c) {
        const auto& category = categories[c];
        auto* page = new wxRibbonPage(m_bar, wxID_ANY, ShownText(category.label));
        KeepLook(page);
        // The table's position is used as the category's number from here on, in this array, in
        // the targets and in the casts to NsRibbon::Category. The table must therefore follow the
        // enum's order and hold no more than Count entries.
        impl.categories[c] = page;
        for (const auto& panelSpec : category.panels) {
            auto* panel = new wxRibbonPanel(page, wxID_ANY, NsWxText::FromUtf8(panelSpec.label),
                                            NsRibbonImages::Panel(panelSpec.icon), wxDefaultPosition, wxDefaultSize,
                                            wxRIBBON_PANEL_NO_AUTO_MINIMISE);
            KeepLook(panel);
            // Elements are added in the table's order, which is also the order in which the arrow
            // keys and Tab reach them.
            PanelBuilder builder(impl, panel, panelSpec.justified, static_cast<int>(c));
            for (const auto& element : panelSpec.elements)
                builder.Add(element);
            builder.Finish();
        }
    }

    // Tab row, left: the application button and the quick-access toolbar.
    auto* appButton = new CTabRowButton(m_bar, wxID_ANY, NsRibbonImages::AppButton(), wxString(),
                                        ToolTipText("Quillet Menu", "Open Quillet menu"));
    appButton->SetOnClick([this, alive = m_alive, appButton] {
        if (!*alive)
            return;
        // PopupMenu returns once the menu has closed, so the menu lives long enough and is then
        // deleted. Building it at each opening keeps the recent files current.
        std::unique_ptr<wxMenu> menu(CreateApplicationMenu());
        appButton->PopupMenu(menu.get(), wxPoint(0, appButton->GetSize().y));
    });
    impl.leftButtons.push_back(appButton);
    // Copies one entry into the tab row's list. An id of -1 marks a target without a command, and
    // an empty key is filled in by AssignKeys later.
    auto tabRowTarget = [&impl](ElementKind kind, int id, const wxString& name, const wxString& key, wxWindow* window) {
        Target target;
        target.kind = kind;
        target.id = id;
        target.name = name;
        target.keyTip = key;
        target.window = window;
        impl.tabRow.push_back(target);
    };
    // The application button goes by the key of the first menu of desktop programs.
    tabRowTarget(ElementKind::TabButton, -1, "Quillet Menu", "F", appButton);
    // Quick-access buttons go by their position: "1" for the first, "2" for the second and so on.
    int quickAccessKey = 1;
    for (int id : NsRibbonTable::QuickAccessCommands()) {
        const ElementInfo* menuInfo = nullptr;
        // The last handle wins, so text and picture come from a panel's button rather than the
        // menu item when the command has both, as the menu items were added first.
        for (const auto& handle : impl.elements[id])
            menuInfo = &handle.info;
        // A copy, because adding the new handle below may move the list that menuInfo points into.
        ElementInfo info = menuInfo != nullptr ? *menuInfo : ElementInfo();
        info.kind = ElementKind::QuickAccess;
        auto* button = new CTabRowButton(m_bar, id, NsRibbonImages::Small(info.smallImage), wxString(),
                                         ToolTipText(info.tip, info.description));
        // Uses nothing of the layout, so no flag is needed here. The button captured is the one
        // that owns the handler.
        button->SetOnClick([button, id] { NsCommand::SendCommand(button, id, false); });
        impl.leftButtons.push_back(button);
        impl.Add(info).window = button;
        tabRowTarget(ElementKind::QuickAccess, id, info.text, wxString::Format("%d", quickAccessKey++), button);
    }
    // Tabs are drawn by the art provider and have no window, so their targets carry the category's
    // number instead.
    for (size_t c = 0; c < categories.size(); ++c) {
        const wxString label = NsWxText::FromUtf8(categories[c].label);
        tabRowTarget(ElementKind::CategoryTab, -1, ShownText(label), NsRibbonKeyTips::KeyOf(label), nullptr);
        impl.tabRow.back().category = static_cast<int>(c);
    }

    // Tab row, right: the Style and Help buttons with their menus.
    auto* styleButton = new CTabRowButton(m_bar, wxID_ANY, wxNullBitmap, ShownText("Style\nT"),
                                          ToolTipText("Modify Visual Style", "Choose one of the themes"));
    styleButton->SetOnClick([styleButton] {
        std::unique_ptr<wxMenu> menu(CreateStyleMenu(wxGetTopLevelParent(styleButton)));
        styleButton->PopupMenu(menu.get(), wxPoint(0, styleButton->GetSize().y));
    });
    impl.rightButtons.push_back(styleButton);
    // The text after the line break names the key, here "T", while the button shows only "Style".
    tabRowTarget(ElementKind::TabButton, -1, ShownText("Style\nT"), NsRibbonKeyTips::KeyOf("Style\nT"), styleButton);
    auto* helpButton = new CTabRowButton(m_bar, QCmd::ID_HELP_BUTTON, NsRibbonImages::Panel(0), wxString(), "Help");
    helpButton->SetOnClick([helpButton] {
        std::unique_ptr<wxMenu> menu(CreateHelpMenu(wxGetTopLevelParent(helpButton)));
        helpButton->PopupMenu(menu.get(), wxPoint(0, helpButton->GetSize().y));
    });
    impl.rightButtons.push_back(helpButton);
    tabRowTarget(ElementKind::TabButton, QCmd::ID_HELP_BUTTON, "Help", NsRibbonKeyTips::KeyOf("\na"), helpButton);
    // Runs once the whole row is listed, so the keys fixed above are known before free ones are
    // given out.
    NsRibbonKeyTips::AssignKeys(impl.tabRow);
    for (auto& targets : impl.categoryTargets)
        NsRibbonKeyTips::AssignKeys(targets);
    {
        // Added by hand because the help button comes from no table. It makes the command known to
        // the lookups and lets the update handlers enable or disable the button.
        ElementInfo info;
        info.id = QCmd::ID_HELP_BUTTON;
        info.kind = ElementKind::TabButton;
        info.tip = "Help";
        info.smallImage = 0;
        impl.Add(info).window = helpButton;
    }

    // Room for them on the tab row and their places whenever the bar changes size.
    int left = 4;
    // Each button takes its width and a gap of 2: three buttons of 22 pixels need 4 + 3 * 24 = 76.
    for (wxWindow* button : impl.leftButtons)
        left += button->GetSize().x + 2;
    int right = 8 + m_bar->FromDIP(24);   // the bar's own minimise button stands at the far right
    for (wxWindow* button : impl.rightButtons)
        right += button->GetSize().x + 2;
    m_bar->SetTabCtrlMargins(left, right);
    auto place = [this, alive = m_alive, right] {
        if (!*alive)
            return;
        // The tab row ends where the pages begin.
        wxRibbonPage* first = m_bar->GetPageCount() > 0 ? m_bar->GetPage(0) : nullptr;
        // Before the first layout, the page still stands at 0, and 24 serves as the row's height
        // until a size event brings the real one.
        const int rowHeight = first != nullptr && first->GetPosition().y > 0 ? first->GetPosition().y : 24;
        int x = 3;
        for (wxWindow* button : m_impl->leftButtons) {
            const wxSize size = button->GetSize();
            button->Move(x, std::max(0, (rowHeight - size.y) / 2));
            x += size.x + 2;
        }
        // With a bar 800 wide, buttons of 54 and 22 and 24 pixels for the minimise button, right
        // is 8 + 24 + 56 + 24 = 112. The buttons start at 692 and end, with their gaps, at 772,
        // clear of the minimise button.
        x = m_bar->GetClientSize().x - right + 4;
        for (wxWindow* button : m_impl->rightButtons) {
            const wxSize size = button->GetSize();
            button->Move(x, std::max(0, (rowHeight - size.y) / 2));
            x += size.x + 2;
        }
    };
    m_bar->Bind(wxEVT_SIZE, [place](wxSizeEvent& event) {
        // Lets the bar's own size handling take place as well. Without it, the pages would not be
        // laid out.
        event.Skip();
        place();
    });

    // Buttons report their command to the frame; the ribbon's own events stop here.
    m_bar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this, alive = m_alive](wxRibbonButtonBarEvent& event) {
        if (!*alive)
            return;
        const int id = event.GetId();
        wxRibbonButtonBar* bar = event.GetBar();
        int checked = -1;
        // The frame is told the state being asked for, the opposite of the recorded one, or -1 for
        // a plain button. If the command is checked now, 0 is sent and the button is set back to
        // pressed until an update handler clears it.
        if (NsRibbonTable::IsCheckedButton(id) && bar != nullptr)
            checked = IsCommandChecked(id) ? 0 : 1;
        // A toggle button flips itself when clicked; its check mark is the frame's to set.
        if (checked >= 0)
            bar->ToggleButton(id, checked == 0);
        NsCommand::SendCommand(m_bar, id, false, checked);
    });
    // Element states follow the frame's update handlers while the program is idle.
    m_bar->Bind(wxEVT_IDLE, [this, alive = m_alive](wxIdleEvent& event) {
        // Idle events serve others too, so this one is passed on in any case.
        event.Skip();
        if (!*alive)
            return;
        wxWindow* frame = wxGetTopLevelParent(m_bar);
        // CanUpdate respects the update interval and mode set for the program, so the handlers are
        // not asked more often than wanted.
        if (frame != nullptr && wxUpdateUIEvent::CanUpdate(m_bar))
            UpdateCommandUI(frame->GetEventHandler());
    });

    m_bar->Realize();
    // Button bars know their sizes once realized; a panel is then made at least as wide as its label.
    if (impl.WidenPanelsToTheirLabels())
        m_bar->Realize();
    // The cast picks the overload that takes an index. A plain 0 could also be read as a null page
    // pointer.
    m_bar->SetActivePage(static_cast<size_t>(0));
    // Called once directly, so the buttons have their places without waiting for the next size
    // event.
    place();
    // Made at the end because its constructor asks this layout for the bar, which has to exist by
    // then.
    m_keyTips = std::make_unique<CRibbonKeyTips>(*this);
    NsRibbonAccessible::Describe(*this, m_alive);
    return m_bar;
}

// ---- categories ----

wxRibbonPage* CRibbonLayout::GetCategory(NsRibbon::Category category) const
{
    const int index = static_cast<int>(category);
    // Category::Count serves as "none" elsewhere, so it has to be turned away here along with
    // other numbers outside the array.
    if (index < 0 || index >= static_cast<int>(NsRibbon::Category::Count))
        return nullptr;
    return m_impl->categories[index];
}

// Returns Count when there is no bar or the active page is not one of the categories. Callers have
// to be ready for that value.
NsRibbon::Category CRibbonLayout::GetActiveCategory() const
{
    if (m_bar == nullptr)
        return NsRibbon::Category::Count;
    wxRibbonPage* active = m_bar->GetPage(m_bar->GetActivePage());
    for (int i = 0; i < static_cast<int>(NsRibbon::Category::Count); ++i) {
        if (m_impl->categories[i] == active)
            return static_cast<NsRibbon::Category>(i);
    }
    return NsRibbon::Category::Count;
}

void CRibbonLayout::SetActiveCategory(NsRibbon::Category category)
{
    wxRibbonPage* page = GetCategory(category);
    if (m_bar != nullptr && page != nullptr)
        m_bar->SetActivePage(page);
}

// ---- keyboard targets ----

std::vector<Target> CRibbonLayout::GetTabRowTargets() const
{
    // A copy, so the key tips can keep or clear their own list. The window pointers in it hold
    // only as long as the bar does.
    return m_impl->tabRow;
}

std::vector<Target> CRibbonLayout::GetCategoryTargets(NsRibbon::Category category) const
{
    const int index = static_cast<int>(category);
    if (index < 0 || index >= static_cast<int>(NsRibbon::Category::Count))
        return {};
    return m_impl->categoryTargets[index];
}

// An empty rectangle means that the target is not on screen now. The key tips rely on this to hide
// its label and to pass over it with the ring.
wxRect CRibbonLayout::GetTargetScreenRect(const Target& target) const
{
    if (m_bar == nullptr)
        return wxRect();
    if (target.kind == ElementKind::CategoryTab) {
        const wxRibbonPage* page = GetCategory(static_cast<NsRibbon::Category>(target.category));
        // The art provider knows where it last drew a tab, relative to the bar. Before a first
        // drawing there may be no rectangle yet.
        const wxRect rect = m_impl->art != nullptr ? m_impl->art->GetTabRect(page) : wxRect();
        if (rect.IsEmpty() || !m_bar->IsShownOnScreen())
            return wxRect();
        return wxRect(m_bar->ClientToScreen(rect.GetPosition()), rect.GetSize());
    }
    if (target.buttonBar != nullptr) {
        // Buttons on a page that does not show still have a rectangle within their bar, so the
        // bar's visibility is tested first.
        if (!target.buttonBar->IsShownOnScreen())
            return wxRect();
        const wxRect rect = target.buttonBar->GetItemRect(target.id);
        return wxRect(target.buttonBar->ClientToScreen(rect.GetPosition()), rect.GetSize());
    }
    if (target.window != nullptr && target.window->IsShownOnScreen())
        return target.window->GetScreenRect();
    return wxRect();
}

bool CRibbonLayout::IsTargetEnabled(const Target& target) const
{
    if (target.buttonBar != nullptr) {
        // The button has no window to ask, so the recorded state decides. A command without a
        // handle counts as enabled.
        const RibbonElementHandle* handle = m_impl->Describe(target.id);
        return handle == nullptr || handle->enabled;
    }
    if (target.window != nullptr)
        return target.window->IsEnabled();
    // Category tabs have neither a bar nor a window and can be opened at any time.
    return true;
}

bool CRibbonLayout::IsTargetChecked(const Target& target) const
{
    if (target.kind == ElementKind::CheckBox || (target.buttonBar != nullptr && NsRibbonTable::IsCheckedButton(target.id)))
        return IsCommandChecked(target.id);
    return false;
}

bool CRibbonLayout::RunTarget(const Target& target)
{
    // The state is tested again here, since it may have changed between the key press and the
    // deferred call.
    if (m_bar == nullptr || !IsTargetEnabled(target))
        return false;
    switch (target.kind) {
    case ElementKind::CategoryTab:
        SetActiveCategory(static_cast<NsRibbon::Category>(target.category));
        return true;
    case ElementKind::Button:
        if (target.buttonBar != nullptr) {
            // As a click on it: the bar's click handler sends the command.
            wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, target.id, target.buttonBar);
            click.SetEventObject(target.buttonBar);
            // The event climbs from the button bar to the ribbon bar, whose handler works out the
            // check state and sends the command. Mouse and keyboard thus take the same path.
            target.buttonBar->ProcessWindowEvent(click);
            return true;
        }
        return false;
    case ElementKind::CheckBox:
        if (auto* box = dynamic_cast<wxCheckBox*>(target.window)) {
            // SetValue sends no event in wxWidgets, so the box's own handler does not run and the
            // command has to be sent here.
            box->SetValue(!box->GetValue());
            NsCommand::SendCommand(box, target.id, false, box->GetValue() ? 1 : 0);
            return true;
        }
        return false;
    case ElementKind::Number:
    case ElementKind::TextBox:
        // These boxes have nothing to run. Their target just moves the keyboard into them.
        return FocusBox(target.id);
    case ElementKind::Date:
        if (auto* date = dynamic_cast<CMFCRibbonBrmDateCtrl*>(target.window)) {
            date->DropDownList();
            return true;
        }
        return false;
    case ElementKind::TabButton:
    case ElementKind::QuickAccess:
        if (auto* button = dynamic_cast<CTabRowButton*>(target.window)) {
            button->Click();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---- lookups ----

std::vector<int> CRibbonLayout::GetCommandIds() const
{
    std::vector<int> ids;
    for (const auto& entry : m_impl->elements) {
        // Build may leave an empty list behind when it looks up a quick-access id that nothing
        // carries, and such an id is left out. The map hands the ids over in ascending order.
        if (!entry.second.empty())
            ids.push_back(entry.first);
    }
    return ids;
}

bool CRibbonLayout::HasCommand(int id) const
{
    return m_impl->Describe(id) != nullptr;
}

// Leaves info untouched when the id is unknown.
bool CRibbonLayout::GetElementInfo(int id, ElementInfo& info) const
{
    const RibbonElementHandle* handle = m_impl->Describe(id);
    if (handle == nullptr)
        return false;
    info = handle->info;
    return true;
}

// The result says whether the command is known, not whether anything changed.
bool CRibbonLayout::EnableCommand(int id, bool enable)
{
    auto it = m_impl->elements.find(id);
    if (it == m_impl->elements.end())
        return false;
    for (auto& handle : it->second) {
        // Runs for each command during idle updates, so an unchanged state must not touch the
        // control and make it redraw.
        if (handle.enabled == enable)
            continue;
        handle.enabled = enable;
        if (handle.buttonBar != nullptr)
            handle.buttonBar->EnableButton(id, enable);
        else if (handle.window != nullptr)
            handle.window->Enable(enable);
    }
    return true;
}

// Like EnableCommand, returns true for a known command even when nothing changes. Menu items just
// keep the flag.
bool CRibbonLayout::CheckCommand(int id, bool check)
{
    auto it = m_impl->elements.find(id);
    if (it == m_impl->elements.end())
        return false;
    for (auto& handle : it->second) {
        handle.checked = check;
        if (handle.buttonBar != nullptr) {
            // A plain button cannot show a check, so only the recorded flag changes for it.
            if (NsRibbonTable::IsCheckedButton(id))
                handle.buttonBar->ToggleButton(id, check);
        } else if (auto* box = dynamic_cast<wxCheckBox*>(handle.window)) {
            // The value is set only when it differs, which spares needless redrawing at idle time.
            // It raises no click event, so no command is sent back to the frame.
            if (box->GetValue() != check)
                box->SetValue(check);
        }
    }
    return true;
}

bool CRibbonLayout::IsCommandEnabled(int id) const
{
    const RibbonElementHandle* handle = m_impl->Describe(id);
    return handle != nullptr && handle->enabled;
}

bool CRibbonLayout::IsCommandChecked(int id) const
{
    const RibbonElementHandle* handle = m_impl->Describe(id);
    if (handle == nullptr)
        return false;
    // The box itself is asked, because a click changes it before an update handler has had a
    // chance to change the recorded flag.
    if (auto* box = dynamic_cast<wxCheckBox*>(handle->window))
        return box->GetValue();
    return handle->checked;
}

bool CRibbonLayout::SetButtonImage(int id, int imageIndex)
{
    auto it = m_impl->elements.find(id);
    if (it == m_impl->elements.end())
        return false;
    bool found = false;
    for (auto& handle : it->second) {
        // Changes buttons in panels only. Quick-access buttons keep the picture they were built
        // with, and a command that has no panel button gives false.
        if (handle.buttonBar == nullptr)
            continue;
        handle.buttonBar->SetButtonIcon(id, NsRibbonImages::Large(imageIndex), NsRibbonImages::Small(imageIndex));
        handle.buttonBar->Refresh();
        handle.info.smallImage = imageIndex;
        handle.info.largeImage = imageIndex;
        found = true;
    }
    return found;
}

bool CRibbonLayout::SetButtonText(int id, const wxString& text)
{
    auto it = m_impl->elements.find(id);
    if (it == m_impl->elements.end())
        return false;
    bool found = false;
    for (auto& handle : it->second) {
        // Update handlers can send the same text at each idle pass. Leaving out equal texts keeps
        // that from laying out the whole ribbon again and again.
        if (handle.buttonBar == nullptr || handle.info.text == text)
            continue;
        handle.buttonBar->SetButtonText(id, text);
        handle.info.text = text;
        found = true;
    }
    // A new text changes the button's width, so the bar is laid out anew, once for all the buttons
    // changed above.
    if (found && m_bar != nullptr) {
        m_bar->Realize();
        m_bar->Refresh();
    }
    // True for a known command as well when its text was already right or it has no button, so
    // false means an unknown id.
    return found || m_impl->Describe(id) != nullptr;
}

// The cast gives null for another kind of control, so the methods below can ask for a number box
// first and an edit box next without knowing what the id stands for.
CMFCRibbonBrmNumber* CRibbonLayout::FindNumber(int id) const
{
    const RibbonElementHandle* handle = m_impl->Describe(id);
    return handle != nullptr ? dynamic_cast<CMFCRibbonBrmNumber*>(handle->window) : nullptr;
}

CMFCRibbonBrmEdit* CRibbonLayout::FindEdit(int id) const
{
    const RibbonElementHandle* handle = m_impl->Describe(id);
    return handle != nullptr ? dynamic_cast<CMFCRibbonBrmEdit*>(handle->window) : nullptr;
}

// Takes the first window in the list, whatever its kind. Unlike Describe it may return a
// quick-access button, and a panel button gives null because it has no window.
wxWindow* CRibbonLayout::FindElementWindow(int id) const
{
    const auto it = m_impl->elements.find(id);
    if (it == m_impl->elements.end())
        return nullptr;
    for (const auto& handle : it->second) {
        if (handle.window != nullptr)
            return handle.window;
    }
    return nullptr;
}

CMFCRibbonBrmDateCtrl* CRibbonLayout::FindDate(int id) const
{
    const RibbonElementHandle* handle = m_impl->Describe(id);
    return handle != nullptr ? dynamic_cast<CMFCRibbonBrmDateCtrl*>(handle->window) : nullptr;
}

// Leaves text untouched and returns false when the id belongs to neither kind of box.
bool CRibbonLayout::GetEditText(int id, wxString& text) const
{
    if (const auto* number = FindNumber(id)) {
        text = number->GetEditText();
        return true;
    }
    if (const auto* edit = FindEdit(id)) {
        text = edit->GetEditText();
        return true;
    }
    return false;
}

bool CRibbonLayout::SetEditText(int id, const wxString& text)
{
    if (auto* number = FindNumber(id)) {
        number->SetEditText(text);
        return true;
    }
    if (auto* edit = FindEdit(id)) {
        edit->SetEditText(text);
        return true;
    }
    return false;
}

bool CRibbonLayout::FocusBox(int id)
{
    if (auto* number = FindNumber(id)) {
        number->FocusEdit();
        return true;
    }
    if (auto* edit = FindEdit(id)) {
        edit->FocusEdit();
        return true;
    }
    return false;
}

int CRibbonLayout::GetFocusedCommandId() const
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr || m_bar == nullptr)
        return -1;
    // The focus lies on the inner edit control of a box, so that type is looked for and not the
    // box around it.
    const auto* edit = dynamic_cast<const CMFCRibbonBrmRichEditCtrl2*>(focus);
    if (edit == nullptr)
        return -1;
    // Walks up the parents to make sure the edit control stands in this ribbon. The same type of
    // control elsewhere gives -1.
    for (const wxWindow* window = edit; window != nullptr; window = window->GetParent()) {
        if (window == m_bar)
            return edit->GetCommandId();
    }
    return -1;
}

void CRibbonLayout::UpdateCommandUI(wxEvtHandler* handler)
{
    if (handler == nullptr)
        return;
    // GetCommandIds returns a separate list, so the loop does not depend on the map while the
    // handlers run.
    for (const int id : GetCommandIds()) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(m_bar);
        handler->ProcessEvent(event);
        // The GetSet methods tell whether a handler answered at all. What it left open keeps its
        // state, so a command without a handler is not switched off here.
        if (event.GetSetEnabled())
            EnableCommand(id, event.GetEnabled());
        if (event.GetSetChecked())
            CheckCommand(id, event.GetChecked());
        if (event.GetSetText())
            SetButtonText(id, event.GetText());
    }
}

// ---- menus ----

CCommandMenu* CRibbonLayout::CreateApplicationMenu() const
{
    // The caller owns the returned menu. Before Build there is no frame, and the menu is then
    // given a null handler.
    wxWindow* frame = m_bar != nullptr ? wxGetTopLevelParent(m_bar) : nullptr;
    auto* menu = new CCommandMenu(frame != nullptr ? frame->GetEventHandler() : nullptr);
    for (const auto& element : NsRibbonTable::ApplicationMenu()) {
        if (element.kind == Kind::Separator) {
            menu->AppendSeparator();
            continue;
        }
        // Used for its description only. The item's text goes in as the table has it, with its
        // ampersand, so that the menu has its mnemonic.
        const ElementInfo info = Impl::InfoOf(element, ElementKind::MenuItem);
        menu->AppendCommand(element.id, NsWxText::FromUtf8(element.text), info.description, wxITEM_NORMAL,
                            NsRibbonImages::Small(element.smallImage));
    }
    menu->AppendSeparator();
    // The recent files carry the list's own command ids (base id + position), which may lie above the menu
    // ids wx accepts; the menu turns them back into those commands.
    CCommandMenu* recent = menu->AppendCommandSubMenu("Recent Documents");
    const wxFileHistory* files = m_impl->options.recentFiles;
    if (files != nullptr && files->GetCount() > 0) {
        for (size_t i = 0; i < files->GetCount(); ++i) {
            // A name that is no UTF-8 is shown as every other window shows it; the list keeps its bytes.
            const wxString shown = NsWxText::FromWide(NsWxText::ToWide(files->GetHistoryFile(i)));
            wxString label = shown;
            // Ampersands in a file name are doubled, or the menu would take them for mnemonics.
            // The first file "R&D.txt" gets the label "&1 R&&D.txt", while the description keeps
            // the plain name.
            label.Replace("&", "&&");
            recent->AppendCommand(files->GetBaseId() + static_cast<int>(i),
                                  wxString::Format("&%d %s", static_cast<int>(i + 1), label), shown);
        }
    } else {
        recent->AppendInactive("(empty)");
    }
    menu->AppendSeparator();
    menu->AppendCommand(QCmd::ID_APP_EXIT, "E&xit", "Close Quillet", wxITEM_NORMAL, NsRibbonImages::Small(13));
    return menu;
}

// The caller owns the menu. The four items stand together without a separator, so they form one
// radio group, and a separator between them would split it.
CCommandMenu* CRibbonLayout::CreateStyleMenu(wxEvtHandler* stateSource)
{
    auto* menu = new CCommandMenu(stateSource);
    menu->AppendCommand(QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE, "&Blue style", wxString(), wxITEM_RADIO);
    menu->AppendCommand(QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK, "B&lack style", wxString(), wxITEM_RADIO);
    menu->AppendCommand(QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER, "&Silver style", wxString(), wxITEM_RADIO);
    menu->AppendCommand(QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA, "&Aqua style", wxString(), wxITEM_RADIO);
    return menu;
}

// The caller owns this menu too. Build makes a new one each time the help button is clicked and
// deletes it after it closes.
CCommandMenu* CRibbonLayout::CreateHelpMenu(wxEvtHandler* stateSource)
{
    auto* menu = new CCommandMenu(stateSource);
    menu->AppendCommand(QCmd::ID_HELP, "&Help");
    menu->AppendSeparator();
    menu->AppendCommand(QCmd::ID_HOME_PAGE, "Learn more about &Corvane...");
    menu->AppendSeparator();
    menu->AppendCommand(QCmd::ID_APP_ABOUT, "&About...");
    return menu;
}
