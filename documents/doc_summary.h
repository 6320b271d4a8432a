// The document behind a summary window: it owns the summary the service's answer produced, keeps the
// summary text the page shows, remembers the history entry the summary is kept as, stores it in the history
// on request or when it closes, caches the words the view highlights and carries out the ribbon's and the
// panes' changes by telling its view how to refresh.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "documents/document_base.h"
#include "documents/export.h"
#include "model/named_entity_types.h"
#include "model/summary_tree.h"

class CHistoryFile;
class CSummary;

// What the document asks of the view that shows it.
class ISummaryView {
public:
    virtual ~ISummaryView() = default;
    // The summary text as the page shows it now, edits included; false (text untouched) while no page
    // with a summary section is loaded.
    virtual bool GetSummaryContent(std::wstring& text) = 0;
    // Brings the page's highlights to the document's words: those of words no longer checked go, those of
    // newly checked words are drawn (after a fill, every word is).
    virtual void HighlightWords() = 0;
    // Fills the page again (NsViewHint), then highlights.
    virtual void OnUpdate(int hint) = 0;
    // Removes every highlight of the page (an HTML export saves the page without them).
    virtual void ClearHighlight() = 0;
    // The page's markup as the page holds it now, edits included; false while no page is loaded.
    virtual bool GetPageHtml(std::wstring& html) = 0;
    // Makes the page's editable sections read-only for an export; RestoreEditing gives each exactly the
    // editability it had before (an attribute it did not have stays absent).
    virtual void LockEditing() = 0;
    virtual void RestoreEditing() = 0;
};

// What the document asks of the program around it: the history list and the main frame.
class ISummaryDocumentSite {
public:
    virtual ~ISummaryDocumentSite() = default;
    // Makes, numbers and writes a new history entry from the summary and its text; the entry (owned by the
    // history list), or null when it could not be stored (the user has been told why).
    virtual CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text) = 0;
    // Copies fresh over the entry carrying its ident (the entry keeps its address and its structure),
    // writes it and redraws the entry's history window; false when it could not be (the history is not
    // loaded yet, there is no such entry, or it could not be written: the entry stays as it was).
    virtual bool UpdateInHistory(const CHistoryFile& fresh) = 0;
    // The document's modified state changed (the frame repaints the tab marker and the status bar).
    virtual void OnSummaryModified() = 0;
};

class CDocSummary : public CDocumentBase {
public:
    // The site outlives the document.
    explicit CDocSummary(ISummaryDocumentSite* site);
    ~CDocSummary() override;

    // The view showing the document (null when it goes).
    void SetView(ISummaryView* view) { m_view = view; }
    ISummaryView* GetView() const { return m_view; }

    // Takes the summary (null changes nothing; a summary already attached is reported and replaced): the
    // summary text becomes the summary's and the document is modified.
    void AttachSummary(std::unique_ptr<CSummary> summary);
    CSummary* GetSummary() const { return m_summary.get(); }
    // Deletes the summary as the window closes.
    void OnCloseDocument();

    // The summary text, with the user's edits as the page reports them.
    const std::wstring& GetSummaryText() const { return m_summaryText; }
    void SetSummaryText(const std::wstring& text) { m_summaryText = text; }
    // The file path or web address the header link opens.
    std::wstring GetSourcePath() const;
    std::wstring GetConceptsString() const;
    std::wstring GetNamedEntitiesString() const;
    std::wstring GetTopicsString() const;
    // The page's header row: the link to the source and the summary's statistic line, as HTML made from
    // escaped parts (empty without a summary).
    std::wstring GetTextHeader() const;
    // "Summary of "<source name>"", a web address's name with its percent escapes decoded.
    std::wstring GetSummaryTitle() const;
    // The title with "*" while modified.
    void UpdateTitle();
    bool IsEdited() const { return m_edited; }
    // The history entry the summary is kept as, or null.
    CHistoryFile* GetHistoryEntry() const { return m_entry; }

    // False without a summary; true while the summary is not in the history; else the modified flag.
    bool IsModified() const;
    bool GetModifiedFlag() const { return m_modified; }
    // Stores the flag; clearing it clears the edit mark. A change retitles and, unless the document is
    // closing, tells the site.
    void SetModifiedFlag(bool modified);
    // The user edited the summary text in the page.
    void SetSummaryChanged();
    // The user chose, for this document, not to keep its changes: closing asks nothing.
    void SetDiscardChanges() { m_discardChanges = true; }
    bool IsDiscardingChanges() const { return m_discardChanges; }
    bool IsClosing() const { return m_closing; }

