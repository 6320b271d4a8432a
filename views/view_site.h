// What a summary or history view needs from the program around it, handed to it when it is made: the
// window its page's commands and help key go to, the profile that keeps its layout, and the road a drop on
// its page takes. Views never reach the main frame any other way.
#pragma once

#include <string>

class CRegistryProfile;
class wxWindow;

class IViewSite {
public:
    virtual ~IViewSite() = default;
    // The window that receives the page's context-menu commands and F1 (it offers them to the active
    // document window first); null for none.
    virtual wxWindow* GetCommandWindow() = 0;
    // The profile of the program's settings; null while there is none.
    virtual CRegistryProfile* GetProfile() = 0;
    // Something dropped on a page, in one of the drop formats ("text/uri-list", "text/plain"...), goes the
    // way a drop on the main window goes; false when the format is unknown or nothing could be taken.
    virtual bool HandOverDrop(const std::string& format, const std::string& bytes) = 0;
};
