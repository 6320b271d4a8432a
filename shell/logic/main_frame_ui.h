// The main frame's ribbon state: everything the user has chosen on the ribbon (summary size and kind,
// document structure and topic choice, shown named-entity types, sort modes, history grouping and filters)
// and the flags that enable ribbon commands, with the rules of the ribbon commands that change them. It is
// the one source of a request's options (the snapshot) and mirrors the summary or history entry that the
// active window shows.
//
// The record reaches the ribbon only through IRibbonAccess and the frame and its panes only through
// IMainFrameUIHost, so that its rules run without a window. Its commands are run, and the ribbon's elements
// updated from it, by the rows of the frame's command table (shell/logic/frame_commands.h). User-interface
// thread only.
#pragma once

#include <string>
#include <vector>

#include "documents/history_filter.h"
#include "documents/ole_date.h"
#include "model/named_entity_types.h"

class CHistoryFile;
class CSummary;
class CSummaryType;
struct UISummarizeOptions;

// What the record reads and changes on the ribbon, by command id. Every operation answers false when the
// ribbon holds no such element.
class IRibbonAccess {
public:
    virtual ~IRibbonAccess() = default;
    virtual bool HasElement(int commandId) const = 0;
    // The text of a number or text box.
    virtual bool GetEditText(int commandId, std::wstring& text) const = 0;
    virtual bool SetEditText(int commandId, const std::wstring& text) = 0;
    // A button's large and small picture.
    virtual bool SetButtonImage(int commandId, int imageIndex) = 0;
    virtual bool SetButtonText(int commandId, const std::wstring& text) = 0;
    virtual bool EnableElement(int commandId, bool enable) = 0;
    // Gives a number or text box the keyboard focus.
    virtual bool FocusBox(int commandId) = 0;
    // The command id of the number or text box that has the keyboard focus; -1 when none has.
    virtual int GetFocusedCommandId() const = 0;
    // A date field's date; false also when it holds no valid date.
    virtual bool GetDate(int commandId, DATE& date) const = 0;
    virtual bool SetDate(int commandId, DATE date) = 0;
    // The latest date a date field's calendar offers.
    virtual bool SetDateMax(int commandId, DATE date) = 0;
    // Whether a date field opens its calendar.
    virtual bool EnableCalendar(int commandId, bool enable) = 0;
    // The active category (UICategory, shell/logic/summarize_request.h).
    virtual int GetActiveCategory() const = 0;
    virtual void Repaint() = 0;
};

// What the record asks of the frame and its panes.
class IMainFrameUIHost {
public:
    virtual ~IMainFrameUIHost() = default;
    // The topic pane: clears every choice; checks a topic (an index of the topic table); checks a topic group.
    virtual void ClearTopics() = 0;
    virtual void SelectTopic(int index, bool check) = 0;
    virtual void SelectTopicGroup(int group, bool check) = 0;
    // Tells the topic pane that a summary's topics were checked (WM_TOPICSATTACHED, posted).
    virtual void PostTopicsAttached() = 0;
    // The concept and named-entity panes sort their trees.
    virtual void SetConceptSortMode(int mode) = 0;
    virtual void SetNESortMode(int mode) = 0;
    // The history pane's grouping and filter (with reportNone, "No summaries found." when it shows nothing);
    // nothing happens while the history is not loaded.
    virtual void SetHistoryMode(int mode, const CHistoryFilter& filter, bool reportNone) = 0;
    // A desktop alert of the text with the icon, shown after the current command (WM_SHOWALERTTEXT).
    virtual void PostAlertText(const std::wstring& text, int icon) = 0;
    // A command to the frame, run after the current one.
    virtual void PostCommand(int commandId) = 0;
    // Takes the keyboard focus out of a ribbon box, so that what it holds counts.
    virtual void ReleaseFocus() = 0;
};

// The row of the document type whose service name equals the text exactly; 0, or -1 when none does.
int FindDocumentTypeIndex(const std::string& serviceName, int& index);

class MainFrameUI {
public:
    // Button pictures of the automatic-recognition buttons.
    static constexpr int kImageOff = 14;
    static constexpr int kImageOn = 15;

