/*
 * Holds the state behind the main frame's ribbon and turns its commands into ribbon updates and
 * calls to the host. Attaching a summary or a history entry lets go of the other kind and loads
 * its structure and topics into the ribbon; GetOptionsFromUI later collects the choices for a
 * request. Number boxes are read through ReadClamped, which corrects them on the way. The history
 * search keeps two filters: the controls change the edited one, and OnHistorySearch copies it to
 * the applied one, which the host is given.
 */
#include "shell/logic/main_frame_ui.h"

#include <cwchar>

#include "documents/history_file.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/notices.h"
#include "foundation/strings.h"
#include "model/document_types.h"
#include "model/summary.h"
#include "model/summary_type.h"
#include "model/topics.h"
#include "res/command_ids.h"
#include "shell/logic/ribbon_number_rules.h"
#include "shell/logic/summarize_request.h"

namespace {

const char kSourceFile[] = "MainFrmUI";
// What the history filter's texts are trimmed of.
const wchar_t kFilterTrim[] = L"\t ., :;*";

// Small pictures of the sort buttons: Alphabetic at mode 0, 1, otherwise; By Weight at mode 2, 3, otherwise.
constexpr int kAlphaImages[3] = {24, 25, 23};
constexpr int kWeightImages[3] = {27, 28, 26};

// The format must take exactly two int values, and the finished text must fit in 127 characters
// plus the closing zero.
std::wstring FormatRange(const wchar_t* format, int minimum, int maximum)
{
    wchar_t text[128];
    std::swprintf(text, sizeof text / sizeof text[0], format, minimum, maximum);
    return text;
}

// The named-entity type of a type command (ID_NE_TYPE_FIRST + index), or -1 for a command that has no type flag.
int TypeIndexOfCommand(int commandId)
{
    const int index = commandId - QCmd::ID_NE_TYPE_FIRST;
    // Both ends are tested because OnNEType uses the result directly as an array index.
    return index >= 0 && index < NamedEntityTypeCount ? index : -1;
}

bool IsDocStructureCommand(int commandId)
{
    // The range is half open: with a count of 5, the first id and the four after it pass.
    return commandId >= QCmd::ID_DOC_STRUCTURE_FIRST &&
           commandId < QCmd::ID_DOC_STRUCTURE_FIRST + QCmd::ID_DOC_STRUCTURE_COUNT;
}

// The types whose entities the named-entity pane lists even without details of their own: all of them. The
// summary's entity row lists the entities of any type whether they carry details or not, so the pane lists
// them too, and their type boxes can show and hide them.
NETypeCheckState PlainEntityTypes()
{
    NETypeCheckState types{};
    types.fill(true);
    return types;
}

// The picture of an automatic-recognition button; false (with a failed check under the handler's name) when
// the ribbon has no such button.
bool ShowAutoImage(IRibbonAccess& ribbon, int commandId, bool on, const char* handler)
{
    if (!ribbon.SetButtonImage(commandId, on ? MainFrameUI::kImageOn : MainFrameUI::kImageOff)) {
        NsGlobal::Assert(false, __LINE__, handler, kSourceFile);
        return false;
    }
    ribbon.Repaint();
    return true;
}

void UpdateSortButtons(IRibbonAccess& ribbon, int alphaId, int weightId, int mode)
{
    // For modes 0 to 3 exactly one of the two buttons shows its third picture: mode 1 gives 25 for
    // Alphabetic and 26 for By Weight.
    ribbon.SetButtonImage(alphaId, kAlphaImages[mode == 0 ? 0 : mode == 1 ? 1 : 2]);
    ribbon.SetButtonImage(weightId, kWeightImages[mode == 2 ? 0 : mode == 3 ? 1 : 2]);
    ribbon.Repaint();
}

// The topic pane checks the topics of the keys, and no other.
void ShowTopics(IMainFrameUIHost& host, const std::vector<std::string>& keys)
{
    // Cleared first, so that checks left from the former document do not mix with the new ones. A
    // key that is not found is passed over silently.
    host.ClearTopics();
    for (const std::string& key : keys) {
        int index = 0;
        if (NsGlobal::FindTopicIndex(key, index, false) == 0)
            host.SelectTopic(index, true);
    }
}

}  // namespace

