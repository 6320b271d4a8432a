/*
 * Turns forwarded motion and leave events into a hover flag, and repaints the owner only when that
 * flag changes. Both handlers pass through EventWindow, which stops them when Init has given no
 * owner.
 */
#include "platform/wx/mouse_mgr.h"

#include "foundation/errors.h"

#include <wx/window.h>

CMouseMgr::CMouseMgr() = default;

void CMouseMgr::Init(wxWindow* owner, std::uint16_t flags)
{
    m_owner = owner;
    m_flags = flags;
}

void CMouseMgr::RepaintOwner()
{
    // Refresh only queues the repaint; its argument says whether the background is erased too.
    if ((m_flags & kRepaintOnHover) != 0)
        m_owner->Refresh(false);
    if ((m_flags & kRedrawFrameOnHover) != 0)
        m_owner->Refresh(true);
}

wxWindow* CMouseMgr::EventWindow(wxWindow* window, std::uint32_t line, const char* func) const
{
    NsGlobal::Assert(static_cast<const void*>(m_owner), line, func, "mouse_mgr.cpp");
    if (m_owner == nullptr)
        return nullptr;
    return window != nullptr ? window : m_owner;
}

bool CMouseMgr::OnMouseMove(wxWindow* window)
{
    window = EventWindow(window, __LINE__, "CMouseMgr::OnMouseMove");
    if (window == nullptr)
        return false;
    if (m_hover) {
        // wx delivers the leave event of every window by itself: moving to another window only
        // changes which one this manager answers for.
        m_tracked = window;
        return false;
    }
    m_hover = true;
    RepaintOwner();
    m_tracked = window;
    return true;
}

bool CMouseMgr::OnMouseOut(wxWindow* window)
{
    window = EventWindow(window, __LINE__, "CMouseMgr::OnMouseOut");
    // After a move from one window to another, a late leave from the first must not end the hover:
    // only the tracked window's leave does.
    if (window == nullptr || !m_hover || window != m_tracked)
        return false;
    m_hover = false;
    RepaintOwner();
    return true;
}
