// CCloseRequestWatch: while it lives, the desktop's request to close a top-level window (its title bar's close
// button, Alt+F4 or the window manager's close, all a WM_DELETE_WINDOW that GTK turns into a delete-event)
// reaches the handler, also while the window is disabled, where the toolkit itself drops it. The window
// itself is not closed: the handler decides what the request means. User-interface thread only.
#pragma once

#include <functional>

class wxTopLevelWindow;

class CCloseRequestWatch {
public:
    CCloseRequestWatch(wxTopLevelWindow* window, std::function<void()> handler);
    ~CCloseRequestWatch();
    CCloseRequestWatch(const CCloseRequestWatch&) = delete;
    CCloseRequestWatch& operator=(const CCloseRequestWatch&) = delete;

private:
    static int OnEvent(void* widget, void* event, void* self);

    std::function<void()> m_handler;
    void* m_widget = nullptr;     // the window's GtkWidget, kept alive while watched
    unsigned long m_signal = 0;   // the connected handler's id
};
