/*
 * Presents one history entry read-only: Attach borrows the entry and takes the title from it, the
 * getters hand its strings to the page, and the text export and the mail lay the same strings out
 * through ComposeText. The HTML export takes its markup from the view instead, so it depends on a
 * view where the text export depends on an entry. No text of the entry is copied here except the
 * title, so a change to the entry shows once TitleChange and RefreshViews are called.
 */
#include "documents/doc_history.h"

#include "documents/history_file.h"
#include "documents/page_header.h"
#include "foundation/errors.h"
#include "foundation/notices.h"

namespace {
const char kSourceFile[] = "DocHistory";
}  // namespace

void CDocHistory::Attach(CHistoryFile* entry)
{
    m_entry = entry;
    NsGlobal::Assert(entry, __LINE__, "CDocHistory::Attach", kSourceFile);
    if (entry != nullptr)
        TitleChange();
}

void CDocHistory::TitleChange()
{
    NsGlobal::Assert(m_entry, __LINE__, "CDocHistory::TitleChange", kSourceFile);
    if (m_entry == nullptr)
        return;
    SetTitle(ComposeTitle(m_entry->GetTitle(), m_entry->GetName()));
}

// Equal strings select the longer form: "a.txt" for both gives History: Summary of "a.txt", while
// title "Budget" with name "a.txt" gives History: "Budget".
std::wstring CDocHistory::ComposeTitle(const std::wstring& title, const std::wstring& name)
{
    return title == name ? L"History: Summary of \"" + title + L"\"" : L"History: \"" + title + L"\"";
}

void CDocHistory::RefreshViews()
{
    if (m_view != nullptr)
        m_view->OnUpdate(NsViewHint::FullFill);
}

std::wstring CDocHistory::GetTextHeader() const
{
    return m_entry != nullptr ? NsPageHeader::ComposeHistoryHeader(m_entry->GetName(), m_entry->GetStatistic())
                              : std::wstring();
}

std::wstring CDocHistory::GetText() const
{
    return m_entry != nullptr ? m_entry->GetText() : std::wstring();
}

std::wstring CDocHistory::GetConceptsString() const
{
    return m_entry != nullptr ? m_entry->GetConceptsString() : std::wstring();
}

std::wstring CDocHistory::GetNamedEntitiesString() const
{
    return m_entry != nullptr ? m_entry->GetNamedEntitiesString() : std::wstring();
}

std::wstring CDocHistory::GetTopicsString() const
{
    return m_entry != nullptr ? m_entry->GetTopicsString() : std::wstring();
}

bool CDocHistory::Export(const NsExport::AskTarget& ask)
{
    const NsExport::Outcome outcome = NsExport::Run(
        GetTitle(), ask, [this](const std::wstring& path) { return ExportHtml(path); },
        [this](const std::wstring& path) { return ExportTxt(path); });
    // Cancelling also ends in false but shows no message, so the result alone does not tell a
    // caller which of the two happened.
    if (outcome == NsExport::Outcome::Failed)
        NsGlobal::GetNotices().MessageBox(NsExport::kFailedText, NsNotice::MB_OK | NsNotice::MB_ICONERROR);
    return outcome == NsExport::Outcome::Written;
}

bool CDocHistory::ExportHtml(const std::wstring& path)
{
    std::wstring html;
    // The short circuit keeps SaveData from running when there is no view or no loaded page, so no
    // file is written from empty markup.
    return m_view != nullptr && m_view->GetPageHtml(html) && CExportHtml::SaveData(path, html);
}

// Uses m_entry unchecked; ExportTxt and ComposeMail test it before they call.
std::wstring CDocHistory::ComposeText() const
{
    return NsExport::ComposeText(m_entry->GetName(), m_entry->GetStatistic(), m_entry->GetConceptsString(),
                                 m_entry->GetNamedEntitiesString(), m_entry->GetText());
}

bool CDocHistory::ExportTxt(const std::wstring& path)
{
    NsGlobal::Assert(m_entry, __LINE__, "CDocHistory::ExportTxt", kSourceFile);
    return m_entry != nullptr && CExportTxt::SaveData(path, ComposeText());
}

bool CDocHistory::ComposeMail(std::wstring& subject, std::wstring& body) const
{
    NsGlobal::Assert(m_entry, __LINE__, "CDocHistory::ComposeMail", kSourceFile);
    if (m_entry == nullptr)
        return false;
    subject = ComposeTitle(m_entry->GetTitle(), m_entry->GetName());
    body = ComposeText();
    return true;
}