// Compares the names exactly and takes the first match. When it returns -1, index is left as the
// caller set it.
int FindDocumentTypeIndex(const std::string& serviceName, int& index)
{
    for (int i = 0; i < DocumentTypeCount; ++i) {
        if (serviceName == DocumentTypeTable[i].serviceName) {
            index = i;
            return 0;
        }
    }
    return -1;
}

// Both pointers are used later without a null test, so they must be valid for as long as the
// object is used.
MainFrameUI::MainFrameUI(IMainFrameUIHost* host, IRibbonAccess* ribbon)
    : m_host(host),
      m_ribbon(ribbon),
      m_sizeKind(QCmd::ID_SIZE_PERCENT),
      m_structure(QCmd::ID_AUTO_STRUCTURE),
      m_topic(QCmd::ID_AUTO_TOPIC),
      m_shownTypes(NamedEntityHelper::DefaultShownTypes()),
      m_plainTypes(PlainEntityTypes())
{
    TopicFlags::ClearAll();
}

// ---- attaching ----

void MainFrameUI::AttachSummary(CSummary* summary)
{
    // A null summary leaves the former attachment in place, whereas AttachHistory drops it before
    // it tests its argument.
    if (summary == nullptr) {
        NsGlobal::Assert(false, __LINE__, "MainFrameUI::AttachSummary", kSourceFile);
        return;
    }
    m_summary = summary;
    m_history = nullptr;
    // The marks come from the summary itself, so changes made to it before it was attached still
    // count as something to rearrange.
    m_conceptRearrange = summary->IsStatusConceptsChanged();
    m_neRearrange = summary->IsStatusNEsChanged();
    SelectAutotopicRecognition(summary->IsAutoTopic());

    // The automatic choice is set before the lookup, so a structure name that the table lacks ends
    // as automatic after the message.
    m_autoStructure = true;
    m_structure = QCmd::ID_AUTO_STRUCTURE;
    const std::string structure = summary->GetStructure();
    int index = 0;
    if (structure == kAutoDetectStructure) {
        // The service recognised the structure itself: that is the automatic choice, not an unknown type.
        if (m_ribbon->SetButtonImage(QCmd::ID_AUTO_STRUCTURE, kImageOn))
            m_ribbon->Repaint();
    } else if (FindDocumentTypeIndex(structure, index) == 0) {
        // Commands and table rows run in parallel: row 4 becomes the first id plus 4, and
        // GetSummaryType subtracts the first id again.
        m_structure = QCmd::ID_DOC_STRUCTURE_FIRST + index;
        m_autoStructure = false;
        if (m_ribbon->SetButtonImage(QCmd::ID_AUTO_STRUCTURE, kImageOff))
            m_ribbon->Repaint();
    } else {
        GetLog()->Error("MainFrameUI::AttachSummary err: resolving doc structure id");
        NsGlobal::GetNotices().MessageBox(L"Cannot resolve doc structure id", NsNotice::MB_OK);
    }

    ShowTopics(*m_host, summary->GetTopics());
    m_host->PostTopicsAttached();

    const bool percent = summary->IsSizeInPercent();
    m_sizeKind = percent ? QCmd::ID_SIZE_PERCENT : QCmd::ID_SIZE_SENTENCES;
    // The box of the unit not in use gets 10. A summary of 25 percent puts 25 in the percent box
    // and 10 in the sentences box.
    SetValueEditCtrl(percent ? summary->GetSummarySize() : 10, QCmd::ID_SIZE_PERCENT_VALUE);
    SetValueEditCtrl(percent ? 10 : summary->GetSummarySize(), QCmd::ID_SIZE_SENTENCES_VALUE);
    SetValueEditCtrl(summary->GetCountConcepts(), QCmd::ID_CONCEPTS_COUNT);
    SetValueEditCtrl(summary->GetCountNamedEntities(), QCmd::ID_NE_COUNT);

    // The present types still describe the summary the named-entity pane showed before; the pane rewrites
    // them when it takes this one.
    m_shownTypes = summary->GetNETypeCheckState();
    // A present type is switched on even where the summary has it off; the other types keep the
    // summary's own setting.
    for (std::size_t i = 0; i < m_shownTypes.size(); ++i) {
        if (m_presentTypes[i])
            m_shownTypes[i] = true;
    }
}

