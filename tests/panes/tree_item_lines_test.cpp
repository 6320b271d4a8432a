// Where the lines of an owner-drawn tree item go, and how a line splits into label and value.
#include <gtest/gtest.h>

#include "panes/logic/tree_item_lines.h"

namespace {

TEST(TreeItemLines, LayoutOfTheLinesInTheirItem)
{
    struct Case {
        int lines;
        // Height per text line, so the whole item is lines * itemHeight high.
        int itemHeight;
        int top;
        int spacing;
    };
    const Case cases[] = {
        {1, 18, 3, 0},  // one line in an item of 18: centred
        {1, 17, 3, 0},  // an odd margin is rounded up at the top
        {1, 12, 0, 0},
        {2, 18, 4, 4},
        {2, 16, 3, 2},
        {3, 18, 5, 4},
        {4, 20, 6, 6},
    };
    for (const Case& c : cases) {
        const TreeLinesLayout layout = LayoutTreeLines(c.lines, c.itemHeight);
        EXPECT_EQ(layout.top, c.top) << c.lines << " lines in " << c.itemHeight;
        EXPECT_EQ(layout.spacing, c.spacing) << c.lines << " lines in " << c.itemHeight;
    }
}

TEST(TreeItemLines, LinesAlwaysFitTheirItem)
{
    for (int lines = 1; lines <= 8; ++lines) {
        for (int height = 12; height <= 40; ++height) {
            for (int lineHeight : {12, 14, 15}) {
                // A line higher than the room given to it cannot fit, so such pairs are left out.
                if (lineHeight > height)
                    continue;
                const TreeLinesLayout layout = LayoutTreeLines(lines, height, lineHeight);
                // Bottom edge of the last line, with one space fewer than there are lines. Three
                // lines of 12 in 18 with top 5 and spacing 4 end at 5 + 36 + 8 = 49, within 54.
                const int used = layout.top + lines * lineHeight + (lines - 1) * layout.spacing;
                EXPECT_GE(layout.top, 0);
                EXPECT_GE(layout.spacing, 0);
                EXPECT_LE(used, lines * height) << lines << " lines of " << lineHeight << " in " << height;
                if (lines > 1) {
                    EXPECT_LE(layout.spacing, layout.top) << lines << " lines in " << height;
                }
            }
        }
    }
}

// The first colon ends the label and takes one following character with it, so label plus value
// gives the whole line back. Type 12 is the answer both for a name that matches nothing and for a
// line without a colon.
TEST(TreeItemLines, SplitsLabelAndValueAndFindsTheTypeColour)
{
    struct Case {
        const wchar_t* line;
        bool hasLabel;
        const wchar_t* label;
        const wchar_t* value;
        int type;
    };
    const Case cases[] = {
        {L"Person: John Smith", true, L"Person: ", L"John Smith", 0},
        {L"Title: Dr", true, L"Title: ", L"Dr", 3},
        {L"Miscellaneous Location: Alps", true, L"Miscellaneous Location: ", L"Alps", 11},
        {L"person: lower case", true, L"person: ", L"lower case", 12},  // names match exactly
        {L"Mood: calm", true, L"Mood: ", L"calm", 12},
        {L"Date:", true, L"Date:", L"", 6},
        {L"a:b:c", true, L"a:b", L":c", 12},  // the character after the colon goes with the label
        {L"no colon here", false, L"", L"no colon here", 12},
        {L"", false, L"", L"", 12},
    };
    for (const Case& c : cases) {
        const TreeLineParts parts = SplitTreeLine(c.line);
        EXPECT_EQ(parts.hasLabel, c.hasLabel) << c.line;
        EXPECT_EQ(parts.label, c.label) << c.line;
        EXPECT_EQ(parts.value, c.value) << c.line;
        EXPECT_EQ(parts.typeIndex, c.type) << c.line;
    }
}

}  // namespace
