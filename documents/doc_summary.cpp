/*
 * Keeps a summary, its edited text, its modified state and its link to a history entry in step. A
 * new summary starts as modified; edits and changed lists pass through SetModifiedFlag, which
 * retitles the window and tells the site, and SaveToHistory clears the flag once the site has
 * stored the text. Closing and rearranging put their question to the user through AskAndStore.
 * Highlight words are filled on demand and dropped by clearing a validity flag before the view
 * redraws. While a page is loaded it holds the newest text, so saving and exporting read it
 * through the view.
 */
#include "documents/doc_summary.h"

#include "documents/history_file.h"
#include "documents/ole_date.h"
#include "documents/page_header.h"
#include "foundation/errors.h"
#include "foundation/notices.h"
#include "model/summary.h"

namespace {

const char kSourceFile[] = "DocSummary";

const wchar_t kSaveQuestion[] = L"Save %1 to History?";
const wchar_t kOverwriteQuestion[] = L"You made changes to the summary saved in History.\nOverwrite %1?";

// Replaces one mark and does not search the inserted value again, so a source name that itself
// contains "%1" appears unchanged in the question.
std::wstring ReplaceFirst(std::wstring text, const std::wstring& mark, const std::wstring& value)
{
    const std::size_t at = text.find(mark);
    if (at != std::wstring::npos)
        text.replace(at, mark.size(), value);
    return text;
}

}  // namespace

CDocSummary::CDocSummary(ISummaryDocumentSite* site) : m_site(site) {}

CDocSummary::~CDocSummary() = default;

// The caller passes its own name so that the report points to the public method that was called
// without a summary.
bool CDocSummary::CheckSummary(const char* func) const
{
    NsGlobal::Assert(m_summary != nullptr, __LINE__, func, kSourceFile);
    return m_summary != nullptr;
}

void CDocSummary::AttachSummary(std::unique_ptr<CSummary> summary)
{
    if (!summary)
        return;
    NsGlobal::Assert(m_summary == nullptr, __LINE__, "CDocSummary::AttachSummary", kSourceFile);
    m_summary = std::move(summary);
    // Words cached from a summary attached earlier must not be highlighted in the new one.
    m_conceptWordsValid = false;
    m_neWordsValid = false;
    m_summaryText = m_summary->GetSummaryText();
    // Comes after the summary is in place: without one, SetModifiedFlag stores the flag but
    // neither retitles nor tells the site.
    SetModifiedFlag(true);
}

void CDocSummary::OnCloseDocument()
{
    m_summary.reset();
}

std::wstring CDocSummary::GetSourcePath() const
{
    return m_summary ? m_summary->GetSourcePath() : std::wstring();
}

std::wstring CDocSummary::GetConceptsString() const
{
    return m_summary ? m_summary->GetConceptsString() : std::wstring();
}

std::wstring CDocSummary::GetNamedEntitiesString() const
{
    return m_summary ? m_summary->GetNamedEntitiesString() : std::wstring();
}

std::wstring CDocSummary::GetTopicsString() const
{
    return m_summary ? m_summary->GetTopicsString() : std::wstring();
}

std::wstring CDocSummary::GetSummaryTitle() const
{
    if (!m_summary)
        return std::wstring();
    std::wstring name = m_summary->GetNameSource();
    // Only web addresses are decoded, so "a%20b" becomes "a b"; a file name may contain a real
    // percent sign and is shown as it is.
    if (m_summary->GetTypeSource() == SOURCE_URL)
        name = NsPageHeader::UrlUnescape(name);
    return L"Summary of \"" + name + L"\"";
}

std::wstring CDocSummary::GetTextHeader() const
{
    if (!m_summary)
        return std::wstring();
    std::wstring html;
    const bool known = NsPageHeader::ComposeSummaryHeader(m_summary->GetTypeSource(), m_summary->GetNameSource(),
                                                          m_summary->GetSourcePath(), m_summary->GetStatistic(), html);
    NsGlobal::Assert(known, __LINE__, "CDocSummary::GetTextHeader", kSourceFile);
    return html;
}

void CDocSummary::UpdateTitle()
{
    if (m_summary)
        SetTitle(GetSummaryTitle() + (IsModified() ? L"*" : L""));
}

