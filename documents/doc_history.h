// The document behind a history window: one kept entry of the history, shown read-only. The entry belongs
// to the history list; the document never deletes it.
#pragma once

#include <string>

#include "documents/document_base.h"
#include "documents/export.h"

class CHistoryFile;

// What the document asks of the view that shows it.
class IHistoryView {
public:
    virtual ~IHistoryView() = default;
    // Fills the page again from the document.
    virtual void OnUpdate(int hint) = 0;
    // The page's markup as the page holds it now; false while no page is loaded.
    virtual bool GetPageHtml(std::wstring& html) = 0;
};

class CDocHistory : public CDocumentBase {
public:
    CDocHistory() = default;

    void SetView(IHistoryView* view) { m_view = view; }
    IHistoryView* GetView() const { return m_view; }

    // Keeps the entry and takes its title; a null entry is reported.
    void Attach(CHistoryFile* entry);
    CHistoryFile* GetHistoryFile() const { return m_entry; }
    // The entry is going: the document shows nothing from now on.
    void Detach() { m_entry = nullptr; }
    bool IsAttached() const { return m_entry != nullptr; }
    // "History: Summary of "<title>"" while the entry keeps its first title, else "History: "<title>"".
    void TitleChange();
    static std::wstring ComposeTitle(const std::wstring& title, const std::wstring& name);
    // A history window is never asked about on closing.
    bool IsModified() const { return false; }
    // Every view fills its page again.
    void RefreshViews();

    // The page's rows, from the attached entry (empty without one); the header is the entry's name and
    // statistic line as text.
    std::wstring GetTextHeader() const;
    std::wstring GetText() const;
    std::wstring GetConceptsString() const;
    std::wstring GetNamedEntitiesString() const;
    // The stored topic keys themselves, joined by ", ".
    std::wstring GetTopicsString() const;

    // The export command: asks for the file and writes it in the chosen format; a failure is told in a
    // message box. False when the user cancelled or the export failed.
    bool Export(const NsExport::AskTarget& ask);
    // The page as it shows the entry; false without a view.
    bool ExportHtml(const std::wstring& path);
    // The text layout of the entry; false without one.
    bool ExportTxt(const std::wstring& path);
    // The mail's subject (the window's title) and its body (the text export's layout); false without an
    // entry.
    bool ComposeMail(std::wstring& subject, std::wstring& body) const;

private:
    std::wstring ComposeText() const;

    CHistoryFile* m_entry = nullptr;
    IHistoryView* m_view = nullptr;
};
