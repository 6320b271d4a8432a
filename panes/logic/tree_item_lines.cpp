/*
 * Computes where the lines of a tree item go and splits a line into label and value, keeping no
 * state between calls.
 */
#include "panes/logic/tree_item_lines.h"

#include <algorithm>

#include "model/named_entity_types.h"

TreeLinesLayout LayoutTreeLines(int lines, int itemHeight, int lineHeight)
{
    TreeLinesLayout layout;
    const int free = itemHeight - lineHeight;
    if (lines <= 1) {
        // ceil(free / 2) for either sign of free.
        layout.top = free > 0 ? (free + 1) / 2 : free / 2;
        return layout;
    }
    const auto spacingFor = [&](int top) { return (lines * free - 2 * top) / (lines - 1); };
    int top = 0;
    // With 3 lines, itemHeight 17 and lineHeight 12, free is 5 and the spacing falls 7, 6, 5, 4, 3
    // as top rises from 0, so the loop stops at top 4 with spacing 3.
    while (spacingFor(top) > top)
        ++top;
    layout.top = top;
    layout.spacing = spacingFor(top);
    return layout;
}

TreeLineParts SplitTreeLine(const std::wstring& line)
{
    TreeLineParts parts;
    const std::size_t colon = line.find(L':');
    if (colon == std::wstring::npos) {
        parts.value = line;
        return parts;
    }
    parts.hasLabel = true;
    // The minimum covers a line that ends in its colon: "Note:" becomes all label with an empty
    // value.
    const std::size_t labelEnd = std::min(line.size(), colon + 2);
    parts.label = line.substr(0, labelEnd);
    parts.value = line.substr(labelEnd);
    parts.typeIndex = NamedEntityHelper::GetTypeIndexByName(line.substr(0, colon));
    return parts;
}
