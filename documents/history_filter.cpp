/*
 * Decides whether a history entry passes the current search. The cheap date test comes first, and
 * only active text conditions reach the entry's own list lookups.
 */
#include "documents/history_filter.h"

#include "documents/history_file.h"

CHistoryFilter::CHistoryFilter()
    : m_from(NsGlobal::OleDateToday(0, 0, 0)), m_to(NsGlobal::OleDateToday(23, 59, 59))
{
}

bool CHistoryFilter::operator==(const CHistoryFilter& other) const
{
    // Comparing effective conditions makes a set flag with an empty text equal to a cleared one.
    return m_from == other.m_from && m_to == other.m_to &&
           IsConceptFilterActive() == other.IsConceptFilterActive() && m_concept == other.m_concept &&
           IsNamedEntityFilterActive() == other.IsNamedEntityFilterActive() && m_namedEntity == other.m_namedEntity;
}

bool CHistoryFilter::IsConceptFilterActive() const
{
    return m_useConcept && !m_concept.empty();
}

bool CHistoryFilter::IsNamedEntityFilterActive() const
{
    return m_useNamedEntity && !m_namedEntity.empty();
}

bool CHistoryFilter::IsAccepted(const CHistoryFile& entry) const
{
    const DATE date = entry.GetDateTime();
    // Written as a negated range test so that a NaN date, which fails both comparisons, is
    // rejected.
    if (!(m_from <= date && date <= m_to))
        return false;
    if (IsConceptFilterActive() && !entry.HasConcept(m_concept))
        return false;
    if (IsNamedEntityFilterActive() && !entry.HasNamedEntity(m_namedEntity))
        return false;
    return true;
}