// With a null entry the old summary is still let go and its rearrange marks are cleared, so
// nothing stays attached after the failed check.
void MainFrameUI::AttachHistory(CHistoryFile* entry)
{
    m_history = entry;
    m_summary = nullptr;
    m_conceptRearrange = false;
    m_neRearrange = false;
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "MainFrameUI::AttachHistory", kSourceFile);
        return;
    }
    m_host->ClearTopics();
    const std::string structure = NsGlobal::ToStdString(entry->GetStructure());
    bool showImage = true;
    if (structure == kAutoDetectStructure) {
        m_autoStructure = true;
        m_structure = QCmd::ID_AUTO_STRUCTURE;
    } else {
        m_autoStructure = false;
        // A name that is not in the table keeps the first document type, and the picture of the
        // automatic button then stays as it was.
        m_structure = QCmd::ID_DOC_STRUCTURE_FIRST;
        int index = 0;
        if (FindDocumentTypeIndex(structure, index) == 0)
            m_structure = QCmd::ID_DOC_STRUCTURE_FIRST + index;
        else
            showImage = false;
    }
    if (showImage && m_ribbon->SetButtonImage(QCmd::ID_AUTO_STRUCTURE, m_autoStructure ? kImageOn : kImageOff))
        m_ribbon->Repaint();
    ShowTopics(*m_host, entry->GetTopics());
}

// Nothing is deleted here. An attached summary must be detached before it is destroyed, because
// IsAutoTopic and GetOptionsFromUI follow the pointer.
void MainFrameUI::Detach()
{
    m_summary = nullptr;
    m_history = nullptr;
    // Without a summary there is nothing to rearrange: checks made in the summary that went count no more.
    m_conceptRearrange = false;
    m_neRearrange = false;
}

// ---- numbers ----

int MainFrameUI::GetValueEditCtrl(int commandId)
{
    std::wstring text;
    if (!m_ribbon->GetEditText(commandId, text)) {
        NsGlobal::Assert(false, __LINE__, "MainFrameUI::GetValueEditCtrl", kSourceFile);
        return -1;
    }
    const int value = NsRibbonNumber::ReadValue(text);
    const std::wstring shown = std::to_wstring(value);
    // The box is rewritten only when it differs from the plain decimal form of the value, so that
    // it shows the number actually used.
    if (shown != text)
        m_ribbon->SetEditText(commandId, shown);
    return value;
}

void MainFrameUI::SetValueEditCtrl(int value, int commandId)
{
    m_ribbon->SetEditText(commandId, std::to_wstring(value));
}

// Reads a box and brings both the value and the shown text into the range. A text that is merely
// tidied is written back silently; the warning is posted only when the number itself was out of
// range.
int MainFrameUI::ReadClamped(int commandId, int minimum, int maximum, const wchar_t* warning)
{
    std::wstring text;
    int value = 0;
    bool corrected = false;
    if (m_ribbon->GetEditText(commandId, text)) {
        const NsRibbonNumber::ReadResult read = NsRibbonNumber::ReadAndCorrect(text, minimum, maximum);
        if (read.textChanged)
            m_ribbon->SetEditText(commandId, read.text);
        value = read.value;
        corrected = read.outOfRange;
    } else {
        // No box: read as -1, which counts as above the maximum.
        value = NsRibbonNumber::ClampValue(GetValueEditCtrl(commandId), minimum, maximum, corrected);
    }
    if (corrected)
        m_host->PostAlertText(FormatRange(warning, minimum, maximum), NsNotice::AlertWarning);
    return value;
}

