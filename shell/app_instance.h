// Hands what a second start sent to the main frame, from the instance channel's listener thread.
#pragma once

#include <vector>

class wxEvtHandler;

// The window that receives WM_COPYDATA; null while there is none. Thread-safe.
void SetCopyDataTarget(wxEvtHandler* target);

// Decodes one payload and queues WM_COPYDATA to the target: wParam the source kind (0 when the
// payload holds no acceptable source, so the frame only comes to the front), the text as the
// message's text. Safe to call from any thread.
void RelayCopyData(const std::vector<unsigned char>& payload);
