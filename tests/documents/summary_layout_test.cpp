/*
 * Checks what a layout command does to the shown page and which colour scheme a stored layout
 * value paints with. DecideLayoutChange compares the current value with the command, and
 * SchemeOfLayout has a scheme for values that name none.
 */
#include "documents/summary_layout.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace NsSummaryLayout;

// Only a move to or from the user template loads a page; between schemes the page is repainted in place.
struct ChangeCase {
    const char* name;
    int current;
    int command;
    LayoutChange change;
};

class LayoutChangeRule : public ::testing::TestWithParam<ChangeCase> {};

// In the last row 12345 names no layout, but it is not the user template either, so leaving it
// counts as a move between schemes and only repaints.
const ChangeCase kChangeCases[] = {
    {"SameSchemeAgain", QCmd::ID_LAYOUT_SAFARI, QCmd::ID_LAYOUT_SAFARI, LayoutChange::None},
    {"UserTemplateAgain", kUserDefined, kUserDefined, LayoutChange::None},
    {"SchemeToScheme", QCmd::ID_LAYOUT_OCTOPUS_GARDEN, QCmd::ID_LAYOUT_TROPICAL_COCKTAIL, LayoutChange::Repaint},
    {"SchemeToUserTemplate", QCmd::ID_LAYOUT_MINT_CITRUS, kUserDefined, LayoutChange::LoadTemplate},
    {"UserTemplateToScheme", kUserDefined, QCmd::ID_LAYOUT_SAFARI, LayoutChange::LoadTemplate},
    {"UnexpectedStoredValueToScheme", 12345, QCmd::ID_LAYOUT_OCTOPUS_GARDEN, LayoutChange::Repaint},
};

TEST_P(LayoutChangeRule, Decides)
{
    EXPECT_EQ(DecideLayoutChange(GetParam().current, GetParam().command), GetParam().change);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutChangeRule, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(LayoutSchemes, TheUserTemplateAndUnexpectedValuesPaintLikeTheFirstScheme)
{
    // Addresses are compared, so SchemeOfLayout has to return a reference to one lasting object
    // per scheme; equal copies would fail here.
    EXPECT_EQ(&SchemeOfLayout(kUserDefined), &SchemeOfLayout(QCmd::ID_LAYOUT_OCTOPUS_GARDEN));
    EXPECT_EQ(&SchemeOfLayout(0), &SchemeOfLayout(QCmd::ID_LAYOUT_OCTOPUS_GARDEN));
    EXPECT_EQ(std::wstring(SchemeOfLayout(QCmd::ID_LAYOUT_TROPICAL_COCKTAIL).link), L"#F06970");
    // IsLayoutCommand is the strict check: it refuses the value that DecideLayoutChange accepts as
    // a current layout.
    EXPECT_FALSE(IsLayoutCommand(12345));
    EXPECT_TRUE(IsLayoutCommand(kUserDefined));
}

}  // namespace
