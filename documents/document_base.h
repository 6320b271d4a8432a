// What the summary and history documents share: a title that the window showing the document follows.
// Documents are plain objects owned by their child window; they never include a window header.
#pragma once

#include <string>

// The window that shows a document, as the document sees it.
class IDocumentFrame {
public:
    virtual ~IDocumentFrame() = default;
    // The document's title changed; the window shows it in its tab.
    virtual void OnDocumentTitle(const std::wstring& title) = 0;
};

class CDocumentBase;

// What a document's window reports to the owner of the document (the summary controller).
class IDocumentOwner {
public:
    virtual ~IDocumentOwner() = default;
    // The window's view became the active one.
    virtual void OnWindowActivated(CDocumentBase& doc) = 0;
    // The window's own close (its tab's close button, a close command): false keeps it open. A close that
    // cannot be vetoed asks nothing. The window never destroys itself: the owner closes it.
    virtual bool OnWindowClose(CDocumentBase& doc, bool canVeto) = 0;
    // The window is gone; its view no longer shows the document.
    virtual void OnWindowDestroyed(CDocumentBase& doc) = 0;
};

class CDocHistory;
class CDocSummary;

// The document windows, as the owner of the documents has them made, activated and closed for their
// documents (CDocumentWindows in the program).
class ISummaryWindowHost {
public:
    virtual ~ISummaryWindowHost() = default;
    // Makes a window with its view for the document and makes it the active one; false when none could be
    // made. The window reports its activation, its own close and its end to the document's owner.
    virtual bool OpenWindow(CDocSummary& doc) = 0;
    virtual bool OpenWindow(CDocHistory& doc) = 0;
    virtual void ActivateWindow(const CDocumentBase& doc) = 0;
    // The window begins to close: from now on no page event, queued call, timer or posted message reaches
    // its view or document, and a page still loading stops. It is destroyed once no window code is on the
    // stack, and then reports its end.
    virtual void CloseWindow(const CDocumentBase& doc) = 0;
    // The windows' tabs show again whether their documents are modified.
    virtual void RefreshWindowTabs() = 0;
};

// Hints of a view update: what of the page the view fills again.
namespace NsViewHint {
constexpr int FullFill = 0;          // every row and the summary text
constexpr int ConceptsRow = 1;       // the concept row only, outside the user's undo history
constexpr int NamedEntitiesRow = 2;  // the named-entity row only, likewise
}  // namespace NsViewHint

class CDocumentBase {
public:
    CDocumentBase() = default;
    CDocumentBase(const CDocumentBase&) = delete;
    CDocumentBase& operator=(const CDocumentBase&) = delete;
    virtual ~CDocumentBase() = default;

    const std::wstring& GetTitle() const { return m_title; }
    // Stores the title and hands it to the window, when there is one.
    void SetTitle(const std::wstring& title)
    {
        m_title = title;
        if (m_frame != nullptr)
            m_frame->OnDocumentTitle(m_title);
    }
    // The window showing the document (null when it goes); it gets the current title at once.
    void SetFrame(IDocumentFrame* frame)
    {
        m_frame = frame;
        if (m_frame != nullptr && !m_title.empty())
            m_frame->OnDocumentTitle(m_title);
    }
    IDocumentFrame* GetFrame() const { return m_frame; }

private:
    std::wstring m_title;
    IDocumentFrame* m_frame = nullptr;
};
