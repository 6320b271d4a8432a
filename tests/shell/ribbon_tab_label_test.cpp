#include "shell/logic/visual_tab_label.h"

#include <gtest/gtest.h>

using NsVisual::FitTabLabel;

namespace {
// Every character is 10 pixels wide.
int Measure(const std::wstring& text)
{
    return static_cast<int>(text.size()) * 10;
}
}  // namespace

TEST(RibbonTabLabel, KeepsTheModifiedMarkerVisible)
{
    struct Case {
        const wchar_t* label;
        bool modified;
        int width;
        const wchar_t* shown;
    } cases[] = {
        {L"Report", false, 100, L"Report"},
        {L"Report", true, 100, L"Report*"},
        {L"Report*", true, 100, L"Report*"},              // the label's own marker is not doubled
        {L"Quarterly report", false, 100, L"Quarter..."},
        {L"Quarterly report", true, 100, L"Quarte...*"},   // cut, and "*" still at the right end
        {L"Quarterly report*", true, 100, L"Quarte...*"},
        {L"Report", true, 30, L"...*"},                    // nothing of the label fits
        {L"", true, 100, L"*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitTabLabel(c.label, c.modified, c.width, Measure), c.shown) << "label '" << c.label << "'";
}

TEST(RibbonTabLabel, ALongAddressIsMeasuredAFewTimesOnly)
{
    // A web address of 30,000 characters: cut to the tab with a handful of measurements, not one per character.
    const std::wstring address = L"http://example.com/" + std::wstring(30000, L'a');
    int measured = 0;
    const auto counting = [&](const std::wstring& text) {
        ++measured;
        return Measure(text);
    };
    EXPECT_EQ(FitTabLabel(address, true, 200, counting), L"http://example.c...*");
    EXPECT_LE(measured, 20);
}