bool CDocSummary::IsModified() const
{
    if (!m_summary)
        return false;
    // A summary outside the history counts as unsaved whatever the flag says, so its title carries
    // the star even with the flag clear.
    if (!m_summary->IsInHistory())
        return true;
    return m_modified;
}

void CDocSummary::SetModifiedFlag(bool modified)
{
    // Setting the same value again does nothing, not even a retitle. Code that needs the title and
    // the site refreshed on an already modified document clears m_modified directly first, as
    // RefreshSummary and SetCountShown do.
    if (modified == m_modified)
        return;
    m_modified = modified;
    if (!modified)
        m_edited = false;
    if (!m_summary)
        return;
    UpdateTitle();
    if (!m_closing && m_site != nullptr)
        m_site->OnSummaryModified();
}

void CDocSummary::SetSummaryChanged()
{
    // Only the first edit does any work; later ones return here until a save or a refresh clears
    // m_edited.
    if (m_edited)
        return;
    m_edited = true;
    SetModifiedFlag(true);
}

std::wstring CDocSummary::CurrentText() const
{
    // Starts from the stored text because the view leaves it untouched when it cannot read the
    // page.
    std::wstring text = m_summaryText;
    if (m_view != nullptr)
        m_view->GetSummaryContent(text);
    return text;
}

void CDocSummary::TakeViewText()
{
    if (m_view != nullptr)
        m_view->GetSummaryContent(m_summaryText);
}

bool CDocSummary::SaveToHistory()
{
    if (!m_modified)
        return true;
    if (!CheckSummary("CDocSummary::SaveToHistory") || m_site == nullptr)
        return false;
    // The page is read once, so the stored record and m_summaryText receive the same text.
    const std::wstring text = CurrentText();
    if (m_entry != nullptr) {
        // Stored again: a fresh entry with the old one's ident, name and title overwrites it.
        CHistoryFile fresh(m_entry->GetIdent(), m_entry->GetName(), m_entry->GetTitle(), m_summary->GetStatistic(),
                           m_summary->GetSummaryType(), NsGlobal::OleDateNow());
        fresh.SetContent(text, m_summary->GetConceptsString(), m_summary->GetNamedEntitiesString());
        fresh.SetTopics(m_summary->GetTopics());
        // The record keeps the summary's own numbers, as a first store writes them.
        fresh.SetSummarySize(m_summary->GetSummarySize());
        fresh.SetTotalItemsCount(m_summary->GetTotalItems());
        if (!m_site->UpdateInHistory(fresh))
            return false;
    } else {
        // The history list owns the returned entry; the document keeps a plain pointer, which
        // DetachDeletedHistory clears when the entry is deleted.
        CHistoryFile* entry = m_site->AddToHistory(*m_summary, text);
        if (entry == nullptr)
            return false;
        m_entry = entry;
    }
    // Reached only after a successful store. A failure returns earlier and leaves the text, the
    // flags and the entry link as they were.
    m_summaryText = text;
    // Must precede SetModifiedFlag: the title asks IsModified, which stays true while the summary
    // is not in the history, and the star would remain.
    m_summary->SetInHistory(true);
    SetModifiedFlag(false);
    return true;
}

int CDocSummary::AskSaveToHistory() const
{
    const std::wstring name = GetSummaryTitle();
    std::wstring text;
    // The history state is tested before the flag, so a summary not yet kept gets the save
    // question and never the overwrite one. With a kept and unmodified summary no box is shown.
    if (!m_summary || !m_summary->IsInHistory())
        text = ReplaceFirst(kSaveQuestion, L"%1", name);
    else if (m_modified)
        text = ReplaceFirst(kOverwriteQuestion, L"%1", name);
    else
        return NsNotice::IDNO;
    return NsGlobal::GetNotices().MessageBox(text, NsNotice::MB_YESNOCANCEL | NsNotice::MB_ICONQUESTION, L"Quillet");
}

bool CDocSummary::AskAndStore(bool closing, const char* func)
{
    switch (AskSaveToHistory()) {
    case NsNotice::IDCANCEL:
        return false;
    case NsNotice::IDYES: {
        // Set before storing because SaveToHistory clears the modified flag, and that change must
        // not be announced to the site for a window that is going.
        m_closing = closing;
        const bool stored = SaveToHistory();
        if (!stored)
            m_closing = false;  // the window stays: its changes are reported again
        return stored;
    }
    case NsNotice::IDNO:
        return true;
    default:
        // An unexpected answer is reported and then treated like No, so it cannot keep a window
        // from closing.
        NsGlobal::Assert(false, __LINE__, func, kSourceFile);
        return true;
    }
}