// Reading has side effects: it may rewrite the box and post a warning, and so may
// GetOptionsFromUI, which calls it.
int MainFrameUI::GetSummarySize()
{
    if (IsPercent())
        return ReadClamped(QCmd::ID_SIZE_PERCENT_VALUE, 1, 99, L"Summary size should be %d..%d percent.");
    return ReadClamped(QCmd::ID_SIZE_SENTENCES_VALUE, 1, 999, L"Summary size should be %d..%d sentences.");
}

bool MainFrameUI::IsPercent() const
{
    return m_sizeKind == QCmd::ID_SIZE_PERCENT;
}

int MainFrameUI::GetCountNodes()
{
    // The 0 returned without a summary lies outside the 1 to 99 asked of the box, so a caller can
    // tell the two apart.
    if (m_summary == nullptr) {
        NsGlobal::Assert(false, __LINE__, "MainFrameUI::GetCountNodes", kSourceFile);
        return 0;
    }
    return ReadClamped(QCmd::ID_CONCEPTS_COUNT, 1, 99, L"Concepts count should be in range %d..%d");
}

int MainFrameUI::GetCountNENodes()
{
    if (m_summary == nullptr) {
        NsGlobal::Assert(false, __LINE__, "MainFrameUI::GetCountNENodes", kSourceFile);
        return 0;
    }
    return ReadClamped(QCmd::ID_NE_COUNT, 1, 99, L"Named Entities count should be in range %d..%d");
}

// ---- request options ----

CSummaryType* MainFrameUI::GetSummaryType() const
{
    // With automatic structure the chosen topic group plays no part in the summary type.
    if (m_autoStructure)
        return CSummaryType::GetUnknownSummaryType();
    return CSummaryType::GetSummaryTypeWithStructureIdAndTopicId(m_structure - QCmd::ID_DOC_STRUCTURE_FIRST,
                                                                 m_topic - QCmd::ID_TOPIC_GROUP_FIRST);
}

bool MainFrameUI::IsAutoTopic() const
{
    // This answers for the attached summary, not for the ribbon button: GetOptionsFromUI takes
    // m_autoTopic, which the user may have switched since.
    return m_summary == nullptr || m_summary->IsAutoTopic();
}

void MainFrameUI::GetOptionsFromUI(UISummarizeOptions& options)
{
    options.autoTopic = m_autoTopic;
    options.autoStructure = m_autoStructure;
    options.sizeInPercent = IsPercent();
    options.summarySize = GetSummarySize();
    options.activeCategory = m_ribbon->GetActiveCategory();
    // Without a summary the two reorder lists are not touched, so they keep what the caller put in
    // them.
    if (m_summary == nullptr)
        return;
    // Only the order of the category in front is collected; with another category active, neither
    // list is filled.
    if (options.activeCategory == UICategoryConcepts)
        m_summary->GetReorderConcepts(options.conceptReorder);
    else if (options.activeCategory == UICategoryNamedEntities)
        m_summary->GetReorderNamedEntities(options.namedEntityReorder);
}

// ---- operations ----

void MainFrameUI::ResetNETypes()
{
    m_shownTypes = NamedEntityHelper::DefaultShownTypes();
    // Cleared along with the shown types, because AttachSummary switches on each type still marked
    // as present.
    m_presentTypes.fill(false);
}

void MainFrameUI::SortConceptsByWeight()
{
    // Sets the mode directly. Going through OnSortCommand would flip an order that is already 3 to
    // 2.
    ApplySortMode(false, 3);
}

void MainFrameUI::SortNEsByWeight()
{
    ApplySortMode(true, 3);
}

