// CPaneHistory: the "History" pane (ID_PANE_HISTORY): the kept summaries of the frame's history list in a check-box
// tree, grouped by recent periods, by date or by type and filtered as the ribbon asks. Enter or a double
// click opens an entry, the context menu renames or deletes it, the Delete key deletes it; checked entries
// are deleted together on the frame's command. The pane tells the frame whether anything is checked
// (WM_HISTORYCHECKEDCHANGED). When the history cannot be opened a text takes the tree's place.
#pragma once

#include <memory>
#include <vector>

#include "panes/logic/pane_history_content.h"
#include "panes/pane_abstract.h"

class wxMenu;

// The text shown in the tree's place: word-wrapped, ended by an ellipsis when it does not fit.
class CPaneHistoryView : public wxWindow {
public:
    CPaneHistoryView(wxWindow* parent, wxWindowID id);
    void SetText(const wxString& text);
    const wxString& GetText() const { return m_text; }

private:
    void OnPaint(wxPaintEvent& event);
    wxString m_text;
};

class CPaneHistory : public CPaneAbstract, private IHistoryPaneHost {
public:
    enum { IDC_TREE = 166, IDC_ERROR_VIEW = 167 };

    explicit CPaneHistory(wxWindow* parent);
    ~CPaneHistory() override;

    // The frame's side of the history (may be null: then the pane shows nothing).
    void SetHost(IHistoryPaneHost* host) { m_host = host; }

    // The first fill, once the history is loaded: recent periods; answers the start of the oldest week.
    DATE SetModeInit(DATE now);
    DATE SetModeInit();
    // The first fill made apart (CHistoryTreeContent::MakeFirstFill with the tree's check-box style), shown
    // at once; false when the pane has had items before (SetModeInit then).
    bool TakeFirstFill(CHistoryTreeContent::FirstFill& fill, DATE& start) { return m_content.TakeFirstFill(fill, start); }
    bool HasCheckBoxes() const { return GetTree() != nullptr && GetTree()->GetModel().AreCheckBoxesOn(); }
    bool SetMode(int mode, const CHistoryFilter& filter) { return m_content.SetMode(mode, filter); }
    int GetMode() const { return m_content.GetMode(); }
    void OnFileNew(CHistoryFile* entry) { m_content.OnFileNew(entry); }
    void OnFileUpdate(CHistoryFile* entry) { m_content.OnFileUpdate(entry); }
    void CheckAll() { m_content.SetCheckAll(true); }
    void UncheckAll() { m_content.SetCheckAll(false); }
    bool DeleteCheckedFiles(std::vector<int>* deletedIdents = nullptr) { return m_content.DeleteCheckedFiles(deletedIdents); }
    void GetFiles(std::vector<CHistoryFile*>& out) const { m_content.GetFiles(out); }
    void ShowOpenError();
    bool IsErrorShown() const { return m_errorShown; }
    CPaneHistoryView* GetErrorView() const { return m_errorView; }
    const CHistoryTreeContent& GetContent() const { return m_content; }

    // The selected entry: rename through the rename dialog, delete after the question.
    void OnRename();
    int OnDeleteItem();

    void AdjustLayout() override;

protected:
    // Shows the context menu at a point of the pane, its first item highlighted when a key opened it (tests
    // look at it instead).
    virtual void PopupContextMenu(wxMenu& menu, const wxPoint& point, bool byKey);

private:
    void OnPaneMessage(QuilletMessageEvent& event) override;
    void OnTreeKey(wxTreeEvent& event);
    // Whether the key is the one the key table gives the command.
    static bool IsKeyOf(int command, const wxKeyEvent& key);
    void OnTreeActivated(wxTreeEvent& event);
    void OnTreeRightClick(wxTreeEvent& event);
    int OnContextMenu(bool atCursor);
    void PostOpen(TreeItem item);

    // IHistoryPaneHost, forwarded to the frame's.
    void QueryHistory(const CHistoryFilter& filter, std::vector<CHistoryFile*>& out) override;
    CHistoryFile* FindHistoryEntry(int ident) override;
    bool DeleteHistoryEntries(const std::vector<CHistoryFile*>& entries,
                              const CHistoryList::ReleaseEntries& release) override;
    bool RenameHistoryEntry(CHistoryFile* entry, const std::wstring& title) override;
    void OpenHistoryEntry(CHistoryFile* entry) override;

    IHistoryPaneHost* m_host = nullptr;
    CHistoryTreeContent m_content;
    CPaneHistoryView* m_errorView = nullptr;
    bool m_errorShown = false;
};
