#include "views/view_summary.h"

#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/filefn.h>
#include <wx/webview.h>

#include "documents/page_header.h"
#include "documents/summary_layout.h"
#include "foundation/errors.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "model/named_entity_types.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/window_message.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "views/page_bridge.h"
#include "views/view_site.h"

namespace {

const char kSourceFile[] = "ViewSummary";

// The highlight colours of concepts (background) and of the one-colour entity variant.
const wchar_t kConceptBackground[] = L"#1cccff";
const wchar_t kEntityOneColourBackground[] = L"#1c77ff";

// The editing commands that reach the page.
const int kEditCommands[] = {QCmd::ID_EDIT_SELECT_ALL, QCmd::ID_EDIT_COPY, QCmd::ID_EDIT_CUT,
                             QCmd::ID_EDIT_PASTE,      QCmd::ID_EDIT_REDO, QCmd::ID_EDIT_UNDO};

int ReadStoredLayout(IViewSite* site)
{
    CRegistryProfile* profile = site != nullptr ? site->GetProfile() : nullptr;
    return profile != nullptr ? profile->GetProfileInt("Settings", "Layout", NsSummaryLayout::kDefaultLayout)
                              : NsSummaryLayout::kDefaultLayout;
}

}  // namespace

CViewSummary::CViewSummary(CChildFrame* frame, CDocSummary* doc, IViewSite* site)
    : CDocumentView(frame, site, "CViewSummary::OnInitialUpdate", kSourceFile),
      m_doc(doc),
      m_currentLayout(ReadStoredLayout(site))
{
    if (m_doc != nullptr)
        m_doc->SetView(this);
    for (int id : kEditCommands) {
        Bind(wxEVT_MENU, &CViewSummary::OnEditCommand, this, id);
        Bind(wxEVT_UPDATE_UI, &CViewSummary::OnUpdateEditCommand, this, id);
    }
    Bind(wxEVT_MENU, &CViewSummary::OnLayoutCommandEvent, this, QCmd::ID_LAYOUT_OCTOPUS_GARDEN,
         QCmd::ID_LAYOUT_USER_DEFINED);
    // The context menu's Select All.
    Bind(wxEVT_MENU, &CViewSummary::OnSelectAll, this, QCmd::ID_SUMMARY_SELECT_ALL);
    Bind(wxEVT_UPDATE_UI, &CViewSummary::OnUpdateEditCommand, this, QCmd::ID_SUMMARY_SELECT_ALL);
    Bind(wxEVT_UPDATE_UI, &CViewSummary::OnUpdateLayoutCommand, this, QCmd::ID_LAYOUT_OCTOPUS_GARDEN,
         QCmd::ID_LAYOUT_USER_DEFINED);
}

CViewSummary::~CViewSummary()
{
    // Nothing of the page reaches this view from now on, while it is still a summary view.
    BeginClose();
    if (m_doc != nullptr && m_doc->GetView() == this)
        m_doc->SetView(nullptr);
}

void CViewSummary::OnInitialUpdate()
{
    LoadTemplate(m_currentLayout, false);
}

void CViewSummary::LoadTemplate(int layout, bool saveText)
{
    if (!m_page)
        return;
    if (saveText && m_doc != nullptr) {
        std::wstring text;
        if (GetSummaryContent(text))
            m_doc->SetSummaryText(text);
    }
    m_filled = false;
    if (layout == NsSummaryLayout::kUserDefined) {
        const std::wstring path = NsSummaryLayout::GetUserTemplatePath();
        if (wxFileExists(wxString(path)) && m_page->LoadUserTemplate(path)) {
            m_currentLayout = layout;
            return;
        }
        NsGlobal::GetNotices().Alert(NsSummaryLayout::kUserTemplateLoadErrorText, NsNotice::AlertError, 1);
        layout = NsSummaryLayout::kDefaultLayout;
    }
    m_currentLayout = layout;
    if (!m_page->LoadTemplate(CPageBridge::SummaryTemplate))
        NsGlobal::Assert(false, __LINE__, "CViewSummary::LoadTemplate", kSourceFile);
}

