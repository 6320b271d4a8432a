// The zoom's view of one page of the page layer (views/logic/zoom.h): the text-size zoom's levels 0 to 4
// as text sizes (level 2 is the page's own size), the optical zoom's 10 to 1000 as percentages of the whole
// page.
#pragma once

#include <memory>

#include "views/logic/zoom.h"

class CPageBridge;

class CPageZoom : public IZoomPage {
public:
    explicit CPageZoom(const std::shared_ptr<CPageBridge>& page) : m_page(page) {}

    // False while the page has no web view.
    bool GetZoom(NsZoom::Kind kind, int& level) override;
    bool GetZoomRange(NsZoom::Kind kind, int& minimum, int& maximum) override;
    bool SetZoom(NsZoom::Kind kind, int level) override;

    // The text size of a level (the nearest end for a level outside the range), and the level nearest to a
    // text size.
    static float TextFactor(int level);
    static int TextLevel(float factor);

    static constexpr int kTextLevels = 5;
    static constexpr int kOpticalMinimum = 10;
    static constexpr int kOpticalMaximum = 1000;

private:
    std::shared_ptr<CPageBridge> m_page;
};
