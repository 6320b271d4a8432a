#include "tests/ui/ui_input.h"

#include <sys/stat.h>
#include <utility>
#include <unistd.h>

#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>

#include "tests/ui/pointer_support.h"

// X11 last: its macros (None, Status, ...) would clash with the headers above.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/support/x_close_request.h"

namespace UiInput {

namespace {

// The tests' own connection to the display the program draws on.
Display* XDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

}  // namespace

unsigned long XWindowOf(wxWindow* window)
{
    if (window == nullptr || window->GetHandle() == nullptr)
        return 0;
    GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
    return gdk != nullptr && GDK_IS_X11_WINDOW(gdk) ? gdk_x11_window_get_xid(gdk) : 0;
}

namespace {

int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// Runs a query about windows that may be gone by the time the X server reads it: an error answers nothing.
template <typename Query>
bool Quietly(Query query)
{
    XSync(XDisplay(), False);
    const auto previous = XSetErrorHandler(IgnoreXError);
    const bool answered = query();
    XSync(XDisplay(), False);
    XSetErrorHandler(previous);
    return answered;
}

bool Viewable(Window xid)
{
    XWindowAttributes attributes {};
    return xid != 0 && Quietly([&] { return XGetWindowAttributes(XDisplay(), xid, &attributes) != 0; }) &&
           attributes.map_state == IsViewable;
}

// The window of the screen's top level (a child of the root window) that holds the point, the topmost there.
Window TopLevelAt(const wxPoint& screenPoint)
{
    const Window root = DefaultRootWindow(XDisplay());
    Window child = 0;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(XDisplay(), root, root, screenPoint.x, screenPoint.y, &x, &y, &child);
    return child;
}

// The program's own top-level GTK window of an X window, or null (another program's, a menu or a tooltip).
GtkWindow* OwnWindowOf(Window xid)
{
    GdkWindow* gdk = gdk_x11_window_lookup_for_display(gdk_display_get_default(), xid);
    if (gdk == nullptr || gdk_window_get_window_type(gdk) != GDK_WINDOW_TOPLEVEL)
        return nullptr;
    gpointer widget = nullptr;
    gdk_window_get_user_data(gdk, &widget);
    return widget != nullptr && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

// The toolkit has taken the window's map from the X server (it is no longer withdrawn).
bool MapSeen(GtkWidget* widget)
{
    GdkWindow* gdk = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    return gdk != nullptr && gtk_widget_get_mapped(widget) &&
           (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

// The window that is to take the keys: the topmost modal window of the program on the screen, else the
// window that has the focus when it is the program's, else the program's topmost window.
Window KeyboardTarget()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(XDisplay(), DefaultRootWindow(XDisplay()), &root, &parent, &children, &count))
        return 0;
    Window modal = 0;
    Window topmost = 0;
    for (unsigned i = count; i-- > 0 && modal == 0;) {  // top of the stack first
        GtkWindow* window = OwnWindowOf(children[i]);
        if (window == nullptr || !Viewable(children[i]) || !gtk_window_get_accept_focus(window))
            continue;
        if (gtk_window_get_modal(window))
            modal = children[i];
        else if (topmost == 0)
            topmost = children[i];
    }
    if (children != nullptr)
        XFree(children);
    if (modal != 0)
        return modal;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(XDisplay(), &focus, &revert);
    return OwnWindowOf(focus) != nullptr && Viewable(focus) ? focus : topmost;
}

// One look at the keyboard: true when the window that is to take the keys has them (the X server's focus
// and the toolkit's); else it is given the focus, as a window manager does, for a later look.
bool KeyboardReady()
{
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* keyboard = gdk_seat_get_keyboard(gdk_display_get_default_seat(display));
    if (keyboard != nullptr && gdk_display_device_is_grabbed(display, keyboard))
        return true;  // a menu of the program holds the keyboard: the keys go to it wherever the focus is
    const Window target = KeyboardTarget();
    GtkWindow* window = OwnWindowOf(target);
    if (window == nullptr || !MapSeen(GTK_WIDGET(window)))
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(XDisplay(), &focus, &revert);
    if (focus != target) {
        Quietly([&] { return XSetInputFocus(XDisplay(), target, RevertToParent, CurrentTime) != 0; });
        return false;
    }
    return gtk_window_is_active(window);
}

KeySym KeySymOf(int key)
{
    switch (key) {
    case WXK_ESCAPE: return XK_Escape;
    case WXK_RETURN: return XK_Return;
    case WXK_NUMPAD_ENTER: return XK_KP_Enter;
    case WXK_TAB: return XK_Tab;
    case WXK_BACK: return XK_BackSpace;
    case WXK_DELETE: return XK_Delete;
    case WXK_SPACE: return XK_space;
    case WXK_LEFT: return XK_Left;
    case WXK_RIGHT: return XK_Right;
    case WXK_UP: return XK_Up;
    case WXK_DOWN: return XK_Down;
    case WXK_HOME: return XK_Home;
    case WXK_END: return XK_End;
    case WXK_PAGEUP: return XK_Page_Up;
    case WXK_PAGEDOWN: return XK_Page_Down;
    case WXK_CONTROL: return XK_Control_L;
    case WXK_SHIFT: return XK_Shift_L;
    case WXK_ALT: return XK_Alt_L;
    case WXK_MENU: return XK_Menu;
    case WXK_NUMPAD_ADD: return XK_KP_Add;
    case WXK_NUMPAD_SUBTRACT: return XK_KP_Subtract;
    default: break;
    }
    if (key >= WXK_F1 && key <= WXK_F12)
        return XK_F1 + (key - WXK_F1);
    return key > 0 && key < 0x100 ? static_cast<KeySym>(key) : NoSymbol;
}

void SendKey(KeySym sym, bool down)
{
    const KeyCode code = XKeysymToKeycode(XDisplay(), sym);
    if (code != 0)
        XTestFakeKeyEvent(XDisplay(), code, down ? True : False, CurrentTime);
}

// A key with its modifiers, and Shift where the key's symbol sits on the shifted level of its key. With Ctrl
// or Alt held a capital letter names its key, as a shortcut is written (Ctrl+O): no Shift comes with it.
void SendKeyStroke(int key, int modifiers)
{
    if ((modifiers & (wxMOD_CONTROL | wxMOD_ALT)) != 0 && key >= 'A' && key <= 'Z')
        key += 'a' - 'A';
    const KeySym sym = KeySymOf(key);
    const KeyCode code = XKeysymToKeycode(XDisplay(), sym);
    if (code == 0)
        return;
    if (XkbKeycodeToKeysym(XDisplay(), code, 0, 0) != sym && XkbKeycodeToKeysym(XDisplay(), code, 0, 1) == sym)
        modifiers |= wxMOD_SHIFT;
    const std::pair<int, KeySym> held[] = {{wxMOD_CONTROL, XK_Control_L}, {wxMOD_SHIFT, XK_Shift_L},
                                           {wxMOD_ALT, XK_Alt_L}};
    for (const auto& [modifier, modifierSym] : held)
        if (modifiers & modifier)
            SendKey(modifierSym, true);
    XTestFakeKeyEvent(XDisplay(), code, True, CurrentTime);
    XTestFakeKeyEvent(XDisplay(), code, False, CurrentTime);
    for (const auto& [modifier, modifierSym] : held)
        if (modifiers & modifier)
            SendKey(modifierSym, false);
    XSync(XDisplay(), False);
}

}  // namespace

void ResetDisplay()
{
    // The display outlives the tests: a key or button an earlier test left down would come with every
    // later key and click, and the pointer left over a place would hover whatever comes up there.
    char keys[32] = {};
    XQueryKeymap(XDisplay(), keys);
    for (int code = 0; code < 256; ++code) {
        if (keys[code / 8] & (1 << (code % 8)))
            XTestFakeKeyEvent(XDisplay(), static_cast<unsigned>(code), False, CurrentTime);
    }
    const Window root = DefaultRootWindow(XDisplay());
    Window under = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int wx = 0;
    int wy = 0;
    unsigned mask = 0;
    XQueryPointer(XDisplay(), root, &under, &child, &x, &y, &wx, &wy, &mask);
    const unsigned buttons[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (unsigned i = 0; i < 5; ++i) {
        if (mask & buttons[i])
            XTestFakeButtonEvent(XDisplay(), i + 1, False, CurrentTime);
    }
    XWindowAttributes screen {};
    XGetWindowAttributes(XDisplay(), root, &screen);
    XTestFakeMotionEvent(XDisplay(), -1, screen.width - 1, screen.height - 1, CurrentTime);
    XSetInputFocus(XDisplay(), PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(XDisplay(), False);
}

bool IsOnScreen(wxWindow* window)
{
    wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
    if (top == nullptr || !window->IsShownOnScreen() || !MapSeen(top->GetHandle()))
        return false;
    return (window == top || gtk_widget_get_mapped(window->GetHandle())) && Viewable(XWindowOf(top));
}

bool WaitOnScreen(wxWindow* window)
{
    return UiTest::WaitFor([&] { return IsOnScreen(window); });
}

bool Activate(wxTopLevelWindow* window)
{
    if (window == nullptr || !WaitOnScreen(window))
        return false;
    return UiTest::WaitFor([&] {
        if (!window->IsActive()) {
            Quietly([&] { return XSetInputFocus(XDisplay(), XWindowOf(window), RevertToParent, CurrentTime) != 0; });
        }
        return window->IsActive();
    }, std::chrono::seconds(5));
}

bool WaitForKeyboard()
{
    return UiTest::WaitFor(KeyboardReady);
}

bool PressKey(int key, int modifiers)
{
    if (KeySymOf(key) == NoSymbol || !WaitForKeyboard())
        return false;
    SendKeyStroke(key, modifiers);
    return true;
}

bool TypeText(const char* text)
{
    if (!WaitForKeyboard())
        return false;
    for (const char* c = text; *c != '\0'; ++c)
        SendKeyStroke(static_cast<unsigned char>(*c) == '\n' ? static_cast<int>(WXK_RETURN) : static_cast<unsigned char>(*c), 0);
    return true;
}

bool TryPressKey(int key, int modifiers)
{
    if (KeySymOf(key) == NoSymbol || !KeyboardReady())
        return false;
    SendKeyStroke(key, modifiers);
    return true;
}

namespace {

// The pointer on the point, and the toolkit has taken its move (a button counts a release as a click only
// over it), once the top-level X window is viewable and the topmost there: a click sent before the window is
// there, or while another lies over the point, goes to whatever is there.
bool PointerOnto(unsigned long topLevel, const wxPoint& screenPoint, wxUIActionSimulator& input)
{
    if (!UiTest::WaitFor([&] { return Viewable(topLevel) && TopLevelAt(screenPoint) == topLevel; }))
        return false;
    return UiTest::MoveTo(input, screenPoint);
}

// The window is on the screen and able to take the pointer (enabled, its place settled), then the pointer is
// on its point as PointerOnto puts it.
bool PointerOnto(wxWindow* window, const wxPoint& point, wxUIActionSimulator& input)
{
    if (!UiTest::WaitFor([&] { return IsOnScreen(window) && window->IsEnabled(); }))
        return false;
    return PointerOnto(XWindowOf(wxGetTopLevelParent(window)), window->ClientToScreen(point), input);
}

}  // namespace

bool ClickScreenPoint(unsigned long topLevel, const wxPoint& screenPoint, int button)
{
    wxUIActionSimulator input;
    if (!PointerOnto(topLevel, screenPoint, input))
        return false;
    input.MouseClick(button);
    UiTest::Flush();
    return true;
}

namespace {

// The pointer onto the window's point (PointerOnto), then the buttons; false, with no button sent, when the
// window cannot take them.
bool ButtonsAt(wxWindow* window, const wxPoint& point, const std::function<void(wxUIActionSimulator&)>& buttons)
{
    wxUIActionSimulator input;
    if (!PointerOnto(window, point, input))
        return false;
    buttons(input);
    return true;
}

}  // namespace

bool ClickAt(wxWindow* window, const wxPoint& point, int button)
{
    return ButtonsAt(window, point, [button](wxUIActionSimulator& input) {
        input.MouseClick(button);
        UiTest::Flush();
    });
}

bool ClickCentre(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    return ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

bool ClickOnScreen(const wxPoint& screenPoint, int button)
{
    // The program's top-level window at the point, once there is one there and the toolkit has it on screen.
    Window top = 0;
    if (!UiTest::WaitFor([&] {
            top = TopLevelAt(screenPoint);
            GtkWindow* own = top != 0 ? OwnWindowOf(top) : nullptr;
            return own != nullptr && MapSeen(GTK_WIDGET(own));
        }))
        return false;
    return ClickScreenPoint(top, screenPoint, button);
}

bool DoubleClickAt(wxWindow* window, const wxPoint& point)
{
    return ButtonsAt(window, point, [](wxUIActionSimulator& input) {
        input.MouseDblClick();
        UiTest::Flush();
    });
}

bool PressAt(wxWindow* window, const wxPoint& point)
{
    return ButtonsAt(window, point, [](wxUIActionSimulator& input) { input.MouseDown(); });
}

void ReleaseButton()
{
    wxUIActionSimulator().MouseUp();
}

void WheelAt(const wxPoint& screenPoint, int notches, bool ctrl)
{
    wxUIActionSimulator input;
    UiTest::MoveTo(input, screenPoint);
    // The key goes through the simulator's connection and the wheel through ours: the wheel turns once the
    // display holds the key down.
    if (ctrl) {
        input.KeyDown(WXK_CONTROL);
        UiTest::WaitFor([] { return wxGetKeyState(WXK_CONTROL); });
    }
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        XTestFakeButtonEvent(XDisplay(), button, True, CurrentTime);
        XTestFakeButtonEvent(XDisplay(), button, False, CurrentTime);
    }
    XSync(XDisplay(), False);  // the display has taken the wheel before the key comes up
    if (ctrl)
        input.KeyUp(WXK_CONTROL);
    UiTest::Flush();
}

bool WaitForMenuOnScreen(wxMenu* menu)
{
    return UiTest::WaitFor([menu] {
        if (menu == nullptr || menu->m_menu == nullptr)
            return false;
        GtkWidget* top = gtk_widget_get_toplevel(menu->m_menu);
        return top != nullptr && gtk_widget_get_mapped(top) && gtk_widget_get_mapped(menu->m_menu);
    });
}

void RequestClose(wxTopLevelWindow* window)
{
    XInput::SendCloseRequest(XDisplay(), XWindowOf(window));
}

namespace {

// A rectangle of an X window as a picture.
wxImage PhotographX(Window xid, int x, int y, int width, int height)
{
    XImage* shot = XGetImage(XDisplay(), xid, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                             AllPlanes, ZPixmap);
    if (shot == nullptr)
        return wxImage();
    wxImage image(width, height);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(shot, column, row);
            image.SetRGB(column, row, static_cast<unsigned char>((pixel >> 16) & 0xff),
                         static_cast<unsigned char>((pixel >> 8) & 0xff), static_cast<unsigned char>(pixel & 0xff));
        }
    }
    XDestroyImage(shot);
    return image;
}

}  // namespace

wxImage PhotographScreen(const wxRect& rect)
{
    XSync(XDisplay(), False);
    const Window root = DefaultRootWindow(XDisplay());
    XWindowAttributes attributes {};
    XGetWindowAttributes(XDisplay(), root, &attributes);
    const wxRect inside = rect.Intersect(wxRect(0, 0, attributes.width, attributes.height));
    if (inside.IsEmpty())
        return wxImage();
    return PhotographX(root, inside.x, inside.y, inside.width, inside.height);
}

bool SaveScreenshot(const wxImage& image, const std::string& name)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    mkdir("screenshots", 0755);
    return image.IsOk() && image.SaveFile(wxString::FromUTF8(("screenshots/" + name + ".png").c_str()),
                                          wxBITMAP_TYPE_PNG);
}

bool SaveScreenRect(const wxRect& rect, const std::string& name)
{
    return SaveScreenshot(PhotographScreen(rect), name);
}

wxImage Photograph(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    const Window xid = XWindowOf(top);
    if (xid == 0)
        return wxImage();
    XSync(XDisplay(), False);
    XWindowAttributes attributes {};
    XGetWindowAttributes(XDisplay(), xid, &attributes);
    const wxImage image = PhotographX(xid, 0, 0, attributes.width, attributes.height);
    if (!image.IsOk())
        return image;
    if (window == top)
        return image;
    const wxPoint topLeft = window->GetScreenPosition() - top->GetScreenPosition();
    return image.GetSubImage(wxRect(topLeft, window->GetSize()).Intersect(wxRect(image.GetSize())));
}

bool SaveScreenshot(wxWindow* window, const std::string& name)
{
    window->Refresh();
    window->Update();
    UiTest::Flush();
    return SaveScreenshot(Photograph(window), name);
}

ModalDriver::ModalDriver(std::function<bool(wxDialog*)> match, std::function<void(wxDialog*)> action,
                         std::chrono::milliseconds limit)
    : m_match(std::move(match)), m_action(std::move(action)), m_end(std::chrono::steady_clock::now() + limit)
{
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
    m_timer.Start(50);
}

ModalDriver::~ModalDriver()
{
    m_timer.Stop();
}

void ModalDriver::OnTick()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = wxDynamicCast(window, wxDialog);
        if (dialog == nullptr || !dialog->IsModal() || !IsOnScreen(dialog) || !m_match(dialog))
            continue;
        if (!m_acted) {
            m_acted = true;
            m_action(dialog);
        } else if (std::chrono::steady_clock::now() >= m_end) {
            m_timedOut = true;
            dialog->EndModal(wxID_ABORT);
        }
        return;
    }
}