bool CDocSummary::SaveAndContinue()
{
    if (!m_modified)
        return true;
    if (!CheckSummary("CDocSummary::SaveAndContinue"))
        return true;
    return AskAndStore(false, "CDocSummary::SaveAndContinue");
}

bool CDocSummary::SaveModified()
{
    if (!m_modified || m_discardChanges)
        return true;
    // Without a summary there is nothing to store, so true lets the window close.
    if (!CheckSummary("CDocSummary::SaveModified"))
        return true;
    return AskAndStore(true, "CDocSummary::SaveModified");
}

// Reads the ident through m_entry, so it has to run while the deleted entries still exist. With
// m_entry null, the next save adds a new entry instead of overwriting one.
void CDocSummary::DetachDeletedHistory(const std::set<int>& idents)
{
    if (m_entry == nullptr || idents.count(m_entry->GetIdent()) == 0)
        return;
    m_entry = nullptr;
    if (m_summary)
        m_summary->SetInHistory(false);
    SetModifiedFlag(true);
}

// Returns a reference to the member list itself, so its contents change under the caller at the
// next refill. The list is emptied before filling so that no word of an earlier fill remains.
template <class List, class Fill>
const List& CDocSummary::CachedWords(List& list, bool& valid, const char* func, Fill fill)
{
    if (!CheckSummary(func)) {
        list.clear();
        valid = false;
        return list;
    }
    if (!valid) {
        list.clear();
        fill(list);
        valid = true;
    }
    return list;
}

const std::vector<std::wstring>& CDocSummary::GetHighlightWords()
{
    return CachedWords(m_conceptWords, m_conceptWordsValid, "CDocSummary::GetHighlightWords",
                       [this](std::vector<std::wstring>& list) { m_summary->FillPhrasesSelected(list); });
}

const std::vector<std::wstring>& CDocSummary::GetHighlightNEWords()
{
    return CachedWords(m_neWords, m_neWordsValid, "CDocSummary::GetHighlightNEWords",
                       [this](std::vector<std::wstring>& list) { m_summary->FillNEPhrasesSelected(list); });
}

const NodeTextPairs& CDocSummary::GetHighlightNEWordsExt()
{
    return CachedWords(m_nePairs, m_neWordsValid, "CDocSummary::GetHighlightNEWordsExt",
                       [this](NodeTextPairs& list) { m_summary->FillNEPhrasesSelectedExt(list); });
}

void CDocSummary::OnConceptsCheckChanged()
{
    // The page's edits reach the document as they are made: a check change reads nothing back.
    m_conceptWordsValid = false;
    if (m_view != nullptr)
        m_view->HighlightWords();
}

void CDocSummary::OnNamedEntitiesCheckChanged()
{
    m_neWordsValid = false;
    if (m_view != nullptr)
        m_view->HighlightWords();
}

void CDocSummary::RefreshSummary()
{
    if (!CheckSummary("CDocSummary::RefreshSummary"))
        return;
    m_conceptWordsValid = false;
    m_neWordsValid = false;
    m_edited = false;
    // Cleared directly so that SetModifiedFlag(true) below sees a change and retitles even if the
    // document was already modified.
    m_modified = false;
    m_summaryText = m_summary->GetSummaryText();
    SetModifiedFlag(true);
    // The text is replaced before this call, so the page is filled with the new text and not the
    // old.
    if (m_view != nullptr)
        m_view->OnUpdate(NsViewHint::FullFill);
}

bool CDocSummary::RearrangeSummary()
{
    if (!CheckSummary("CDocSummary::RearrangeSummary"))
        return false;
    // Only text edits lead to the question, since RefreshSummary replaces the text with the
    // summary's own. After No the reordering goes on and the edits are dropped.
    if (m_edited) {
        NsGlobal::Assert(!m_discardChanges, __LINE__, "CDocSummary::RearrangeSummary", kSourceFile);
        // The document stays open: a Yes here does not make it a closing one.
        if (!m_discardChanges && !AskAndStore(false, "CDocSummary::RearrangeSummary"))
            return false;
    }
    m_summary->Reorder();
    RefreshSummary();
    return true;
}

