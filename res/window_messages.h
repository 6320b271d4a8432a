// The program's window messages (WM_USER based), shared by the shell, the panes and the views; a value
// belongs to the window that receives it.
#pragma once

namespace QMsg {

constexpr unsigned WM_USER = 0x400;

// Received by the main frame.
constexpr unsigned WM_DROPDATA = 0x404;
constexpr unsigned WM_SUMMARIZEFILE = 0x467;
constexpr unsigned WM_SUMMARIZECLIPBOARD = 0x468;
constexpr unsigned WM_SUMMARIZEURL = 0x469;
constexpr unsigned WM_ACTIVATEPANECATEGORY = 0x46A;
constexpr unsigned WM_VIEWACTIVATED = 0x470;
constexpr unsigned WM_SUMMARYMODIFIED = 0x471;
constexpr unsigned WM_HISTORYINIT = 0x472;
constexpr unsigned WM_SHOWALERTTEXT = 0x473;
constexpr unsigned WM_CONCEPTCHECKSCHANGED = 0x475;
constexpr unsigned WM_RIBBONEDITFOCUS = 0x476;
constexpr unsigned WM_RIBBONEDITENTER = 0x477;
constexpr unsigned WM_HISTORYCHECKEDCHANGED = 0x478;
constexpr unsigned WM_NECHECKSCHANGED = 0x479;
constexpr unsigned WM_SERVERRELEASE = 0x4C8;
constexpr unsigned WM_HISTORYRELOADITEM = 0x4C9;
constexpr unsigned WM_DEBUGBOX = 0x4FA;
constexpr unsigned WM_MDIDESTROY = 0x0221;
// A second start's document source (the stand-in for WM_COPYDATA): wParam is the source kind.
constexpr unsigned WM_COPYDATA = 0x004A;
// Files dropped on the frame or a pane (only ever held and replayed by the frame itself).
constexpr unsigned WM_DROPFILES = 0x0233;

// Received by the active view.
constexpr unsigned WM_FOCUSDOCUMENT = 0x466;
// Received by the topic pane.
constexpr unsigned WM_TOPICSATTACHED = 0x4FB;
// Received by the history pane, mostly from itself: open an entry (wParam: the entry's ident), show the
// context menu (lParam 1: at the cursor), rename or delete the selected entry.
constexpr unsigned WM_HISTORYOPENITEM = 0x46B;
constexpr unsigned WM_HISTORYCONTEXTMENU = 0x46C;
constexpr unsigned WM_HISTORYRENAMEITEM = 0x46D;
constexpr unsigned WM_HISTORYDELETEITEM = 0x46E;
// Received by a pane from its check-box tree.
constexpr unsigned WM_TREECHECKSTATE = 0x4C8;
constexpr unsigned WM_TREECHECKCLICKED = 0x4C9;
constexpr unsigned WM_TREECHECKEDCOUNT = 0x4CA;
constexpr unsigned WM_TREEQUERYCUSTOMDRAW = 0x4CB;
constexpr unsigned WM_TREEQUERYITEMTEXTS = 0x4CC;
constexpr unsigned WM_TREEQUERYGROUPITEM = 0x4CD;

}  // namespace QMsg