    // Stores the summary in the history (a new entry, or its entry overwritten); true when it is stored
    // now (also when there was nothing to store), false when storing failed (the document stays modified).
    bool SaveToHistory();
    // The "Save to History" command: stores at once, without asking.
    void OnSaveToHistory() { SaveToHistory(); }
    // The save question's answer for this summary (NsNotice::IDYES, IDNO or IDCANCEL), or IDNO at once when
    // there is nothing to ask.
    int AskSaveToHistory() const;
    // Before the program or the windows dialog closes windows: false when the user cancelled or storing
    // failed.
    bool SaveAndContinue();
    // Before the window closes: false keeps it open (the user cancelled, or storing failed).
    bool SaveModified();
    // When the document's entry is among the deleted ones, the document forgets it and is modified again.
    void DetachDeletedHistory(const std::set<int>& idents);

    // The checked concept names, cached until the checks change.
    const std::vector<std::wstring>& GetHighlightWords();
    // The checked entity names, cached until the checks change (shares its validity with the pairs).
    const std::vector<std::wstring>& GetHighlightNEWords();
    // The checked entity names with their type ids, cached likewise.
    const NodeTextPairs& GetHighlightNEWordsExt();
    void OnConceptsCheckChanged();
    void OnNamedEntitiesCheckChanged();

    // The export command: the page's sections are read-only while the user is asked for the file and it is
    // written, and have their own editability again afterwards. False without a view, when the user
    // cancelled, or when the export failed (the user has been told).
    bool OnExport(const NsExport::AskTarget& ask);
    // Asks for the file and writes it in the chosen format; a failure is told with a desktop alert.
    bool Export(const NsExport::AskTarget& ask);
    // The page as it is now, without highlights, which are drawn again afterwards; false without a view.
    bool ExportHtml(const std::wstring& path);
    // The text layout with the page's summary text (edits included); false without a summary.
    bool ExportTxt(const std::wstring& path);
    // The summary text as the page shows it now (the document's own while the page cannot be read).
    std::wstring GetViewText() const { return CurrentText(); }
    // The source name for the mail subject (cut after 64 characters).
    std::wstring GetMailName() const;
    // The mail's subject and its body (the text export's layout); false without a summary.
    bool ComposeMail(std::wstring& subject, std::wstring& body) const;

    // The summary's content changed in place: the page is filled again and the document is modified.
    void RefreshSummary();
    // Back to the service's order, after asking to store edits; false without a summary or when the user
    // cancelled (or storing failed).
    bool RearrangeSummary();
    // New numbers of concepts and entities shown and the shown entity types; true when the summary took
    // the change.
    bool SetCountConcepts(int count);
    bool SetCountNamedEntities(int count);
    bool SetNETypeCheckState(const NETypeCheckState& flags);

private:
    // The text export's layout of the summary and the page's text.
    std::wstring ComposeText() const;
    // Asks and does what the user chose; closing marks the document as going (its later changes are not
    // reported). False for Cancel and for a failed store.
    bool AskAndStore(bool closing, const char* func);
    // The text to keep: the page's when the view can read it, else the document's.
    std::wstring CurrentText() const;
    // Takes the page's text into the document, when the view can read it.
    void TakeViewText();
    bool CheckSummary(const char* func) const;
    // A word list, refilled when it is not valid; empty (and reported) without a summary.
    template <class List, class Fill>
    const List& CachedWords(List& list, bool& valid, const char* func, Fill fill);
    // A new number of concepts (or entities) shown.
    bool SetCountShown(bool namedEntities, int count);

    ISummaryDocumentSite* m_site;
    ISummaryView* m_view = nullptr;
    bool m_modified = false;
    bool m_discardChanges = false;
    bool m_edited = false;
    bool m_conceptWordsValid = false;
    bool m_neWordsValid = false;
    bool m_closing = false;
    std::unique_ptr<CSummary> m_summary;
    CHistoryFile* m_entry = nullptr;
    std::vector<std::wstring> m_neWords;
    std::vector<std::wstring> m_conceptWords;
    NodeTextPairs m_nePairs;
    std::wstring m_summaryText;
};
