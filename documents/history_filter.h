// The history search: a date range and two optional texts that an entry's concept list and named-entity
// list must contain.
#pragma once

#include <string>

#include "documents/ole_date.h"

class CHistoryFile;

class CHistoryFilter {
public:
    // Today from 00:00:00 to 23:59:59 (local date), no concept and no named-entity condition.
    CHistoryFilter();
    CHistoryFilter(const CHistoryFilter& other) = default;
    CHistoryFilter& operator=(const CHistoryFilter& other) = default;
    ~CHistoryFilter() = default;

    // Equal ranges (exactly), equal effective conditions and equal texts (case-sensitive, also when a
    // condition is off).
    bool operator==(const CHistoryFilter& other) const;
    bool operator!=(const CHistoryFilter& other) const { return !(*this == other); }

    // A condition is active when its flag is set and its text is not empty.
    bool IsConceptFilterActive() const;
    bool IsNamedEntityFilterActive() const;

    // Whether the entry passes: its date lies between from and to, both included, and each active text
    // condition finds its text in the entry's list (CHistoryFile::HasConcept, HasNamedEntity).
    bool IsAccepted(const CHistoryFile& entry) const;

    DATE GetFrom() const { return m_from; }
    DATE GetTo() const { return m_to; }
    void SetRange(DATE from, DATE to)
    {
        m_from = from;
        m_to = to;
    }
    bool GetUseConcept() const { return m_useConcept; }
    const std::wstring& GetConcept() const { return m_concept; }
    void SetConcept(bool use, const std::wstring& text)
    {
        m_useConcept = use;
        m_concept = text;
    }
    bool GetUseNamedEntity() const { return m_useNamedEntity; }
    const std::wstring& GetNamedEntity() const { return m_namedEntity; }
    void SetNamedEntity(bool use, const std::wstring& text)
    {
        m_useNamedEntity = use;
        m_namedEntity = text;
    }

private:
    DATE m_from;
    DATE m_to;
    bool m_useConcept = false;
    std::wstring m_concept;
    bool m_useNamedEntity = false;
    std::wstring m_namedEntity;
};