void MainFrameUI::UpdateConceptSortButtons()
{
    UpdateSortButtons(*m_ribbon, QCmd::ID_CONCEPTS_SORT_ALPHA, QCmd::ID_CONCEPTS_SORT_WEIGHT, m_conceptSortMode);
}

void MainFrameUI::UpdateNESortButtons()
{
    UpdateSortButtons(*m_ribbon, QCmd::ID_NE_SORT_ALPHA, QCmd::ID_NE_SORT_WEIGHT, m_neSortMode);
}

// Moves the limits first, so that the new dates are not set against the old maximum. Both filters
// get the same range, so the range alone does not make them differ, and m_rangeEnd remembers the
// end for FollowToday.
void MainFrameUI::SetDateRange(DATE from, DATE to)
{
    m_ribbon->SetDateMax(QCmd::ID_HISTORY_DATE_FROM, to);
    m_ribbon->SetDateMax(QCmd::ID_HISTORY_DATE_TO, to);
    m_rangeEnd = to;
    m_ribbon->SetDate(QCmd::ID_HISTORY_DATE_FROM, from);
    m_ribbon->SetDate(QCmd::ID_HISTORY_DATE_TO, to);
    m_appliedFilter.SetRange(from, to);
    m_editedFilter.SetRange(from, to);
}

void MainFrameUI::OfferDateRange(DATE from, DATE to)
{
    // Once the user has picked a date, only the limits move; the fields and both filters keep
    // their range.
    if (!m_datePicked) {
        SetDateRange(from, to);
        return;
    }
    m_ribbon->SetDateMax(QCmd::ID_HISTORY_DATE_FROM, to);
    m_ribbon->SetDateMax(QCmd::ID_HISTORY_DATE_TO, to);
    m_rangeEnd = to;
}

void MainFrameUI::FollowToday(DATE todayEnd)
{
    // Nothing happens while the range end is 0 or when the day has not advanced, so repeated calls
    // on one day change nothing.
    if (m_rangeEnd == 0 || todayEnd <= m_rangeEnd)
        return;
    // The former end is needed after the member is overwritten, to find the filters that still
    // reach up to it. With an end on the 30th, a filter up to the 30th follows to the 31st, while
    // one up to the 20th stays.
    const DATE last = m_rangeEnd;
    m_rangeEnd = todayEnd;
    m_ribbon->SetDateMax(QCmd::ID_HISTORY_DATE_FROM, todayEnd);
    m_ribbon->SetDateMax(QCmd::ID_HISTORY_DATE_TO, todayEnd);
    if (m_appliedFilter.GetTo() == last)
        m_appliedFilter.SetRange(m_appliedFilter.GetFrom(), todayEnd);
    // The two filters are tested apart because their ends may differ. Only this one moves the To
    // field, which shows the edited range.
    if (m_editedFilter.GetTo() == last) {
        m_editedFilter.SetRange(m_editedFilter.GetFrom(), todayEnd);
        m_ribbon->SetDate(QCmd::ID_HISTORY_DATE_TO, todayEnd);
    }
}

void MainFrameUI::BlockHistorySearch()
{
    m_ribbon->EnableCalendar(QCmd::ID_HISTORY_DATE_FROM, false);
    m_ribbon->EnableCalendar(QCmd::ID_HISTORY_DATE_TO, false);
    m_historySearchBlocked = true;
}

void MainFrameUI::SelectAutotopicRecognition(bool automatic)
{
    m_autoTopic = automatic;
    ShowAutoImage(*m_ribbon, QCmd::ID_AUTO_TOPIC, automatic, "CMainFrame::SelectAutotopicRecognition");
}

// ---- commands ----

