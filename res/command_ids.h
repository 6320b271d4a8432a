// Command, resource and pane ids shared by the shell, the panes and the views. The values are fixed: they
// are the command ids every handler dispatches on. wx takes window and menu-item ids only below 32767, so
// an id from 32767 up never serves as a window id: ribbon elements keep it as their command id and popup
// menus translate their item ids back to it.
#pragma once

namespace QCmd {

// Bars and status-bar panes.
constexpr int AFX_IDW_RIBBON_BAR = 59398;
constexpr int AFX_IDW_STATUS_BAR = 59393;
constexpr int ID_STATUS_READ_ONLY = 115;
constexpr int ID_STATUS_HISTORY = 117;

// Resources: picture lists and menus of the ribbon.
constexpr int IDB_APP_BUTTON = 330;        // one 24 x 24 picture
constexpr int IDB_RIBBON_LARGE = 331;      // 23 pictures of 32 x 32
constexpr int IDB_RIBBON_SMALL = 332;      // 36 pictures of 16 x 16
constexpr int IDB_RIBBON_PANELS = 389;     // 18 panel icons of 16 x 16
constexpr int IDR_THEME_MENU = 336;
constexpr int IDR_HELP_MENU = 502;
constexpr int IDR_SUMMARY_CONTEXT_MENU = 131;  // the summary page's context menu
constexpr int IDD_WINDOWS_DIALOG = 379;
constexpr int IDS_APP_TITLE = 101;

// Document input and the application menu.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
// Closes the active document window (Ctrl+W), as its tab's close button does.
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_SUMMARIZE_CLIPBOARD = 32781;
constexpr int ID_SUMMARIZE_FILE = 32782;
constexpr int ID_SUMMARIZE_URL = 32783;
constexpr int ID_SERVER_ADDRESS = 280;
constexpr int ID_CREDENTIALS = 282;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_SAVE_TO_HISTORY = 32797;
constexpr int ID_FILE_EXPORT = 57604;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_SEND_MAIL = 57612;
// The recent-file list's entries, 16 at most. Like every command id from 32767 up, these are no valid wx
// window or menu-item ids: they travel only as the ids of wxEVT_MENU commands (the ribbon's menus translate).
constexpr int ID_FILE_MRU_FIRST = 57616;
constexpr int ID_FILE_MRU_LAST = 57631;

// Summary category.
constexpr int ID_AUTO_TOPIC = 509;
constexpr int ID_AUTO_STRUCTURE = 510;
constexpr int ID_DOC_STRUCTURE_FIRST = 2000;   // + document-type index 0..5
constexpr int ID_DOC_STRUCTURE_COUNT = 6;
constexpr int ID_TOPIC_GROUP_FIRST = 2050;     // + topic-group index 0..9
constexpr int ID_TOPIC_GROUP_COUNT = 10;
constexpr int ID_TOPIC_GROUP_LAST = 2200;
constexpr int ID_SIZE_PERCENT_VALUE = 356;
constexpr int ID_SIZE_SENTENCES_VALUE = 357;
constexpr int ID_SIZE_PERCENT = 358;
constexpr int ID_SIZE_SENTENCES = 359;
constexpr int ID_NEW_WINDOW_TOGGLE = 360;
constexpr int ID_SUMMARY_REARRANGE = 32784;
constexpr int ID_SUMMARIZE_HERE = 32945;
constexpr int ID_SUMMARIZE_NEW_WINDOW = 32947;

// Concepts category.
constexpr int ID_CONCEPTS_COUNT = 32701;
constexpr int ID_CONCEPTS_UPDATE_TREE = 361;
constexpr int ID_CONCEPTS_REARRANGE = 362;
constexpr int ID_CONCEPTS_SORT_ALPHA = 363;
constexpr int ID_CONCEPTS_SORT_WEIGHT = 364;

// Named Entities category.
constexpr int ID_NE_SORT_ALPHA = 169;
constexpr int ID_NE_SORT_WEIGHT = 170;
constexpr int ID_NE_COUNT = 171;
constexpr int ID_NE_UPDATE_TREE = 172;
constexpr int ID_NE_REARRANGE = 173;
constexpr int ID_NE_EXTRACTION = 175;
constexpr int ID_NE_TYPE_SET = 176;
constexpr int ID_NE_TYPE_FIRST = 410;          // + named-entity type index 0..11; + 12: no type
constexpr int ID_NE_TYPE_LAST = 423;

// History category.
constexpr int ID_HISTORY_GROUP_DATE = 368;
constexpr int ID_HISTORY_GROUP_TYPE = 369;
constexpr int ID_HISTORY_FILTER_CONCEPT = 370;
constexpr int ID_HISTORY_CONCEPT_TEXT = 371;
constexpr int ID_HISTORY_SELECT_ALL = 372;
constexpr int ID_HISTORY_CLEAR_ALL = 373;
constexpr int ID_HISTORY_DELETE_SELECTED = 374;
constexpr int ID_HISTORY_FILTER_NE = 460;
constexpr int ID_HISTORY_NE_TEXT = 461;
constexpr int ID_HISTORY_DATE_FROM = 32775;
constexpr int ID_HISTORY_DATE_TO = 32776;
constexpr int ID_HISTORY_SEARCH = 32785;
// The history pane's context menu.
constexpr int ID_HISTORY_RENAME = 1133;
constexpr int ID_HISTORY_DELETE = 1134;

// View category.
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_SELECT_ALL = 57642;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_EDIT_FIND = 57636;
// The summary page's context menu: its own Select All, and Server Address as the ribbon's (ID_SERVER_ADDRESS).
constexpr int ID_SUMMARY_SELECT_ALL = 32937;
constexpr int ID_SERVER_ADDRESS_CONTEXT = 32957;
constexpr int ID_LAYOUT_OCTOPUS_GARDEN = 32880;
constexpr int ID_LAYOUT_SAFARI = 32881;
constexpr int ID_LAYOUT_MINT_CITRUS = 32882;
constexpr int ID_LAYOUT_TROPICAL_COCKTAIL = 32883;
constexpr int ID_LAYOUT_USER_DEFINED = 32884;
constexpr int ID_VIEW_STATUS_BAR = 59393;
constexpr int ID_VIEW_CONCEPT_PANE = 138;
constexpr int ID_VIEW_HISTORY_PANE = 139;
constexpr int ID_VIEW_NE_PANE = 174;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_WINDOW_TILE_VERT = 57652;
constexpr int ID_KEEP_ON_TOP = 32830;
constexpr int ID_SUMMARY_WINDOWS = 124;
constexpr int ID_FOCUS_DOCUMENT = 32895;
// The pages' zoom from the keyboard: a step up, a step down, the page's own size.
constexpr int ID_VIEW_ZOOM_IN = 32961;
constexpr int ID_VIEW_ZOOM_OUT = 32962;
constexpr int ID_VIEW_ZOOM_RESET = 32963;

// Tab row: visual styles and help.
constexpr int ID_VIEW_APPLOOK_OFF_2007_BLUE = 32921;
constexpr int ID_VIEW_APPLOOK_OFF_2007_BLACK = 32922;
constexpr int ID_VIEW_APPLOOK_OFF_2007_SILVER = 32923;
constexpr int ID_VIEW_APPLOOK_OFF_2007_AQUA = 32924;
constexpr int ID_HELP_BUTTON = 32705;
constexpr int ID_HELP = 57670;
constexpr int ID_HOME_PAGE = 32857;
constexpr int ID_APP_ABOUT = 57664;

// Commands the frame answers with an empty handler so that their elements stay enabled.
constexpr int ID_ALWAYS_ENABLED_FIRST = 32700;
constexpr int ID_ALWAYS_ENABLED_LAST = 32760;

// The windows dialog's controls.
constexpr int IDC_WINDOWS_ACTIVATE = 16920;
constexpr int IDC_WINDOWS_SAVE = 16921;
constexpr int IDC_WINDOWS_CLOSE = 16922;
constexpr int IDC_WINDOWS_LIST = 16923;
constexpr int IDC_WINDOWS_TILE_HORZ = 16924;
constexpr int IDC_WINDOWS_MINIMIZE = 16925;
constexpr int IDC_WINDOWS_CASCADE = 16926;
constexpr int IDC_WINDOWS_SELECT_ALL = 16927;
constexpr int IDC_WINDOWS_TILE_VERT = 16928;

}  // namespace QCmd

// The docking panes' ids; they double as the keys that pair a pane with its ribbon category.
namespace QPane {
constexpr int ID_PANE_HISTORY = 122;
constexpr int ID_PANE_CONCEPTS = 137;
constexpr int ID_PANE_NAMED_ENTITIES = 168;
constexpr int ID_PANE_TOPICS = 281;
}  // namespace QPane