void CViewSummary::OnPageEvent(const PageEvent& event)
{
    if (IsClosing())
        return;
    switch (event.kind) {
    case PageEvent::Ready:
        OnDocumentCompleteInner();
        break;
    case PageEvent::Edit:
        // The page reports changes inside the summary section only; Esc is no change.
        if (m_doc != nullptr && !(event.text == L"keypress" && event.number == 27))
            m_doc->SetSummaryChanged();
        // The texts the highlights were found in are the page's no longer.
        m_layout.InvalidateTexts();
        break;
    case PageEvent::Content:
        OnContentReported(event);
        break;
    case PageEvent::Stale:
        // Highlights went out for texts the page had changed meanwhile: every word is drawn again.
        m_layout.InvalidateTexts();
        ForgetDrawn();
        HighlightWords();
        break;
    case PageEvent::Click:
        // The page never follows a link; the header link opens the source outside the program.
        if (event.text == NsPageHeader::LinkId && m_doc != nullptr)
            CPageBridge::OpenSource(m_doc->GetSourcePath());
        break;
    case PageEvent::Drop:
        OnDrop(event.number, event.data);
        break;
    case PageEvent::EditKey:
        // The page's undo and redo keys are the Undo and Redo commands.
        if (event.text == L"undo" || event.text == L"redo")
            OnUndoRedo(event.text == L"redo");
        break;
    case PageEvent::Wheel:        // the zoom, for every view
    case PageEvent::ContextMenu:  // the context menu, for every view
    case PageEvent::HelpKey:      // handled for every view
        break;
    }
}

void CViewSummary::OnContentReported(const PageEvent& event)
{
    // Only a report about the text the program last put into this page: one about text a fill has replaced
    // since (or of an earlier page) would bring back what the fill took away.
    if (m_doc == nullptr || !m_page || event.serial != m_page->GetPageSerial() ||
        static_cast<unsigned>(event.number) != m_layout.GetSummaryFills())
        return;
    m_doc->SetSummaryText(event.text);
    m_layout.InvalidateTexts();
}

bool CViewSummary::IsCurrentTab() const
{
    const wxWindow* page = this;
    for (const wxWindow* parent = GetParent(); parent != nullptr; page = parent, parent = parent->GetParent()) {
        if (const auto* book = dynamic_cast<const wxAuiNotebook*>(parent))
            return book->GetSelection() != wxNOT_FOUND &&
                   book->GetPage(static_cast<size_t>(book->GetSelection())) == page;
    }
    return true;
}

void CViewSummary::OnDrop(int kind, const std::wstring& data)
{
    // An address (a file among them) or plain text goes the way a drop on the main window goes.
    if (m_site != nullptr)
        m_site->HandOverDrop(kind == 1 ? "text/uri-list" : "text/plain", NsGlobal::ToStdString(data));
}

void CViewSummary::OnDocumentCompleteInner()
{
    // The summary page's menu goes to the main frame, which offers its commands to this window first.
    OnPageCompleted(NsContextMenu::kSummaryMenu);
    m_layout.Assign(m_page);
    if (m_layout.IsValid()) {
        WriteLayoutToProfile(m_currentLayout);
        ApplyColorScheme(m_currentLayout);
    } else if (m_currentLayout == NsSummaryLayout::kUserDefined) {
        // A user template without the sections the summary needs: the built-in page shows the summary.
        LoadTemplate(NsSummaryLayout::kDefaultLayout, false);
        NsGlobal::GetNotices().Alert(NsSummaryLayout::kUserTemplateInvalidText, NsNotice::AlertError, 1);
        return;
    }
    OnUpdate(NsViewHint::FullFill);
    m_filled = true;
    // A page filled again behind another tab (after the page process ended) leaves the current tab current.
    // One filled while another window of the program holds the input (a request's progress window, a
    // question), which disables this one, leaves the keyboard there: taking it would also bring the main
    // window over that window.
    if (IsCurrentTab() && IsEnabled())
        m_layout.FocusSummary();
}

void CViewSummary::ApplyColorScheme(int layout)
{
    const NsSummaryLayout::ColorScheme& scheme = NsSummaryLayout::SchemeOfLayout(layout);
    m_layout.SetSkin(scheme.link, scheme.concepts, scheme.summary, scheme.namedEntities);
}