    // The defaults of every field; clears the topic pane's topic flags.
    MainFrameUI(IMainFrameUIHost* host, IRibbonAccess* ribbon);
    MainFrameUI(const MainFrameUI&) = delete;
    MainFrameUI& operator=(const MainFrameUI&) = delete;

    // ---- The active window's summary or history entry ----
    // Binds a summary and sets the ribbon from it: rearrange flags, automatic topic, structure, topics,
    // sizes, counts and shown named-entity types.
    void AttachSummary(CSummary* summary);
    // Binds a history entry and sets the structure and topic choice from it.
    void AttachHistory(CHistoryFile* entry);
    // Binds nothing; both rearrange commands go off.
    void Detach();
    CSummary* GetAttachedSummary() const { return m_summary; }
    CHistoryFile* GetAttachedHistory() const { return m_history; }

    // ---- Numbers read from the ribbon, corrected in place ----
    // The summary size box of the size kind, brought into 1..99 (percent) or 1..999 (sentences).
    int GetSummarySize();
    bool IsPercent() const;
    // The concept (named-entity) length box brought into 1..99; 0 when no summary is attached.
    int GetCountNodes();
    int GetCountNENodes();
    // The integer in the ribbon box ("%d"; 1 when it holds none), whose text is rewritten to the number
    // read; -1 when there is no such box.
    int GetValueEditCtrl(int commandId);
    void SetValueEditCtrl(int value, int commandId);

    // ---- Request options ----
    CSummaryType* GetSummaryType() const;
    // The attached summary's own automatic-topic flag; true when none is attached.
    bool IsAutoTopic() const;
    // The snapshot: automatic topic and structure, size and kind, the active category and, in the
    // Concepts (Named Entities) category with a summary attached, its concept (named-entity) reorder list.
    void GetOptionsFromUI(UISummarizeOptions& options);

    // ---- Operations of the summarize road and the frame ----
    // Shown types: Person, Organization and Location only; present types: none.
    void ResetNETypes();
    void SortConceptsByWeight();
    void SortNEsByWeight();
    void UpdateConceptSortButtons();
    void UpdateNESortButtons();
    // Both date fields show the range, offer no later date than to, and both filters take it.
    void SetDateRange(DATE from, DATE to);
    // The range the history's first fill offers: as SetDateRange, but a date the user picked before (while the
    // history was still being read) stays with its range; the fields still offer no later date than to.
    void OfferDateRange(DATE from, DATE to);
    // A new day began (todayEnd: its 23:59:59): the date fields offer today, and a filter whose range ended
    // with the last day the range followed now ends with today (with its To field). A range the user ended
    // earlier stays; a day that is not later than the last one changes nothing.
    void FollowToday(DATE todayEnd);
    // The date fields stop opening their calendar and the search is disabled for good.
    void BlockHistorySearch();
    // Stores the automatic-topic choice and shows it on its button.
    void SelectAutotopicRecognition(bool automatic);

    // ---- Ribbon commands (by command id, as the frame's command table hands them on) ----
    void OnHistorySearch();
    // ID_AUTO_STRUCTURE, ID_AUTO_TOPIC, ID_NE_EXTRACTION: the automatic choice goes on or off.
    void OnAutoRecognition(int commandId);
    // ID_HISTORY_GROUP_DATE, ID_HISTORY_GROUP_TYPE: the history pane's grouping.
    void OnHistoryGroup(int commandId);
    // ID_HISTORY_FILTER_CONCEPT, ID_HISTORY_FILTER_NE: the filter's condition on or off; on, its text box
    // takes the focus.
    void OnHistoryFilterCondition(int commandId);
    // ID_CONCEPTS_SORT_ALPHA / _WEIGHT, ID_NE_SORT_ALPHA / _WEIGHT: a tree's sort mode.
    void OnSortCommand(int commandId);
    // ID_NEW_WINDOW_TOGGLE, ID_SUMMARIZE_HERE, ID_SUMMARIZE_NEW_WINDOW: where the update summarizes (in a
    // new window or the active one); the last two run the update.
    void OnSummarizeWhere(int commandId);
    // ID_HISTORY_DATE_FROM, ID_HISTORY_DATE_TO: a date picked in the field.
    void OnDatePicked(int commandId);
    // ID_DOC_STRUCTURE_FIRST + index: a document type.
    void OnDocStructure(int commandId);
    // ID_TOPIC_GROUP_FIRST..LAST: a topic group.
    void OnTopicGroup(int commandId);
    // ID_SIZE_PERCENT, ID_SIZE_SENTENCES: the size kind, whose box takes the focus. ID_SIZE_PERCENT_VALUE,
    // ID_SIZE_SENTENCES_VALUE: a size box's own command, which sets the kind while that box has the focus.
    void OnSizeCommand(int commandId);
    // ID_NE_TYPE_FIRST..LAST: a named-entity type.
    void OnNEType(int commandId);
    // A ribbon box took the focus (WM_RIBBONEDITFOCUS, the box's command id): a size box sets the size
    // kind; 1.
    int OnRibbonEditFocus(int commandId);

