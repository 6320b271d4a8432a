// The rules of the check-box tree's owner-drawn items (an entity's details: several lines of "Label: value"
// text in one item), without a window: where the lines go and how each line splits into its coloured label
// and its value.
#pragma once

#include <cstdint>
#include <string>

// The vertical place of n lines in an item n standard heights tall.
struct TreeLinesLayout {
    int top = 0;      // from the row's top to the first line
    int spacing = 0;  // between one line's bottom and the next line's top
};

// n lines of lineHeight pixels in an item of n standard heights (itemHeight each): one line is centred
// (the top margin rounded up); more lines get the smallest top margin that is not below the spacing
// between them, the spacing being what the rest leaves, truncated.
TreeLinesLayout LayoutTreeLines(int lines, int itemHeight, int lineHeight = 12);

// One detail line: with a colon, the label runs up to and including the colon and the character after it
// (a blank), drawn in bold in the colour of the named-entity type whose display name is the part before
// the colon; the value is the rest. Without a colon the whole line is the value.
struct TreeLineParts {
    bool hasLabel = false;
    std::wstring label;
    std::wstring value;
    // The named-entity type whose display name the label carries; 12 when none (drawn black).
    int typeIndex = 12;
};

TreeLineParts SplitTreeLine(const std::wstring& line);
