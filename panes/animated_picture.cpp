/*
 * Turns bytes from memory, a file or an embedded resource into one still frame or a list of GIF
 * frames, and shows them through a player that composes the canvas. The path and resource loaders
 * both end in the byte loader, which unloads first, tells GIFs from other pictures and sizes the
 * control and its canvas. Loading alone does not draw the picture: Draw must follow, to compose
 * the still or start the animation. The animation's callback posts repaint requests to the
 * user-interface thread, where OnPaint copies the canvas out as an image.
 */
#include "panes/animated_picture.h"

#include <cstring>
#include <vector>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "panes/logic/gif_reader.h"
#include "res/resources.h"

namespace {

// Runs before every decode, so each handler is looked up first: AddHandler takes ownership of a
// new object, and repeats would pile up in the list.
void EnsureImageHandlers()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr)
        wxImage::AddHandler(new wxGIFHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
        wxImage::AddHandler(new wxJPEGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
}

// Packs as 0x00RRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456. FromRgb undoes this and
// ignores the top byte.
std::uint32_t ToRgb(const wxColour& c)
{
    return (static_cast<std::uint32_t>(c.Red()) << 16) | (static_cast<std::uint32_t>(c.Green()) << 8) | c.Blue();
}

wxColour FromRgb(std::uint32_t rgb)
{
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

CAnimFrame ImageToFrame(const wxImage& image)
{
    CAnimFrame frame;
    if (!image.IsOk())
        return frame;
    frame.width = image.GetWidth();
    frame.height = image.GetHeight();
    // The cast comes before the multiplication, so the product is computed in size_t and not in
    // int.
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const bool mask = image.HasMask();
    const unsigned char mr = mask ? image.GetMaskRed() : 0;
    const unsigned char mg = mask ? image.GetMaskGreen() : 0;
    const unsigned char mb = mask ? image.GetMaskBlue() : 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const unsigned char r = rgb[i * 3], g = rgb[i * 3 + 1], b = rgb[i * 3 + 2];
        bool transparent = mask && r == mr && g == mg && b == mb;
        // A frame pixel is either opaque or transparent, so partial alpha is cut in the middle:
        // 127 becomes transparent, 128 stays opaque.
        if (alpha != nullptr && alpha[i] < 128)
            transparent = true;
        // The top byte marks opacity: opaque (255, 128, 0) becomes 0xFFFF8000. A transparent pixel
        // keeps its colour bits under a zero top byte.
        frame.pixels[i] = (transparent ? 0u : 0xFF000000u) | (static_cast<std::uint32_t>(r) << 16)
                          | (static_cast<std::uint32_t>(g) << 8) | b;
    }
    return frame;
}

bool DecodePicture(const void* data, std::size_t size, wxImage& image)
{
    if (data == nullptr || size == 0)
        return false;
    EnsureImageHandlers();
    wxLogNull quiet;  // a picture that does not decode is reported by the answer, not by a log window
    // The stream reads the caller's bytes in place, so they must stay valid until LoadFile
    // returns.
    wxMemoryInputStream stream(data, size);
    return image.LoadFile(stream, wxBITMAP_TYPE_ANY) && image.IsOk();
}

CPictureEx::CPictureEx() : m_self(std::make_shared<CPictureEx*>(this)) {}

CPictureEx::CPictureEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : m_self(std::make_shared<CPictureEx*>(this))
{
    Create(parent, id, pos, size);
}

CPictureEx::~CPictureEx()
{
    // The animation has to end before the members it uses go. Dropping m_self afterwards makes
    // repaint calls still waiting in the event queue find an expired handle and do nothing.
    UnLoad();
    m_self.reset();
}

bool CPictureEx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // Keeps the system from erasing the background before a paint, which would flicker between
    // animation frames.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CPictureEx::OnPaint, this);
    Bind(wxEVT_DESTROY, &CPictureEx::OnDestroyWindow, this);
    return true;
}

bool CPictureEx::Load(const void* data, std::size_t size)
{
    NsGlobal::Trace(L"CPictureEx::Load");
    UnLoad();
    if (data == nullptr || size == 0)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The content decides, not a file name or resource type: anything without a GIF signature is
    // loaded as a still.
    if (!NsGif::IsGifSignature(bytes, size))
        return LoadStill(data, size);

    NsGif::CGifReader reader;
    if (!reader.Open(bytes, size))
        return false;
    m_isGif = true;
    m_pictureSize = wxSize(reader.GetWidth(), reader.GetHeight());

    const int count = reader.CountFrames();
    if (count <= 0) {
        m_isGif = false;
        m_pictureSize = wxSize();
        return false;
    }
    // A GIF of one frame needs no thread and takes the still path. IsGIF then answers true while
    // IsAnimatedGIF answers false.
    if (count == 1) {
        const bool ok = LoadStill(data, size);
        m_isGif = ok;
        return ok;
    }

    std::vector<CAnimFrame> frames;
    // Every part is a GIF of its own that wx can decode alone. Position, delay and disposal are
    // not in the decoded image, so they are copied over from the part.
    for (const NsGif::GifFrame& part : NsGif::SplitFrames(bytes, size)) {
        wxImage image;
        if (!DecodePicture(part.gif.data(), part.gif.size(), image))
            continue;  // a frame that does not decode is dropped
        CAnimFrame frame = ImageToFrame(image);
        frame.left = part.left;
        frame.top = part.top;
        frame.delay = part.delay;
        frame.disposal = part.disposal;
        frames.push_back(std::move(frame));
    }
    if (frames.empty()) {
        UnLoad();
        return false;
    }
    m_player.SetFrames(std::move(frames));
    return PrepareCanvas(m_pictureSize);
}

