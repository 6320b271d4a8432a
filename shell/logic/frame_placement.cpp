/*
 * Checks window placement and pane tabs read back from the profile before they are used.
 * FitOnScreens takes the first screen that shows enough of the title bar and adjusts only the
 * size; FormatPaneTabs and ParsePaneTabs write and read the comma-joined tab list.
 */
#include "shell/logic/frame_placement.h"

#include <algorithm>

#include "foundation/strings.h"

namespace NsFramePlacement {

namespace {

int Overlap(int start1, int length1, int start2, int length2)
{
    // Summed in 64 bits, since a stored start plus length could overflow an int.
    const long long end = std::min<long long>(static_cast<long long>(start1) + length1,
                                              static_cast<long long>(start2) + length2);
    const long long begin = std::max(start1, start2);
    return end > begin ? static_cast<int>(std::min<long long>(end - begin, 1 << 30)) : 0;
}

}  // namespace

std::optional<Rect> FitOnScreens(const Rect& stored, const std::vector<Rect>& screens, int minWidth, int minHeight)
{
    if (stored.width <= 0 || stored.height <= 0)
        return std::nullopt;
    for (const Rect& screen : screens) {
        if (screen.width <= 0 || screen.height <= 0)
            continue;
        // The title bar: the first rows of the window across its width.
        const int across = Overlap(stored.x, stored.width, screen.x, screen.width);
        const int down = Overlap(stored.y, std::min(stored.height, kGripHeight), screen.y, screen.height);
        // A window smaller than the grip needs only its own size visible: one 40 wide must show
        // 40, not 64.
        if (across < std::min(kGripWidth, stored.width) || down < std::min(kGripHeight, stored.height))
            continue;
        Rect fitted = stored;
        fitted.width = std::min(std::max(stored.width, minWidth), screen.width);
        fitted.height = std::min(std::max(stored.height, minHeight), screen.height);
        return fitted;
    }
    return std::nullopt;
}

std::string FormatPaneTabs(const std::vector<int>& paneIds)
{
    std::string text;
    for (int id : paneIds) {
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

std::vector<int> ParsePaneTabs(const std::string& text, const std::vector<int>& known)
{
    std::vector<int> ids;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further comma the end of the text closes the last piece, and the next start
        // then lies past the end and stops the loop. With 281 and 137 known, "281,999,281" gives
        // just 281.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        int id = 0;
        if (NsGlobal::ReadDecimalInt(text.substr(start, comma - start), id) &&
            std::find(known.begin(), known.end(), id) != known.end() &&
            std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
        start = comma + 1;
    }
    return ids;
}

}  // namespace NsFramePlacement
