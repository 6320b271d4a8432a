/*
 * Translates between the zoom's integer levels and the page's float factors: text-size levels
 * index a small table, optical levels are percentages. The calls that need the page first check
 * that it is alive, and return false with the output arguments untouched if not.
 */
#include "views/page_zoom.h"

#include <cmath>

#include "views/page_bridge.h"

namespace {

// Smallest, smaller, the page's own, larger, largest.
const float kTextFactors[CPageZoom::kTextLevels] = {0.75f, 0.875f, 1.0f, 1.25f, 1.5f};

}  // namespace

float CPageZoom::TextFactor(int level)
{
    level = level < 0 ? 0 : level >= kTextLevels ? kTextLevels - 1 : level;
    return kTextFactors[level];
}

int CPageZoom::TextLevel(float factor)
{
    int nearest = 0;
    for (int level = 1; level < kTextLevels; ++level) {
        // The strict comparison keeps the lower level on a tie: 1.125 is 0.125 away from both 1.0
        // and 1.25 and gives level 2.
        if (std::fabs(kTextFactors[level] - factor) < std::fabs(kTextFactors[nearest] - factor))
            nearest = level;
    }
    return nearest;
}

bool CPageZoom::GetZoom(NsZoom::Kind kind, int& level)
{
    if (!m_page || !m_page->IsAlive())
        return false;
    const float factor = m_page->GetTextZoom();
    if (kind == NsZoom::Kind::TextSize) {
        level = TextLevel(factor);
    } else {
        const int percent = static_cast<int>(std::lround(factor * 100.0f));
        level = percent < kOpticalMinimum ? kOpticalMinimum : percent > kOpticalMaximum ? kOpticalMaximum : percent;
    }
    return true;
}

bool CPageZoom::GetZoomRange(NsZoom::Kind kind, int& minimum, int& maximum)
{
    if (!m_page || !m_page->IsAlive())
        return false;
    minimum = kind == NsZoom::Kind::TextSize ? 0 : kOpticalMinimum;
    maximum = kind == NsZoom::Kind::TextSize ? kTextLevels - 1 : kOpticalMaximum;
    return true;
}

bool CPageZoom::SetZoom(NsZoom::Kind kind, int level)
{
    if (!m_page || !m_page->IsAlive())
        return false;
    // Only text levels are clamped on the way, by TextFactor; an optical level goes through as
    // given, 150 becoming 1.5.
    if (kind == NsZoom::Kind::TextSize)
        m_page->SetTextZoom(TextFactor(level));
    else
        m_page->SetPageZoom(static_cast<float>(level) / 100.0f);
    return true;
}
