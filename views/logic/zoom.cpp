/*
 * Keeps one zoom level and applies it to whichever page is passed in. Applying, stepping and
 * resetting first run Init until one page has given both level and range; after that the stored
 * values are used and pages are only written to. Wheel input is gathered into whole notches, which
 * go through the same stepping as the zoom commands. The level belongs to the shared object, so a
 * step taken on one page reaches another only when ApplyZoom is called for it.
 */
#include "views/logic/zoom.h"

#include <memory>

#include "foundation/errors.h"
#include "foundation/log.h"

namespace {

const char kSourceFile[] = "AlgZoom";

}  // namespace

const char* CAlgZoom::ReportName(bool init) const
{
    if (GetKind() == NsZoom::Kind::Optical)
        return init ? "CAlgZoomOptical::Init" : "CAlgZoomOptical::Zoom";
    return init ? "CAlgZoom::Init" : "CAlgZoom::Zoom";
}

// A level that was read is stored even if the range fails, but the caller's flag stays false, so
// the next call reads both again.
bool CAlgZoom::Init(IZoomPage& page)
{
    int current = 0;
    const bool haveLevel = page.GetZoom(GetKind(), current);
    NsGlobal::Assert(haveLevel, __LINE__, ReportName(true), kSourceFile);
    if (haveLevel) {
        m_current = current;
        m_initial = current;
    }
    int minimum = 0;
    int maximum = 0;
    const bool haveRange = page.GetZoomRange(GetKind(), minimum, maximum) && minimum <= maximum;
    NsGlobal::Assert(haveRange, __LINE__, ReportName(true), kSourceFile);
    if (haveRange) {
        m_minimum = minimum;
        m_maximum = maximum;
        m_step = StepSize();
    }
    return haveLevel && haveRange;
}

void CAlgZoom::Zoom(int level, IZoomPage& page)
{
    NsGlobal::Assert(page.SetZoom(GetKind(), level), __LINE__, ReportName(false), kSourceFile);
}

void CAlgZoom::ApplyZoom(IZoomPage& page)
{
    NsGlobal::Trace(L"CAlgZoom::ApplyZoom");
    // Until a page has told the level and the range, nothing is known to apply: the next page is asked.
    if (!m_initialised)
        m_initialised = Init(page);
    if (m_initialised)
        Zoom(m_current, page);
}

void CAlgZoom::ZoomIn(IZoomPage& page)
{
    NsGlobal::Trace(L"CAlgZoom::ZoomIn");
    StepBy(1, page);
}

void CAlgZoom::ZoomOut(IZoomPage& page)
{
    NsGlobal::Trace(L"CAlgZoom::ZoomOut");
    StepBy(-1, page);
}

void CAlgZoom::ZoomReset(IZoomPage& page)
{
    NsGlobal::Trace(L"CAlgZoom::ZoomReset");
    if (!m_initialised)
        m_initialised = Init(page);
    if (!m_initialised)
        return;
    m_current = m_initial;
    Zoom(m_current, page);
}

void CAlgZoom::StepBy(int direction, IZoomPage& page)
{
    if (!m_initialised)
        m_initialised = Init(page);
    if (!m_initialised || (direction > 0 ? m_current >= m_maximum : m_current <= m_minimum))
        return;
    // The step may overshoot and is then cut to the bound: with step 20 and maximum 150, level 140
    // goes to 160 and ends at 150. The next step down starts from there and gives 130.
    m_current += direction * m_step;
    if (m_current > m_maximum)
        m_current = m_maximum;
    if (m_current < m_minimum)
        m_current = m_minimum;
    Zoom(m_current, page);
}

int CAlgZoom::OnWheel(int delta, IZoomPage& page)
{
    if (delta == 0)
        return 0;
    // However far one event claims the wheel went, it steps through the whole range at most.
    constexpr int kFarthest = 100 * kNotch;
    delta = delta > kFarthest ? kFarthest : delta < -kFarthest ? -kFarthest : delta;
    if (m_wheel != 0 && (m_wheel > 0) != (delta > 0))
        m_wheel = 0;
    m_wheel += delta;
    // Division truncates toward zero, so the remainder keeps its sign: -150 gives -1 notch and
    // leaves -30 pending.
    const int notches = m_wheel / kNotch;
    m_wheel -= notches * kNotch;
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
        if (notches > 0)
            ZoomOut(page);
        else
            ZoomIn(page);
    }
    return notches;
}

namespace {

std::unique_ptr<CAlgZoom>& ZoomObject()
{
    static std::unique_ptr<CAlgZoom> zoom;
    return zoom;
}

}  // namespace

// The argument counts only while no object exists. ReleaseZoomAlgorithm destroys the object, so
// pointers obtained earlier must not be used afterwards.
CAlgZoom* GetZoomAlgorithm(bool optical)
{
    std::unique_ptr<CAlgZoom>& zoom = ZoomObject();
    if (!zoom) {
        if (optical)
            zoom = std::make_unique<CAlgZoomOptical>();
        else
            zoom = std::make_unique<CAlgZoom>();
    }
    return zoom.get();
}

void ReleaseZoomAlgorithm()
{
    ZoomObject().reset();
}