void MainFrameUI::OnHistorySearch()
{
    // The texts typed into the boxes reach the edited filter only here, so this must come before
    // the copy below.
    UpdateHistorySearch();
    // Grouping 1 gives way to 2, the grouping by date; a search in any other grouping keeps it.
    if (m_historyGrouping == 1)
        m_historyGrouping = 2;
    m_appliedFilter = m_editedFilter;
    // The filters are equal after the copy, so there is nothing new to search for until one of
    // them changes.
    m_historySearchEnabled = false;
    m_host->SetHistoryMode(m_historyGrouping, m_appliedFilter, true);
}

void MainFrameUI::OnAutoRecognition(int commandId)
{
    // Each flag flips before its picture is tried, so the option changes even when the ribbon has
    // no such button.
    switch (commandId) {
    case QCmd::ID_AUTO_STRUCTURE:
        m_autoStructure = !m_autoStructure;
        m_structure = QCmd::ID_AUTO_STRUCTURE;
        ShowAutoImage(*m_ribbon, commandId, m_autoStructure, "CMainFrame::OnSumAutoRecognition");
        break;
    case QCmd::ID_AUTO_TOPIC:
        m_autoTopic = !m_autoTopic;
        // The topics are cleared whichever way the switch goes, so no checks made before it
        // remain.
        m_host->ClearTopics();
        ShowAutoImage(*m_ribbon, commandId, m_autoTopic, "CMainFrame::OnTopicAutoRecognition");
        break;
    case QCmd::ID_NE_EXTRACTION:
        m_neExtraction = !m_neExtraction;
        ShowAutoImage(*m_ribbon, commandId, m_neExtraction, "CMainFrame::OnNEExtraction");
        break;
    default:
        break;
    }
}

void MainFrameUI::OnHistoryGroup(int commandId)
{
    const int grouping = commandId == QCmd::ID_HISTORY_GROUP_DATE ? 2 : 3;
    if (m_historyGrouping == grouping)
        return;
    m_historyGrouping = grouping;
    // Regrouping passes the applied filter, so edits that have not been searched for yet have no
    // effect on the list.
    m_host->SetHistoryMode(m_historyGrouping, m_appliedFilter, false);
}

void MainFrameUI::OnHistoryFilterCondition(int commandId)
{
    const bool namedEntity = commandId == QCmd::ID_HISTORY_FILTER_NE;
    bool use = false;
    if (namedEntity) {
        // Only the use flag flips; the condition's text is handed back unchanged.
        use = !m_editedFilter.GetUseNamedEntity();
        m_editedFilter.SetNamedEntity(use, m_editedFilter.GetNamedEntity());
    } else {
        use = !m_editedFilter.GetUseConcept();
        m_editedFilter.SetConcept(use, m_editedFilter.GetConcept());
    }
    if (!use)
        return;
    const int textBoxId = namedEntity ? QCmd::ID_HISTORY_NE_TEXT : QCmd::ID_HISTORY_CONCEPT_TEXT;
    // The box is enabled before it is given the focus, and the focus is not tried when enabling
    // fails.
    if (!m_ribbon->EnableElement(textBoxId, true) || !m_ribbon->FocusBox(textBoxId))
        NsGlobal::Assert(false, __LINE__,
                         namedEntity ? "CMainFrame::OnIsHistoryNamedEntities" : "CMainFrame::OnIsHistoryConcepts",
                         kSourceFile);
}

void MainFrameUI::OnSortCommand(int commandId)
{
    // Alphabetic flips between 0 and 1 and starts at 0; By Weight flips between 3 and 2 and starts at 3.
    const bool namedEntities = commandId == QCmd::ID_NE_SORT_ALPHA || commandId == QCmd::ID_NE_SORT_WEIGHT;
    const bool alphabetic = commandId == QCmd::ID_CONCEPTS_SORT_ALPHA || commandId == QCmd::ID_NE_SORT_ALPHA;
    // Concepts and named entities keep separate modes, so a click on one pair of buttons does not
    // alter the other. From mode 1, By Weight gives 3 and a second click gives 2.
    const int mode = GetSortMode(namedEntities);
    if (alphabetic)
        ApplySortMode(namedEntities, mode == 0 ? 1 : 0);
    else
        ApplySortMode(namedEntities, mode == 3 ? 2 : 3);
}