    // Takes the history filter's texts from the ribbon's boxes and whether they differ from the applied
    // filter; the search is enabled exactly then.
    void UpdateHistorySearch();

    // ---- Fields ----
    bool IsAutoStructure() const { return m_autoStructure; }
    bool IsAutoTopicRecognition() const { return m_autoTopic; }
    // Whether the concept (named-entity) checks differ from the service's, which enables rearranging.
    bool IsRearrangeEnabled(bool namedEntities) const { return namedEntities ? m_neRearrange : m_conceptRearrange; }
    void SetRearrangeEnabled(bool namedEntities, bool enabled)
    {
        (namedEntities ? m_neRearrange : m_conceptRearrange) = enabled;
    }
    bool IsHistorySearchBlocked() const { return m_historySearchBlocked; }
    bool IsHistoryItemsChecked() const { return m_historyItemsChecked; }
    void SetHistoryItemsChecked(bool checked) { m_historyItemsChecked = checked; }
    bool IsHistorySearchEnabled() const { return m_historySearchEnabled; }
    bool IsSummarizeInNewWindow() const { return m_newWindow; }
    int GetSizeKind() const { return m_sizeKind; }
    int GetStructure() const { return m_structure; }
    int GetTopic() const { return m_topic; }
    // The named-entity pane keeps reading and writing the shown and present types; it copies the
    // plain-entity types once.
    NETypeCheckState& GetShownTypes() { return m_shownTypes; }
    NETypeCheckState& GetPresentTypes() { return m_presentTypes; }
    const NETypeCheckState& GetPlainTypes() const { return m_plainTypes; }
    // The concept (named-entity) tree's sort mode: 0 and 1 alphabetic, 2 and 3 by weight.
    int GetSortMode(bool namedEntities) const { return namedEntities ? m_neSortMode : m_conceptSortMode; }
    int GetHistoryGrouping() const { return m_historyGrouping; }
    const CHistoryFilter& GetAppliedFilter() const { return m_appliedFilter; }
    const CHistoryFilter& GetEditedFilter() const { return m_editedFilter; }

private:
    // Reads a box, brings it into min..max, writes a corrected value back and warns with the text (a
    // format with the minimum and the maximum).
    int ReadClamped(int commandId, int minimum, int maximum, const wchar_t* warning);
    // The sort mode, its buttons and the pane's sorting.
    void ApplySortMode(bool namedEntities, int mode);

    IMainFrameUIHost* m_host;
    IRibbonAccess* m_ribbon;

    CSummary* m_summary = nullptr;
    CHistoryFile* m_history = nullptr;
    bool m_autoStructure = true;
    bool m_autoTopic = true;
    bool m_neExtraction = true;  // toggled by its command; nothing else reads it
    bool m_conceptRearrange = false;
    bool m_neRearrange = false;
    bool m_historySearchBlocked = false;
    bool m_historyItemsChecked = false;
    bool m_historySearchEnabled = false;
    bool m_newWindow = true;
    int m_sizeKind;
    int m_structure;
    int m_topic;
    NETypeCheckState m_shownTypes{};
    NETypeCheckState m_presentTypes{};
    NETypeCheckState m_plainTypes{};
    int m_conceptSortMode = 2;
    int m_neSortMode = 2;
    int m_historyGrouping = 1;
    CHistoryFilter m_appliedFilter;
    CHistoryFilter m_editedFilter;
    DATE m_rangeEnd = 0;  // the end of the last day the date range followed; 0 until the range is set
    bool m_datePicked = false;  // the user picked a date in a date field
};