bool CDocSummary::SetCountConcepts(int count)
{
    return SetCountShown(false, count);
}

bool CDocSummary::SetCountNamedEntities(int count)
{
    return SetCountShown(true, count);
}

bool CDocSummary::SetCountShown(bool namedEntities, int count)
{
    if (!CheckSummary(namedEntities ? "CDocSummary::SetCountNamedEntities" : "CDocSummary::SetCountConcepts"))
        return false;
    const auto listText = [&] {
        return namedEntities ? m_summary->GetNamedEntitiesString() : m_summary->GetConceptsString();
    };
    // The list text is compared before and after, because a new count that leaves the shown list
    // the same should not mark the document modified; the highlights are then just redrawn.
    const std::wstring before = listText();
    if (!(namedEntities ? m_summary->SetCountNamedEntities(count) : m_summary->SetCountConcepts(count)))
        return false;
    const std::wstring after = listText();
    (namedEntities ? m_neWordsValid : m_conceptWordsValid) = false;
    if (after != before) {
        m_modified = false;
        SetModifiedFlag(true);
        // Takes the page's edits into the document before the view is told to update, so the
        // document's text is current by then.
        TakeViewText();
        // The row whose list changed is the one rewritten.
        if (m_view != nullptr)
            m_view->OnUpdate(namedEntities ? NsViewHint::NamedEntitiesRow : NsViewHint::ConceptsRow);
    } else if (m_view != nullptr) {
        m_view->HighlightWords();
    }
    return true;
}

bool CDocSummary::SetNETypeCheckState(const NETypeCheckState& flags)
{
    if (!CheckSummary("CDocSummary::SetNETypeCheckState"))
        return false;
    if (!m_summary->SetNETypeCheckState(flags))
        return false;
    if (m_view != nullptr)
        m_view->HighlightWords();
    return true;
}

bool CDocSummary::OnExport(const NsExport::AskTarget& ask)
{
    if (m_view == nullptr)
        return false;
    // Covers the file dialog as well as the writing, so the text cannot be edited in between;
    // editing is restored for each outcome.
    m_view->LockEditing();
    const bool exported = Export(ask);
    m_view->RestoreEditing();
    return exported;
}

bool CDocSummary::Export(const NsExport::AskTarget& ask)
{
    const NsExport::Outcome outcome = NsExport::Run(
        GetSummaryTitle(), ask, [this](const std::wstring& path) { return ExportHtml(path); },
        [this](const std::wstring& path) { return ExportTxt(path); });
    if (outcome == NsExport::Outcome::Failed)
        NsGlobal::GetNotices().Alert(NsExport::kFailedText, NsNotice::AlertError, 1);
    return outcome == NsExport::Outcome::Written;
}

bool CDocSummary::ExportHtml(const std::wstring& path)
{
    if (m_view == nullptr)
        return false;
    // Highlights are part of the page's markup and would otherwise end up in the exported file.
    m_view->ClearHighlight();
    std::wstring html;
    const bool saved = m_view->GetPageHtml(html) && CExportHtml::SaveData(path, html);
    // Runs whether or not the file was saved, so the highlights return after a failure too.
    OnConceptsCheckChanged();
    return saved;
}

// Needs a summary, which ExportTxt and ComposeMail check before calling. CurrentText brings in
// edits that are not yet stored.
std::wstring CDocSummary::ComposeText() const
{
    return NsExport::ComposeText(m_summary->GetNameSource(), m_summary->GetStatistic(), m_summary->GetConceptsString(),
                                 m_summary->GetNamedEntitiesString(), CurrentText());
}

bool CDocSummary::ExportTxt(const std::wstring& path)
{
    if (!CheckSummary("CDocSummary::ExportTxt"))
        return false;
    return CExportTxt::SaveData(path, ComposeText());
}

std::wstring CDocSummary::GetMailName() const
{
    return m_summary ? NsMailText::MailName(m_summary->GetNameSource()) : std::wstring();
}

bool CDocSummary::ComposeMail(std::wstring& subject, std::wstring& body) const
{
    // On failure both strings are left as the caller passed them.
    if (!CheckSummary("CDocSummary::ComposeMail"))
        return false;
    subject = NsMailText::SummarySubject(m_summary->GetNameSource());
    body = ComposeText();
    return true;
}