void MainFrameUI::ApplySortMode(bool namedEntities, int mode)
{
    if (namedEntities) {
        // Stored before the buttons are updated, since UpdateNESortButtons reads the member and
        // would otherwise show the former order.
        m_neSortMode = mode;
        UpdateNESortButtons();
        m_host->SetNESortMode(mode);
    } else {
        m_conceptSortMode = mode;
        UpdateConceptSortButtons();
        m_host->SetConceptSortMode(mode);
    }
}

void MainFrameUI::OnSummarizeWhere(int commandId)
{
    // The toggle only flips the choice: it neither posts the rearrange command nor changes the
    // button's text, as the two other commands do.
    if (commandId == QCmd::ID_NEW_WINDOW_TOGGLE) {
        m_newWindow = !m_newWindow;
        return;
    }
    // Set before the command is posted, so that its handler finds the new choice.
    m_newWindow = commandId == QCmd::ID_SUMMARIZE_NEW_WINDOW;
    m_host->PostCommand(QCmd::ID_SUMMARY_REARRANGE);
    if (!m_ribbon->SetButtonText(QCmd::ID_SUMMARY_REARRANGE, m_newWindow ? L"  In New    Window" : L"In Active Window"))
        NsGlobal::Assert(false, __LINE__, m_newWindow ? "CMainFrame::OnUpdateNewWindow" : "CMainFrame::OnUpdateHere",
                         kSourceFile);
}

void MainFrameUI::OnDatePicked(int commandId)
{
    // A date picked in the From (begin) or To field: that end of the edited range takes the day, from 00:00:00
    // or to 23:59:59; when the range would run backwards, the other end and its field move to the same day.
    const bool begin = commandId == QCmd::ID_HISTORY_DATE_FROM;
    const char* handler = begin ? "CMainFrame::OnDateBegin" : "CMainFrame::OnDateEnd";
    const int pickedId = begin ? QCmd::ID_HISTORY_DATE_FROM : QCmd::ID_HISTORY_DATE_TO;
    const int otherId = begin ? QCmd::ID_HISTORY_DATE_TO : QCmd::ID_HISTORY_DATE_FROM;
    // Both fields are required before anything changes, because a pick at one end may have to move
    // the other.
    if (!m_ribbon->HasElement(pickedId) || !m_ribbon->HasElement(otherId)) {
        NsGlobal::Assert(false, __LINE__, handler, kSourceFile);
        return;
    }
    DATE picked = 0;
    DATE day = 0;
    if (!m_ribbon->GetDate(pickedId, picked) ||
        (begin ? NsGlobal::OleDateAtTime(picked, 0, 0, 0, day) : NsGlobal::OleDateAtTime(picked, 23, 59, 59, day)) != 0)
        return;
    // Set only after the date was read and converted. From here on OfferDateRange leaves the
    // chosen range alone.
    m_datePicked = true;
    DATE from = begin ? day : m_editedFilter.GetFrom();
    DATE to = begin ? m_editedFilter.GetTo() : day;
    DATE other = 0;
    DATE moved = 0;
    // The test uses the date in the other field. Picking 10 May as From while To shows 5 May moves
    // To to 10 May 23:59:59, so the range covers that one day.
    if (m_ribbon->GetDate(otherId, other) && (begin ? day > other : day < other) &&
        (begin ? NsGlobal::OleDateAtTime(day, 23, 59, 59, moved) : NsGlobal::OleDateAtTime(day, 0, 0, 0, moved)) == 0) {
        (begin ? to : from) = moved;
        m_ribbon->SetDate(otherId, moved);
    }
    m_editedFilter.SetRange(from, to);
}

