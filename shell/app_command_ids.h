// Command ids of the application object and the main frame's document input; fixed values, used as
// wx ids.
#pragma once

namespace QCmd {

constexpr int ID_SERVER_ADDRESS = 280;
constexpr int ID_CREDENTIALS = 282;
constexpr int ID_SUMMARIZE_CLIPBOARD = 32781;
constexpr int ID_SUMMARIZE_FILE = 32782;
constexpr int ID_SUMMARIZE_URL = 32783;
constexpr int ID_KEEP_ON_TOP = 32830;
constexpr int ID_HOME_PAGE = 32857;
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_HELP = 57670;
// The recent-file list's entries.
constexpr int ID_FILE_MRU_FILE1 = 57616;

// Docking panes.
constexpr int ID_PANE_HISTORY = 122;
constexpr int ID_PANE_CONCEPTS = 137;
constexpr int ID_PANE_NAMED_ENTITIES = 168;
constexpr int ID_PANE_TOPICS = 281;

}  // namespace QCmd
