// What the main frame uses until the ribbon and the dialogs of their own parts are wired in: a small
// ribbon with the document-input commands and plain wx dialogs.
#pragma once

class CMainFrame;
class wxRibbonBar;

wxRibbonBar* CreateRibbonStandIn(CMainFrame* frame);
// Routes the ribbon's buttons to the frame's commands.
void BindRibbonStandIn(CMainFrame* frame);
