// The drop target of the frame and the panes: files, web addresses and plain text.
#pragma once

#include <cstddef>
#include <string>

#include <wx/dnd.h>

class CMainFrame;

class CDropTarget : public wxDropTarget {
public:
    explicit CDropTarget(CMainFrame* frame);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override { return OnDragOver(x, y, def); }
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // Hands dropped bytes of one format to the frame (posted, so nothing runs inside the drag).
    // Formats: "text/uri-list", "text/x-moz-url" (UTF-16), "_NETSCAPE_URL", "UniformResourceLocator",
    // "text/plain". False when the format is unknown or nothing could be taken.
    bool HandleDrop(const std::string& format, const void* data, std::size_t size);

private:
    bool IsOffered();

    CMainFrame* m_frame;
    wxDataObjectComposite* m_composite;
};

// Hands dropped bytes of one format to the frame, as a drop on its drop targets does (the page of a view
// takes drops itself and hands them over here). False when the format is unknown or nothing could be taken.
bool HandOverDrop(CMainFrame* frame, const std::string& format, const void* data, std::size_t size);
