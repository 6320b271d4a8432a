#include "documents/doc_history.h"

#include "documents/history_file.h"
#include "documents/page_header.h"
#include "foundation/errors.h"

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
    const std::wstring title = m_entry->GetTitle();
    if (m_entry->GetName() == title)
        SetTitle(L"History: Summary of \"" + title + L"\"");
    else
        SetTitle(L"History: \"" + title + L"\"");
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