KeyboardHeldElsewhere::KeyboardHeldElsewhere()
{
    m_held = XGrabKeyboard(XDisplay(), DefaultRootWindow(XDisplay()), False, GrabModeAsync, GrabModeAsync,
                           CurrentTime) == GrabSuccess;
    XSync(XDisplay(), False);
}

KeyboardHeldElsewhere::~KeyboardHeldElsewhere()
{
    if (!m_held)
        return;
    XUngrabKeyboard(XDisplay(), CurrentTime);
    XSync(XDisplay(), False);
}

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    m_file = std::tmpfile();
    m_saved = dup(STDERR_FILENO);
    if (m_file != nullptr)
        dup2(fileno(m_file), STDERR_FILENO);
}

std::string StderrCapture::Stop()
{
    if (m_saved < 0)
        return m_text;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
    if (m_file != nullptr) {
        std::rewind(m_file);
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof(buffer), m_file)) > 0)
            m_text.append(buffer, n);
        std::fclose(m_file);
        m_file = nullptr;
    }
    // What was captured still reaches the test's own output.
    if (!m_text.empty())
        std::fputs(m_text.c_str(), stderr);
    return m_text;
}

int StderrCapture::CountGtkComplaints(const std::string& text)
{
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find("-WARNING **") != std::string::npos || line.find("-CRITICAL **") != std::string::npos)
            ++count;
        start = end + 1;
    }
    return count;
}

// The button bar of a category that holds the button, shown (null when there is none).
wxRibbonButtonBar* ShowButtonBar(CRibbonLayout& ribbon, NsRibbon::Category category, int id)
{
    ribbon.SetActiveCategory(category);
    UiTest::Flush();
    std::vector<wxWindow*> pending(ribbon.GetCategory(category)->GetChildren().begin(),
                                   ribbon.GetCategory(category)->GetChildren().end());
    while (!pending.empty()) {
        wxWindow* window = pending.back();
        pending.pop_back();
        auto* bar = dynamic_cast<wxRibbonButtonBar*>(window);
        if (bar != nullptr && bar->GetItemById(id) != nullptr) {
            WaitOnScreen(bar);
            return bar;
        }
        for (wxWindow* child : window->GetChildren())
            pending.push_back(child);
    }
    return nullptr;
}

// A click on a button of a ribbon panel.
bool ClickRibbonButton(CRibbonLayout& ribbon, NsRibbon::Category category, int id)
{
    wxRibbonButtonBar* bar = ShowButtonBar(ribbon, category, id);
    if (bar == nullptr)
        return false;
    const wxRect rect = bar->GetItemRect(id);
    return ClickAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

}  // namespace UiInput