void CViewSummary::WriteLayoutToProfile(int layout)
{
    if (CRegistryProfile* profile = m_site != nullptr ? m_site->GetProfile() : nullptr)
        profile->WriteProfileInt("Settings", "Layout", layout);
}

bool CViewSummary::GetSummaryContent(std::wstring& text)
{
    if (!m_page || !m_page->IsReady() || !m_layout.IsAssigned() ||
        !m_layout.GetDocument().GetElementById(CHTMLLayout::SummaryId).IsValid())
        return false;
    text = m_layout.GetSummaryContent();
    return true;
}

void CViewSummary::OnUpdate(int hint)
{
    if (m_doc == nullptr || !m_layout.IsAssigned())
        return;
    switch (hint) {
    case NsViewHint::FullFill:
        m_layout.SetLinkText(m_doc->GetTextHeader());
        m_layout.SetConceptsText(m_doc->GetConceptsString(), false);
        m_layout.SetNamedEntitiesText(m_doc->GetNamedEntitiesString(), false);
        m_layout.SetTopicsText(m_doc->GetTopicsString(), false);
        m_layout.SetSummaryText(m_doc->GetSummaryText());
        // The user cannot undo into the text of an earlier fill.
        m_layout.DiscardUndo();
        break;
    case NsViewHint::ConceptsRow:
        m_layout.SetConceptsText(m_doc->GetConceptsString(), true);
        break;
    case NsViewHint::NamedEntitiesRow:
        m_layout.SetNamedEntitiesText(m_doc->GetNamedEntitiesString(), true);
        break;
    default:
        NsGlobal::Assert(false, __LINE__, "CViewSummary::OnUpdate", kSourceFile);
        break;
    }
    // Rows filled anew: every word is drawn again.
    ForgetDrawn();
    HighlightWords();
}

std::vector<CViewSummary::DrawnWord> CViewSummary::WantedWords()
{
    std::vector<DrawnWord> wanted;
    for (const std::wstring& word : m_doc->GetHighlightWords())
        wanted.push_back({word, kConceptBackground, L"", false});
    for (const auto& [word, type] : m_doc->GetHighlightNEWordsExt())
        wanted.push_back({word, L"transparent", NamedEntityHelper::GetTypeColor(type), true});
    return wanted;
}

void CViewSummary::ForgetDrawn()
{
    m_drawn.clear();
    m_drawnSerial = 0;
}

