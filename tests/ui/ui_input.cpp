#include "tests/ui/ui_input.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/imagpng.h>
#include <wx/ribbon/buttonbar.h>

// X11 last: its macros (None, Status, ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x_close_request.h"

namespace UiInput {

namespace {

// The tests' own connection to the display the program draws on.
Display* XDisplay()
{
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

void Pause(int ms)
{
    UiTest::WaitFor([] { return false; }, std::chrono::milliseconds(ms));
}

}  // namespace

unsigned long XWindowOf(wxWindow* window)
{
    // GTK's two calls are looked up in the running program, which has loaded GTK for wx.
    using WidgetWindow = void* (*)(void*);
    using WindowXid = unsigned long (*)(void*);
    static const auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto windowXid = reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (window == nullptr || widgetWindow == nullptr || windowXid == nullptr || window->GetHandle() == nullptr)
        return 0;
    void* gdk = widgetWindow(window->GetHandle());
    return gdk != nullptr ? windowXid(gdk) : 0;
}

bool Activate(wxTopLevelWindow* window)
{
    if (window == nullptr || !UiTest::WaitFor([&] { return window->IsShownOnScreen(); }))
        return false;
    return UiTest::WaitFor([&] {
        if (!window->IsActive()) {
            XSetInputFocus(XDisplay(), XWindowOf(window), RevertToParent, CurrentTime);
            XFlush(XDisplay());
        }
        return window->IsActive();
    }, std::chrono::seconds(5));
}

namespace {

// The toolkit's calls, looked up in the running program (which has loaded GTK for wx).
template <typename Function>
Function Gtk(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The shown message box's GTK window, or null.
void* ShownMessageBox()
{
    using ListToplevels = void* (*)();     // GList*
    using Visible = int (*)(void*);
    using TypeName = const char* (*)(unsigned long);
    using ListFree = void (*)(void*);
    static const auto list = Gtk<ListToplevels>("gtk_window_list_toplevels");
    static const auto visible = Gtk<Visible>("gtk_widget_get_visible");
    static const auto typeName = Gtk<TypeName>("g_type_name");
    static const auto listFree = Gtk<ListFree>("g_list_free");
    if (list == nullptr || visible == nullptr || typeName == nullptr || listFree == nullptr)
        return nullptr;
    struct Link {  // GList
        void* data;
        Link* next;
        Link* prev;
    };
    struct Instance {  // GTypeInstance: its class, whose first member is the type
        unsigned long* klass;
    };
    void* found = nullptr;
    Link* windows = static_cast<Link*>(list());
    for (Link* at = windows; at != nullptr && found == nullptr; at = at->next) {
        const char* name = typeName(*static_cast<Instance*>(at->data)->klass);
        if (name != nullptr && std::string(name) == "GtkMessageDialog" && visible(at->data))
            found = at->data;
    }
    listFree(windows);
    return found;
}

unsigned long XWindowOfWidget(void* widget)
{
    using WidgetWindow = void* (*)(void*);
    using WindowXid = unsigned long (*)(void*);
    static const auto widgetWindow = Gtk<WidgetWindow>("gtk_widget_get_window");
    static const auto windowXid = Gtk<WindowXid>("gdk_x11_window_get_xid");
    void* gdk = widget != nullptr && widgetWindow != nullptr ? widgetWindow(widget) : nullptr;
    return gdk != nullptr && windowXid != nullptr ? windowXid(gdk) : 0;
}

}  // namespace

bool FindMessageBox(wxRect& screenRect)
{
    const unsigned long xid = XWindowOfWidget(ShownMessageBox());
    if (xid == 0)
        return false;
    XWindowAttributes attributes {};
    Window child = 0;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(XDisplay(), xid, &attributes) ||
        !XTranslateCoordinates(XDisplay(), xid, DefaultRootWindow(XDisplay()), 0, 0, &x, &y, &child))
        return false;
    screenRect = wxRect(x, y, attributes.width, attributes.height);
    return attributes.map_state == IsViewable;
}

bool PressKeyInMessageBox(int key)
{
    const unsigned long xid = XWindowOfWidget(ShownMessageBox());
    if (xid == 0)
        return false;
    XSetInputFocus(XDisplay(), xid, RevertToParent, CurrentTime);
    XSync(XDisplay(), False);
    Pause(50);  // the box learns it has the keyboard
    wxUIActionSimulator().Char(key);
    return true;
}

void DismissMessageBox()
{
    using Response = void (*)(void*, int);
    static const auto response = Gtk<Response>("gtk_dialog_response");
    if (void* box = ShownMessageBox(); box != nullptr && response != nullptr)
        response(box, -4);  // GTK_RESPONSE_DELETE_EVENT
}

void ClickAt(wxWindow* window, const wxPoint& point)
{
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(point));
    Pause(30);  // let the pointer arrive before the button goes down
    input.MouseClick();
    UiTest::Flush();
}

void ClickCentre(wxWindow* window)
{
    const wxSize size = window->GetClientSize();
    ClickAt(window, wxPoint(size.x / 2, size.y / 2));
}

void WheelAt(const wxPoint& screenPoint, int notches, bool ctrl)
{
    // XTest's one call, from the library wx has loaded for its input simulator.
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    static const auto fakeButton = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    if (fakeButton == nullptr)
        return;
    wxUIActionSimulator input;
    input.MouseMove(screenPoint);
    Pause(30);
    if (ctrl)
        input.KeyDown(WXK_CONTROL);
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        fakeButton(XDisplay(), button, True, CurrentTime);
        fakeButton(XDisplay(), button, False, CurrentTime);
        XFlush(XDisplay());
        Pause(30);
    }
    if (ctrl)
        input.KeyUp(WXK_CONTROL);
    UiTest::Flush();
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

namespace {

bool SaveInScreenshots(const wxImage& image, const std::string& name)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    mkdir("screenshots", 0755);
    return image.IsOk() && image.SaveFile(wxString::FromUTF8(("screenshots/" + name + ".png").c_str()),
                                          wxBITMAP_TYPE_PNG);
}

}  // namespace

bool SaveScreenRect(const wxRect& rect, const std::string& name)
{
    return SaveInScreenshots(PhotographScreen(rect), name);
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
    Pause(200);  // the X server draws what was just painted
    return SaveInScreenshots(Photograph(window), name);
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
        if (dialog == nullptr || !dialog->IsModal() || !dialog->IsShownOnScreen() || !m_match(dialog))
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
            UiTest::WaitFor([&] { return bar->IsShownOnScreen(); });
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
    ClickAt(bar, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    return true;
}

}  // namespace UiInput