bool CPictureEx::Load(const wxString& path)
{
    NsGlobal::Trace(L"CPictureEx::Load");
    NsGlobal::Assert(!path.empty(), __LINE__, "CPictureEx::Load", "PictureEx");
    UnLoad();  // a new load always unloads first, also when it fails
    if (path.empty())
        return false;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    // Catches an empty file as well as a failed length query, which is negative and would turn
    // into a huge size in the cast below.
    const wxFileOffset length = file.Length();
    if (length <= 0)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    // The local buffer may go after this call, because the loader keeps decoded frames and no
    // pointer into the bytes.
    return Load(bytes.data(), bytes.size());
}

bool CPictureEx::Load(const char* resourceName, const char* resourceType)
{
    NsGlobal::Trace(L"CPictureEx::Load");
    NsGlobal::Assert(resourceName, __LINE__, "CPictureEx::Load", "PictureEx");
    NsGlobal::Assert(resourceType, __LINE__, "CPictureEx::Load", "PictureEx");
    UnLoad();
    if (resourceName == nullptr || resourceType == nullptr)
        return false;
    std::string content;
    if (!QuilletRes::Find(resourceName, content))
        return false;
    return Load(content.data(), content.size());
}

bool CPictureEx::LoadStill(const void* data, std::size_t size)
{
    wxImage image;
    if (!DecodePicture(data, size, image))
        return false;
    m_still = ImageToFrame(image);
    m_hasStill = true;
    m_pictureSize = wxSize(image.GetWidth(), image.GetHeight());
    return PrepareCanvas(m_pictureSize);
}

bool CPictureEx::PrepareCanvas(const wxSize& size)
{
    if (size.x <= 0 || size.y <= 0)
        return false;
    // The control takes the picture's size, and the minimum size keeps a sizer from shrinking it
    // below that.
    SetSize(size);
    SetMinSize(size);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    m_player.Prepare(size.x, size.y, ToRgb(face), ToRgb(menu));
    return true;
}

bool CPictureEx::Draw()
{
    NsGlobal::Trace(L"CPictureEx::Draw");
    if (!m_player.IsPrepared())
        return false;
    if (IsAnimatedGIF()) {
        // The callback holds a weak handle and not the window, so a running animation neither
        // keeps the control alive nor touches it after destruction. The handle is locked inside
        // the posted call, on the thread that also destroys the window, so the window cannot
        // vanish between the check and the Refresh.
        std::weak_ptr<CPictureEx*> weak = m_self;
        m_player.Start([weak] {
            if (wxTheApp == nullptr)
                return;
            wxTheApp->CallAfter([weak] {
                if (auto self = weak.lock()) {
                    ++(*self)->m_repaintRequests;
                    (*self)->Refresh(false);
                }
            });
        });
        // False here does not mean failure: the animation was started, but no still picture was
        // drawn.
        return false;
    }
    if (!m_hasStill || !m_player.DrawStill(m_still))
        return false;
    Refresh(false);
    return true;
}

void CPictureEx::Stop()
{
    NsGlobal::Trace(L"CPictureEx::Stop");
    m_player.Stop(std::chrono::milliseconds(5000));
}

void CPictureEx::UnLoad()
{
    NsGlobal::Trace(L"CPictureEx::UnLoad");
    // Stopping comes first, since the animation works on the frames that Reset and the lines below
    // discard.
    Stop();
    m_player.Reset();
    m_still = CAnimFrame();
    m_hasStill = false;
    m_isGif = false;
    m_pictureSize = wxSize();
    m_paintRect = wxRect();
}

wxColour CPictureEx::GetBkColor() const
{
    return FromRgb(m_player.GetBkColor());
}

void CPictureEx::SetBkColor(const wxColour& colour)
{
    m_player.SetBkColor(ToRgb(colour));
    Refresh(false);
}

wxImage CPictureEx::GetCanvasImage() const
{
    // Works on a copy of the canvas, so the conversion below does not depend on what the animation
    // composes meanwhile.
    CFrameCanvas canvas;
    m_player.CopyCanvas(canvas);
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        return wxImage();
    // The new image is left uncleared because the loop writes all its pixels. The top byte of a
    // canvas pixel is dropped.
    wxImage image(canvas.Width(), canvas.Height(), false);
    unsigned char* out = image.GetData();
    const auto& px = canvas.Pixels();
    for (std::size_t i = 0; i < px.size(); ++i) {
        out[i * 3] = (px[i] >> 16) & 0xFF;
        out[i * 3 + 1] = (px[i] >> 8) & 0xFF;
        out[i * 3 + 2] = px[i] & 0xFF;
    }
    return image;
}

void CPictureEx::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxImage image = GetCanvasImage();
    if (!image.IsOk())
        return;
    // An empty paint rectangle, the state after UnLoad, means the whole picture.
    if (m_paintRect.GetWidth() < 1) {
        dc.DrawBitmap(wxBitmap(image), 0, 0);
        return;
    }
    // Clipped because GetSubImage needs a rectangle inside the image: (10, 10, 50, 50) on a 40 x
    // 40 picture leaves (10, 10, 30, 30). The part is drawn at the control's corner, not at its
    // own offset.
    const wxRect part = m_paintRect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    if (!part.IsEmpty())
        dc.DrawBitmap(wxBitmap(image.GetSubImage(part)), 0, 0);
}

void CPictureEx::OnDestroyWindow(wxWindowDestroyEvent& event)
{
    // Destroy events of child windows can arrive here too, and those must not stop the animation.
    if (event.GetEventObject() == this)
        Stop();
    event.Skip();
}

wxSize CPictureEx::DoGetBestSize() const
{
    return m_pictureSize.x > 0 ? m_pictureSize : wxSize(16, 16);
}
