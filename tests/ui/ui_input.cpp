#include "tests/ui/ui_input.h"

#include <sys/stat.h>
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
#include <X11/extensions/XTest.h>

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

void ClickAt(wxWindow* window, const wxPoint& point)
{
    wxUIActionSimulator input;
    UiTest::MoveTo(input, window->ClientToScreen(point));  // the pointer is there before the button goes down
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