void MainFrameUI::OnDocStructure(int commandId)
{
    if (!IsDocStructureCommand(commandId))
        return;
    m_host->ReleaseFocus();
    m_structure = commandId;
    // Choosing a structure by hand ends automatic recognition, so GetSummaryType uses the chosen
    // one.
    m_autoStructure = false;
    if (m_ribbon->SetButtonImage(QCmd::ID_AUTO_STRUCTURE, kImageOff))
        m_ribbon->Repaint();
}

void MainFrameUI::OnTopicGroup(int commandId)
{
    m_topic = commandId;
    m_host->ClearTopics();
    // A command outside the groups is still stored and still clears the topics, but selects no
    // group.
    const int group = commandId - QCmd::ID_TOPIC_GROUP_FIRST;
    if (group >= 0 && group < TopicGroupCount)
        m_host->SelectTopicGroup(group, true);
    m_host->ReleaseFocus();
}

void MainFrameUI::OnSizeCommand(int commandId)
{
    // A command from a value box changes the unit only while that box has the focus; otherwise the
    // choice between percent and sentences stays.
    if (commandId == QCmd::ID_SIZE_PERCENT_VALUE || commandId == QCmd::ID_SIZE_SENTENCES_VALUE) {
        if (m_ribbon->GetFocusedCommandId() == commandId)
            OnRibbonEditFocus(commandId);
        return;
    }
    // IsPercent compares with the percent id alone, so any other id stored here counts as
    // sentences.
    m_sizeKind = commandId;
    const int box = commandId == QCmd::ID_SIZE_PERCENT ? QCmd::ID_SIZE_PERCENT_VALUE : QCmd::ID_SIZE_SENTENCES_VALUE;
    if (!m_ribbon->FocusBox(box))
        NsGlobal::Assert(false, __LINE__, "CMainFrame::OnCheckSummarySizeType", kSourceFile);
}

void MainFrameUI::OnNEType(int commandId)
{
    const int index = TypeIndexOfCommand(commandId);
    if (index < 0)
        return;
    // The flag is flipped before the command is posted, so its handler sees the new state.
    m_shownTypes[static_cast<std::size_t>(index)] = !m_shownTypes[static_cast<std::size_t>(index)];
    m_host->ReleaseFocus();
    m_host->PostCommand(QCmd::ID_NE_TYPE_SET);
}

// ---- messages ----

int MainFrameUI::OnRibbonEditFocus(int commandId)
{
    // Entering a value box selects its unit, so the user need not choose it separately. Other
    // boxes change nothing, and the result is 1 either way.
    if (commandId == QCmd::ID_SIZE_PERCENT_VALUE)
        m_sizeKind = QCmd::ID_SIZE_PERCENT;
    else if (commandId == QCmd::ID_SIZE_SENTENCES_VALUE)
        m_sizeKind = QCmd::ID_SIZE_SENTENCES;
    return 1;
}

// ---- the history search ----

void MainFrameUI::UpdateHistorySearch()
{
    std::wstring text;
    // A condition that is off, or whose box is missing, gets an empty text but keeps its use flag,
    // so old words do not linger in the filter.
    if (m_editedFilter.GetUseConcept() && m_ribbon->GetEditText(QCmd::ID_HISTORY_CONCEPT_TEXT, text))
        m_editedFilter.SetConcept(true, NsGlobal::Trim(text, kFilterTrim));
    else
        m_editedFilter.SetConcept(m_editedFilter.GetUseConcept(), std::wstring());
    if (m_editedFilter.GetUseNamedEntity() && m_ribbon->GetEditText(QCmd::ID_HISTORY_NE_TEXT, text))
        m_editedFilter.SetNamedEntity(true, NsGlobal::Trim(text, kFilterTrim));
    else
        m_editedFilter.SetNamedEntity(m_editedFilter.GetUseNamedEntity(), std::wstring());
    // Compared after trimming: if "tax" was applied and the box now holds "tax; ", the texts are
    // equal and do not enable a search by themselves.
    m_historySearchEnabled = m_editedFilter != m_appliedFilter;
}
