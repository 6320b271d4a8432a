// The view of a summary document: the summary as a page of the page layer (views/page_bridge.h) in its
// summary window. The page is the built-in template in one of four colour schemes or the user's own
// template; after every fill the checked concepts and named entities are highlighted. The view tells the
// document when the user edits the summary text, reads the edited text back for it, carries out the
// editing and layout commands, opens the source from the header link and hands drops on the page to the
// program's drop road (its site).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "documents/doc_summary.h"
#include "views/document_view.h"

class QuilletMessageEvent;

class CViewSummary : public CDocumentView, public ISummaryView {
public:
    // A view filling the summary window of the document; the site outlives the view.
    CViewSummary(CChildFrame* frame, CDocSummary* doc, IViewSite* site);
    ~CViewSummary() override;

    // Starts loading the page of the current layout; the page is filled when it has completed.
    void OnInitialUpdate();

    // ISummaryView.
    bool GetSummaryContent(std::wstring& text) override;
    void HighlightWords() override;
    void OnUpdate(int hint) override;
    // IChildView.
    void OnActivateView(bool activate) override;

    void ClearHighlight() override;
    bool GetPageHtml(std::wstring& html) override { return CDocumentView::GetPageHtml(html); }
    // For an export: the summary and named-entity sections that carry an editability of their own are made
    // read-only, and get exactly what they had back.
    void LockEditing() override;
    void RestoreEditing() override;
    // The checked entity names in one colour.
    void HighlightNEWords();

    // The layout commands (ID_LAYOUT_OCTOPUS_GARDEN to ID_LAYOUT_USER_DEFINED).
    void OnLayoutCommand(int command);
    int GetCurrentLayout() const { return m_currentLayout; }
    // Loads the page of the layout; with saveText the edited text is first kept in the document.
    void LoadTemplate(int layout, bool saveText);

    CDocSummary* GetDocument() const { return m_doc; }

private:
    void OnPageEvent(const PageEvent& event) override;
    void OnDocumentCompleteInner();
    void ApplyColorScheme(int layout);
    void WriteLayoutToProfile(int layout);
    void OnEditCommand(wxCommandEvent& event);
    void OnUpdateEditCommand(wxUpdateUIEvent& event);
    void OnLayoutCommandEvent(wxCommandEvent& event);
    void OnUpdateLayoutCommand(wxUpdateUIEvent& event);
    void OnMessage(QuilletMessageEvent& event);
    void OnDrop(int kind, const std::wstring& data);

    void OnSelectAll(wxCommandEvent& event);
    // The page's undo or redo, from the Edit commands and the page's keys.
    void OnUndoRedo(bool redo);
    // The summary's text as the page reported it after the user's edits.
    void OnContentReported(const PageEvent& event);
    // Whether the view's window is the current tab of its notebook (or in none).
    bool IsCurrentTab() const;

    // A word highlighted in the page, in its style.
    struct DrawnWord {
        std::wstring word;
        std::wstring background;
        std::wstring textColor;
        bool matchCase = false;
        bool operator==(const DrawnWord& other) const
        {
            return word == other.word && background == other.background && textColor == other.textColor &&
                   matchCase == other.matchCase;
        }
    };
    // The words the document has checked, in drawing order.
    std::vector<DrawnWord> WantedWords();
    // Every highlight goes; the next HighlightWords draws every word.
    void ForgetDrawn();

    CDocSummary* m_doc;
    int m_currentLayout;
    // The sections' editability while an export has them locked, and the page it belongs to.
    CHTMLLayout::EditableState m_lockedEditable;
    unsigned m_lockedPage = 0;
    bool m_locked = false;
    // What the page draws now (valid for the page load m_drawnSerial), so that a check change draws only
    // what changed.
    std::vector<DrawnWord> m_drawn;
    unsigned m_drawnSerial = 0;
};