void CViewSummary::HighlightWords()
{
    if (m_doc == nullptr || !m_layout.IsAssigned() || m_doc->GetSummary() == nullptr || !m_page)
        return;
    const std::vector<DrawnWord> wanted = WantedWords();
    if (m_drawnSerial != m_page->GetPageSerial()) {
        // Another page, or the page's highlights were taken away: all of them are drawn.
        m_layout.ClearSelection();
        m_drawn.clear();
        m_drawnSerial = m_page->GetPageSerial();
    }
    // A check change costs what it changes: the highlights of words no longer checked go, and only newly
    // checked words are looked for and drawn. What several changes post goes to the page in one script.
    const auto has = [](const std::vector<DrawnWord>& list, const DrawnWord& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    std::vector<DrawnWord> kept;
    for (const DrawnWord& drawn : m_drawn) {
        if (has(wanted, drawn))
            kept.push_back(drawn);
        else
            m_layout.RemoveWordHighlight(drawn.word, drawn.background, drawn.textColor);
    }
    for (const DrawnWord& word : wanted) {
        if (has(kept, word))
            continue;
        m_layout.HighlightWordInSections(word.word, word.background, word.textColor, word.matchCase);
        kept.push_back(word);
    }
    m_drawn.swap(kept);
}

void CViewSummary::ClearHighlight()
{
    ForgetDrawn();
    if (m_layout.IsAssigned())
        m_layout.ClearSelection();
}

void CViewSummary::LockEditing()
{
    if (m_locked || !m_page || !m_page->IsReady() || !m_layout.IsAssigned())
        return;
    m_lockedEditable = m_layout.SaveEditable({CHTMLLayout::SummaryId, CHTMLLayout::NamedEntitiesId});
    m_lockedPage = m_page->GetPageSerial();
    m_locked = true;
    // A section without an editability of its own takes the page's, which is read-only: it is left so.
    for (const auto& [id, value] : m_lockedEditable) {
        if (value)
            m_layout.ContentEditable(id, L"false");
    }
}

void CViewSummary::RestoreEditing()
{
    if (!m_locked)
        return;
    m_locked = false;
    if (m_page && m_page->GetPageSerial() == m_lockedPage)
        m_layout.RestoreEditable(m_lockedEditable);
    m_lockedEditable.clear();
}

void CViewSummary::HighlightNEWords()
{
    if (m_doc == nullptr || !m_layout.IsAssigned() || m_doc->GetSummary() == nullptr)
        return;
    ForgetDrawn();
    m_layout.ClearSelection();
    for (const std::wstring& word : m_doc->GetHighlightNEWords())
        m_layout.HighlightWordInSections(word, kEntityOneColourBackground, L"", false);
}

void CViewSummary::OnActivateView(bool activate)
{
    NsGlobal::Assert(!IsClosing(), __LINE__, "CViewSummary::OnActivateView", kSourceFile);
    if (activate && IsPageFilled())
        ApplyZoom();
}

void CViewSummary::OnLayoutCommandEvent(wxCommandEvent& event)
{
    OnLayoutCommand(event.GetId());
}

void CViewSummary::OnLayoutCommand(int command)
{
    switch (NsSummaryLayout::DecideLayoutChange(m_currentLayout, command)) {
    case NsSummaryLayout::LayoutChange::None:
        return;
    case NsSummaryLayout::LayoutChange::Repaint:
        m_currentLayout = command;
        ApplyColorScheme(command);
        WriteLayoutToProfile(command);
        return;
    case NsSummaryLayout::LayoutChange::LoadTemplate:
        break;
    }
    if (command == NsSummaryLayout::kUserDefined) {
        const wxString path(NsSummaryLayout::GetUserTemplatePath());
        INotices& notices = NsGlobal::GetNotices();
        if (!wxFileExists(path)) {
            notices.MessageBox(wxString::Format(wxString(NsSummaryLayout::kUserTemplateMissingText), path).ToStdWstring(),
                               NsNotice::MB_OK | NsNotice::MB_ICONINFORMATION);
            return;
        }
        if (notices.MessageBox(wxString::Format(wxString(NsSummaryLayout::kUserTemplateApplyText), path).ToStdWstring(),
                               NsNotice::MB_YESNO | NsNotice::MB_ICONINFORMATION) != NsNotice::IDYES)
            return;
    }
    LoadTemplate(command, true);
}

void CViewSummary::OnUpdateLayoutCommand(wxUpdateUIEvent& event)
{
    event.Check(event.GetId() == m_currentLayout);
}

void CViewSummary::OnEditCommand(wxCommandEvent& event)
{
    if (!m_page)
        return;
    switch (event.GetId()) {
    case QCmd::ID_EDIT_COPY:
        m_page->Copy();
        break;
    case QCmd::ID_EDIT_CUT:
        m_page->Cut();
        break;
    case QCmd::ID_EDIT_PASTE:
        m_page->Paste();
        break;
    case QCmd::ID_EDIT_SELECT_ALL:
        m_page->SelectAll();
        break;
    case QCmd::ID_EDIT_UNDO:
    case QCmd::ID_EDIT_REDO:
        OnUndoRedo(event.GetId() == QCmd::ID_EDIT_REDO);
        break;
    default:
        event.Skip();
        break;
    }
}

void CViewSummary::OnUndoRedo(bool redo)
{
    if (!m_page)
        return;
    if (redo)
        m_page->Redo();
    else
        m_page->Undo();
    // Whatever was undone or redone, the summary counts as edited.
    if (m_doc != nullptr)
        m_doc->SetSummaryChanged();
}

void CViewSummary::OnSelectAll(wxCommandEvent&)
{
    if (m_page)
        m_page->SelectAll();
}

void CViewSummary::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    event.Enable(m_page && m_page->IsReady());
}
