// Where desktop alerts stand: for each owner window, the top edge of each of its open alerts, so that a
// new alert stacks above the highest one still open. One lock guards the table.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>

struct AlertRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

struct AlertPoint {
    int x = 0;
    int y = 0;
    bool operator==(const AlertPoint& o) const { return x == o.x && y == o.y; }
};

class CAlertPositionTable {
public:
    // Gap between an alert and the owner's edges or the alert below it.
    static constexpr int kMargin = 5;

    // Places an alert (rectangles in screen coordinates; ownerRect is the owner's client area, null
    // without an owner) and records its top edge under (owner, sequence id).
    AlertPoint InsertInMap(const void* owner, int sequenceId, const AlertRect* ownerRect, const AlertRect& alertRect);
    // Forgets an alert; an owner left without alerts is forgotten too. A missing owner or id is reported
    // as a failed check and answers false.
    bool RemoveFromMap(const void* owner, int sequenceId);

    std::size_t CountFor(const void* owner) const;
    bool Contains(const void* owner, int sequenceId) const;
    std::size_t OwnerCount() const;

private:
    mutable std::mutex m_lock;
    std::map<const void*, std::map<int, int>> m_tops;
};

// The process-wide table of the program's alerts.
CAlertPositionTable& GetAlertPositionTable();
// The next alert sequence id: 1 for the first alert of the run.
int NextAlertSequenceId();
