// The plain wx dialogs the main frame uses until the program's own dialogs are wired in: the
// definitions of CMainFrame's Ask* questions, its message box, its alert and its home page.
#pragma once
