// The rules of the main window's placement and its pane group kept in the user's profile between runs, free
// of any window: a stored window rectangle is only used where it can be seen, and the stored list of the
// pane group's tabs only names panes the program has, each once.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace NsFramePlacement {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// How much of a window's top edge must lie on a screen for the user to reach its title bar.
constexpr int kGripWidth = 64;
constexpr int kGripHeight = 24;

// The stored rectangle brought onto the screens (their work areas): none when its top edge shows too little
// on every screen (the window manager then places the window); otherwise a size below the minimum grows
// to it, and a size beyond the screen that holds the top edge shrinks to that screen.
std::optional<Rect> FitOnScreens(const Rect& stored, const std::vector<Rect>& screens, int minWidth, int minHeight);

// The pane ids of the group's tabs, in their order, as the profile keeps them: numbers joined by commas,
// "281,137,168,122" for ID_PANE_TOPICS, ID_PANE_CONCEPTS, ID_PANE_NAMED_ENTITIES and ID_PANE_HISTORY.
std::string FormatPaneTabs(const std::vector<int>& paneIds);
// The stored list read back: only ids among known, each once, in the stored order; anything else in the text
// is skipped. An empty result means the stored list is of no use.
std::vector<int> ParsePaneTabs(const std::string& text, const std::vector<int>& known);

}  // namespace NsFramePlacement
