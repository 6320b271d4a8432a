/*
 * Stacks alerts upward from the lower right corner of their owner window. InsertInMap works out a
 * position from the tops already stored under the owner and stores the new top under the same
 * lock, so two threads cannot be given the same slot. RemoveFromMap moves no other alert; a gap
 * below the highest one is not filled again.
 */
#include "shell/logic/desktop_alert_table.h"

#include <algorithm>
#include <atomic>

#include "foundation/errors.h"

AlertPoint CAlertPositionTable::InsertInMap(const void* owner, int sequenceId, const AlertRect* ownerRect,
                                            const AlertRect& alertRect)
{
    // Without an owner rectangle the alert keeps its own left edge, and the first one its own top.
    AlertPoint point{alertRect.left, alertRect.top};
    if (ownerRect != nullptr)
        point.x = ownerRect->Right() - alertRect.width - kMargin;

    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_tops.find(owner);
    if (found == m_tops.end() || found->second.empty()) {
        if (ownerRect != nullptr)
            point.y = ownerRect->Bottom() - alertRect.height - kMargin;
    } else {
        // With an owner bottom of 800 and alerts 100 high, the first top is 695; the next takes
        // min(800, 695) and lands at 590.
        int top = ownerRect != nullptr ? ownerRect->Bottom() : alertRect.Bottom();
        for (const auto& entry : found->second)
            top = std::min(top, entry.second);
        point.y = top - alertRect.height - kMargin;
    }
    m_tops[owner][sequenceId] = point.y;
    return point;
}

bool CAlertPositionTable::RemoveFromMap(const void* owner, int sequenceId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_tops.find(owner);
    if (found == m_tops.end()) {
        NsGlobal::ReportAssert(__LINE__, "CDesktopAlert::RemoveFromMap", "DesktopAlert");
        return false;
    }
    auto entry = found->second.find(sequenceId);
    if (entry == found->second.end()) {
        NsGlobal::ReportAssert(__LINE__, "CDesktopAlert::RemoveFromMap", "DesktopAlert");
        return false;
    }
    found->second.erase(entry);
    // Dropping the emptied inner map keeps OwnerCount to owners that still have alerts.
    if (found->second.empty())
        m_tops.erase(found);
    return true;
}

std::size_t CAlertPositionTable::CountFor(const void* owner) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_tops.find(owner);
    return found == m_tops.end() ? 0 : found->second.size();
}

bool CAlertPositionTable::Contains(const void* owner, int sequenceId) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_tops.find(owner);
    return found != m_tops.end() && found->second.count(sequenceId) != 0;
}

std::size_t CAlertPositionTable::OwnerCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_tops.size();
}

CAlertPositionTable& GetAlertPositionTable()
{
    static CAlertPositionTable table;
    return table;
}

int NextAlertSequenceId()
{
    static std::atomic<int> counter{0};
    return ++counter;
}
