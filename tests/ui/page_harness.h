// A small window holding one page of the page layer, for tests on the real web view.
#pragma once

#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/webview.h>

#include "views/html_layout.h"
#include "views/page_bridge.h"

namespace UiTest {

class PageHarness {
public:
    explicit PageHarness(const wxSize& size = wxSize(900, 700), const wxPoint& pos = wxPoint(20, 20))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Page test", pos, size);
        page = CPageBridge::Create(frame);
        if (page) {
            page->SetEventSink([this](const PageEvent& event) {
                events.push_back(event);
                if (event.kind == PageEvent::Ready)
                    layout.Assign(page);
            });
        }
        frame->Show();
        WaitFor([&] { return frame->IsShownOnScreen(); });
    }

    ~PageHarness()
    {
        page.reset();
        frame->Destroy();
        Flush();
    }

    // Loads a template and waits until the layout is bound to it.
    bool Load(int resourceId = CPageBridge::SummaryTemplate)
    {
        const std::size_t before = ReadyCount();
        if (!page || !page->LoadTemplate(resourceId))
            return false;
        return WaitFor([&] { return ReadyCount() > before && layout.IsAssigned(); });
    }

    bool LoadUser(const std::wstring& path)
    {
        const std::size_t before = ReadyCount();
        if (!page || !page->LoadUserTemplate(path))
            return false;
        return WaitFor([&] { return ReadyCount() > before && layout.IsAssigned(); });
    }

    std::size_t ReadyCount() const { return Count(PageEvent::Ready); }

    std::size_t Count(PageEvent::Kind kind) const
    {
        std::size_t count = 0;
        for (const PageEvent& event : events)
            count += event.kind == kind ? 1 : 0;
        return count;
    }

    // Presses F1 in the page (which has the keyboard focus) and waits until the page reports it: by then every
    // key and click sent through the display before it has reached the page.
    bool WaitForInputToArrive()
    {
        const std::size_t before = Count(PageEvent::HelpKey);
        return UiInput::PressKey(WXK_F1) && WaitFor([&] { return Count(PageEvent::HelpKey) > before; });
    }

    // One script operation's answer (sends everything posted before it first).
    JsonValue Ask(const std::string& operation, const JsonArray& arguments = JsonArray())
    {
        JsonValue result;
        EXPECT_TRUE(page->Call(operation, arguments, result)) << operation;
        return result;
    }

    // An element's property by id, read through the page.
    std::wstring Property(const std::wstring& id, const char* property)
    {
        CHTMLLayout::cHtmlElement element = layout.GetDocument().GetElementById(id);
        JsonValue result;
        if (!element.IsValid())
            return L"<missing>";
        EXPECT_TRUE(page->Call("nodeGet", {JsonValue(element.GetObject().handle), JsonValue(property)}, result));
        return NsPageValue::TextOf(result);
    }

    // A point inside an element (by id), in screen coordinates: dx, dy from its top left corner.
    wxPoint ScreenPoint(const std::wstring& id, int dx = 4, int dy = 6)
    {
        CHTMLLayout::cHtmlElement element = layout.GetDocument().GetElementById(id);
        JsonValue box;
        EXPECT_TRUE(element.IsValid() && page->Call("rect", {JsonValue(element.GetObject().handle)}, box));
        const wxPoint client(NsPageValue::IntOf(NsPageValue::Member(box, "x")) + dx,
                             NsPageValue::IntOf(NsPageValue::Member(box, "y")) + dy);
        return page->GetWebView()->ClientToScreen(client);
    }

    // Waits until the page's caret or selection lies inside the element with the id.
    bool WaitForCaretIn(const std::wstring& id)
    {
        return WaitFor([&] {
            for (CHTMLLayout::cHtmlElement e = layout.GetDocument().GetSelectedElement(true); e.IsValid(); e = e.GetParent()) {
                if (e.GetId() == id)
                    return true;
            }
            return false;
        });
    }

    // The view's pixels as its window shows them now; saved as a PNG when a name is given. (A screen
    // DC here hands back the first picture it took again and again, so the frame's own DC is read.)
    wxImage Capture(const char* name = nullptr)
    {
        wxWebView* view = page->GetWebView();
        wxClientDC client(frame);
        const wxRect rect(view->GetPosition(), view->GetSize());
        wxBitmap bitmap(rect.width, rect.height);
        {
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, rect.width, rect.height, &client, rect.x, rect.y);
        }
        const wxImage image = bitmap.ConvertToImage();
        if (name != nullptr)
            UiInput::SaveScreenshot(image, name);
        return image;
    }

    wxFrame* frame = nullptr;
    std::shared_ptr<CPageBridge> page;
    CHTMLLayout layout;
    std::vector<PageEvent> events;
};

}  // namespace UiTest
