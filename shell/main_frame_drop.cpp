/*
 * Takes drops on the frame and its panes and queues them for the frame to handle later.
 * CDropTarget registers its formats in one composite, answers the hover by whether any of them
 * matches, and on the drop fetches the data and passes its bytes to HandOverDrop under the
 * format's name. That function sorts by the name: files go to OnDropFiles through CallAfter,
 * addresses and plain text go through PostDropData to CMainFrame::OnMessage.
 */
#include "shell/main_frame_drop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/strings.h"
#include "platform/wx/window_message.h"
#include "shell/logic/copy_data.h"
#include "shell/main_frame.h"
#include "shell/logic/main_frame_drop_rules.h"
#include "res/window_messages.h"
#include "platform/wx/wx_text.h"

namespace {

const char* const kUriList = "text/uri-list";
const char* const kMozUrl = "text/x-moz-url";
const char* const kNetscapeUrl = "_NETSCAPE_URL";
const char* const kUrlFormat = "UniformResourceLocator";
const char* const kPlainText = "text/plain";

// Posts the bytes as WM_DROPDATA: the text carries the bytes one to a character, lParam 1 for an
// address, 0 for plain text.
void PostDropData(CMainFrame* frame, const char* data, std::size_t size, bool isAddress)
{
    // One byte past the limit is let through, so a drop that is too long still arrives longer than
    // kDropDataMaxBytes, without copying the rest.
    const std::size_t bounded = std::min(size, kDropDataMaxBytes + 1);
    NsMessage::PostTextMessage(frame, QMsg::WM_DROPDATA, wxString::From8BitData(data, bounded), isAddress ? 1 : 0);
}

}  // namespace

CDropTarget::CDropTarget(CMainFrame* frame) : m_frame(frame), m_composite(new wxDataObjectComposite())
{
    m_composite->Add(new wxCustomDataObject(wxDataFormat(kUriList)), true);
    m_composite->Add(new wxCustomDataObject(wxDataFormat(kMozUrl)));
    m_composite->Add(new wxCustomDataObject(wxDataFormat(kNetscapeUrl)));
    m_composite->Add(new wxCustomDataObject(wxDataFormat(kUrlFormat)));
    m_composite->Add(new wxTextDataObject());
    // The target owns the composite from here, and the composite owns the objects added to it;
    // m_composite only borrows it and must not be deleted.
    SetDataObject(m_composite);
}

bool CDropTarget::IsOffered()
{
    return GetMatchingPair() != wxDF_INVALID;
}

wxDragResult CDropTarget::OnDragOver(wxCoord /*x*/, wxCoord /*y*/, wxDragResult /*def*/)
{
    return IsOffered() ? wxDragCopy : wxDragNone;
}

bool CDropTarget::OnDrop(wxCoord /*x*/, wxCoord /*y*/)
{
    return IsOffered();
}

wxDragResult CDropTarget::OnData(wxCoord /*x*/, wxCoord /*y*/, wxDragResult def)
{
    // GetData fills the composite, so it must come before GetReceivedFormat, which tells which of
    // the objects got the data.
    if (!GetData())
        return wxDragNone;
    const wxDataFormat format = m_composite->GetReceivedFormat();
    wxDataObjectSimple* simple = m_composite->GetObject(format);
    if (simple == nullptr)
        return wxDragNone;
    if (format.GetType() == wxDF_TEXT || format.GetType() == wxDF_UNICODETEXT) {
        const std::string utf8 = NsWxText::ToUtf8(static_cast<wxTextDataObject*>(simple)->GetText());
        return HandleDrop(kPlainText, utf8.data(), utf8.size()) ? wxDragCopy : wxDragNone;
    }
    // Only the text object, handled above, is not a wxCustomDataObject, so this cast holds.
    auto* custom = static_cast<wxCustomDataObject*>(simple);
    return HandleDrop(NsWxText::ToUtf8(format.GetId()), custom->GetData(), custom->GetSize()) ? def
                                                                                                          : wxDragNone;
}

bool CDropTarget::HandleDrop(const std::string& format, const void* data, std::size_t size)
{
    return HandOverDrop(m_frame, format, data, size);
}

bool HandOverDrop(CMainFrame* frame, const std::string& format, const void* data, std::size_t size)
{
    if (frame == nullptr || data == nullptr)
        return false;
    const char* bytes = static_cast<const char*>(data);
    if (format == kUriList) {
        const UriListDrop drop = ParseUriList(bytes, size);
        if (!drop.files.empty()) {
            const std::vector<std::wstring> files = drop.files;
            // The files are copied into the call because it runs after this function, and drop
            // with it, has ended.
            frame->CallAfter([frame, files] { frame->OnDropFiles(files); });
            return true;
        }
        if (drop.address.empty())
            return false;
        const std::string address = NsGlobal::ToStdString(drop.address);
        PostDropData(frame, address.data(), address.size(), true);
        return true;
    }
    if (format == kMozUrl) {
        // UTF-16 in host order: the address, a line feed, the title.
        std::u16string units;
        // An odd last byte is left out: size 5 gives the units at 0 and 2. The second bound stops
        // after kDropDataMaxBytes + 1 units.
        for (std::size_t i = 0; i + 1 < size && i < 2 * (kDropDataMaxBytes + 1); i += 2) {
            char16_t u = 0;
            // Copied rather than read through a cast, since the buffer need not be aligned for
            // char16_t.
            std::memcpy(&u, bytes + i, 2);
            units.push_back(u);
        }
        const std::string text = NsGlobal::ToStdString(Utf16ToWide(units));
        PostDropData(frame, text.data(), text.size(), true);
        return true;
    }
    if (format == kNetscapeUrl || format == kUrlFormat) {
        PostDropData(frame, bytes, size, true);
        return true;
    }
    if (format == kPlainText) {
        PostDropData(frame, bytes, size, false);
        return true;
    }
    return false;
}
