/*
 * Supplies the ribbon's contents as constant tables: small factories fill Element records, panel
 * helpers group them, and Build puts the panels together into categories, once for each value of
 * topicGroups. Each table sits in a function-local static, so it is built on first use and later
 * calls hand out a reference to the same object. Texts are pointers to string literals, which
 * makes copying an Element cheap and leaves nothing to free. CommandString and IsCheckedButton
 * work from a command id alone and do not look into the layout tables, so a new command may need
 * an entry in several places.
 */
#include "shell/ribbon_layout_table.h"

#include "res/command_ids.h"

#include <map>

namespace NsRibbonTable {

namespace {

using namespace QCmd;

// The table passes -1, the default of both image fields, where a button has no picture of that
// size: "Alphabetic" has small picture 23 and large picture -1.
Element Button(int id, const char* text, int smallImage, int largeImage, bool large = false)
{
    // The values are matched to Element's fields by position. Swapping two fields of the same type
    // in the struct, such as smallImage and largeImage, would still compile and silently swap
    // their meaning here.
    Element e{Kind::Button, id, text, smallImage, largeImage, large};
    return e;
}

// Sets the first three fields and leaves both images at -1 and the numeric settings at 0.
Element Check(int id, const char* text)
{
    Element e{Kind::CheckBox, id, text};
    return e;
}

// The text stays empty because the caption comes from a neighbouring Check or Label in the same
// group. For example, the percent box has width 54, a spin range of 1 to 99, the initial text "10"
// and a limit of 2 characters, just enough for 99.
Element Number(int id, int width, int spinMin, int spinMax, const char* initialText, int textLimit)
{
    // The remaining settings are assigned by name, since they lie behind fields such as the images
    // and tips that keep their defaults.
    Element e{Kind::Number, id, ""};
    e.width = width;
    e.spinMin = spinMin;
    e.spinMax = spinMax;
    e.initialText = initialText;
    e.textLimit = textLimit;
    return e;
}

Element Text(int id, int width)
{
    Element e{Kind::TextBox, id, ""};
    e.width = width;
    return e;
}

// Unlike Number and Text, a date field carries its own label, so the table places no separate
// Label or Check in front of it.
Element Date(int id, int width, const char* label)
{
    Element e{Kind::Date, id, label};
    e.width = width;
    return e;
}

// A label triggers no command, hence the id -1.
Element Label(const char* text)
{
    Element e{Kind::Label, -1, text};
    return e;
}

// For kinds that need no data of their own, such as separators and group marks. Their id stays -1,
// so many elements share that value and an id cannot serve as a unique key into a panel.
Element Of(Kind kind)
{
    Element e{kind};
    return e;
}

// Works on a copy, so it can wrap another factory call in place. The tip belongs to the element
// and not to the id: the two layouts give ID_AUTO_TOPIC different texts, which a string table
// keyed by id could not hold.
Element WithTip(Element e, const char* tip, const char* description)
{
    e.tip = tip;
    e.description = description;
    return e;
}

Panel UpdatePanel()
{
    // The braces fill label, icon, justified and elements in that order; the final true inside
    // Button asks for the large picture at all times.
    return {"Update", 4, false, {Button(ID_SUMMARY_REARRANGE, "Rearrange Summary", 9, 9, true)}};
}

Panel SummarizePanel()
{
    return {"Summarize", 1, false,
            {Button(ID_SUMMARIZE_FILE, "File", 0, 0), Button(ID_SUMMARIZE_URL, "URL", 1, 1),
             Button(ID_SUMMARIZE_CLIPBOARD, "Clipboard", 2, 2)}};
}

Panel LengthPanelOfSummary()
{
    // Each GroupBegin needs its GroupEnd; the pair keeps a check box together with the number box
    // it governs. The text limits follow the upper ends of the ranges: 99 needs 2 characters, 999
    // needs 3. Raising a maximum to another digit means raising its limit too.
    return {"Length", 3, false,
            {Of(Kind::GroupBegin), Check(ID_SIZE_PERCENT, "Percent:"), Number(ID_SIZE_PERCENT_VALUE, 54, 1, 99, "10", 2),
             Of(Kind::GroupEnd), Of(Kind::GroupBegin), Check(ID_SIZE_SENTENCES, "Sentences:"),
             Number(ID_SIZE_SENTENCES_VALUE, 40, 1, 999, "10", 3), Of(Kind::GroupEnd)}};
}

// The Concepts and Named Entities categories: Sort, Length, (the entity types,) Rearrange.
std::vector<Panel> TreePanels(int sortAlpha, int sortWeight, int count, int updateTree, int rearrange,
                              const std::vector<Element>& types)
{
    // Both categories share this shape and differ in their command ids, which the caller passes
    // in. The ids are all plain ints, so mixing up two arguments compiles and wires a button to
    // the wrong command.
    std::vector<Panel> panels = {
        {"Sort", 5, true, {Button(sortAlpha, "Alphabetic", 23, -1), Button(sortWeight, "By Weight", 28, -1)}},
        {"Length", 6, true,
         {Of(Kind::GroupBegin), Label("Length:"), Number(count, 40, 1, 99, "10", 2), Of(Kind::GroupEnd),
          Of(Kind::Separator), Button(updateTree, "Update Tree", 10, 10)}}};
    // An empty list leaves the panel out altogether. Concepts passes {} and gets three panels;
    // Named Entities passes nine check boxes and gets four. The test stands before the last push
    // so that Type comes between Length and Rearrange.
    if (!types.empty())
        panels.push_back({"Type", 6, false, types});
    panels.push_back({"Rearrange", 7, true, {Button(rearrange, "Rearrange Summary", 11, 11)}});
    return panels;
}

// The flag affects just the second panel of the Summary category; the code for the other panels
// and categories is the same for both values.
std::vector<Category> Build(bool topicGroups)
{
    std::vector<Category> categories;

    // Starts with one panel and gets three more below, ending as Summarize, the recognition panel,
    // Length and Update in that order.
    Category summary{"&Summary", {SummarizePanel()}};
    if (!topicGroups) {
        // Topic and structure recognition are separate commands here, followed by the DocTypes
        // placeholder, which carries no id or text of its own.
        summary.panels.push_back(
            {"Document Structure & Summary Topic", 2, false,
             {WithTip(Button(ID_AUTO_TOPIC, "Automatic Topic Recognition", 15, 15, true),
                      "Automatic Topic Recognition", "Recognize summary topic automatically"),
              Of(Kind::Separator),
              WithTip(Button(ID_AUTO_STRUCTURE, "Automatic Structure Recognition", 15, 15, true),
                      "Automatic Recognition", "Recognize a document structure automatically"),
              Of(Kind::Separator), Of(Kind::DocTypes)}});
    } else {
        // One button under ID_AUTO_TOPIC covers structure and topic together in this variant, so
        // ID_AUTO_STRUCTURE does not occur and TopicGroups takes the place of DocTypes.
        summary.panels.push_back(
            {"Topics", 2, false,
             {WithTip(Button(ID_AUTO_TOPIC, "Automatic Recognition", 15, 15, true), "Automatic Recognition",
                      "Recognize a document structure and summary topic automatically"),
              Of(Kind::Separator), Of(Kind::TopicGroups)}});
    }
    summary.panels.push_back(LengthPanelOfSummary());
    summary.panels.push_back(UpdatePanel());
    // The category is copied into the vector, so its panels must be complete by now; a later
    // change to summary would not reach the result.
    categories.push_back(summary);

    categories.push_back({"&Concepts", TreePanels(ID_CONCEPTS_SORT_ALPHA, ID_CONCEPTS_SORT_WEIGHT, ID_CONCEPTS_COUNT,
                                                ID_CONCEPTS_UPDATE_TREE, ID_CONCEPTS_REARRANGE, {})});

    std::vector<Element> types;
    // The offsets skip 3, so the fourth name, "Position", gets ID_NE_TYPE_FIRST + 4 and not + 3.
    // The literal keys in CommandString have the same gap, going from 412 to 414. Both arrays run
    // in parallel: entry i of one belongs to entry i of the other.
    static const int kTypeIndexes[] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
    static const char* const kTypeNames[] = {"Person", "Organization", "Location", "Position", "Age",
                                             "Date", "Duration", "Nationality", "Event"};
    // The bound 9 is written out and must equal the length of both arrays. A larger bound would
    // read past their ends, a smaller one would drop the last types.
    for (int i = 0; i < 9; ++i)
        types.push_back(Check(ID_NE_TYPE_FIRST + kTypeIndexes[i], kTypeNames[i]));
    categories.push_back({"&Named Entities", TreePanels(ID_NE_SORT_ALPHA, ID_NE_SORT_WEIGHT, ID_NE_COUNT,
                                                      ID_NE_UPDATE_TREE, ID_NE_REARRANGE, types)});

    // The filter caption "Concept:" is padded with five spaces to the 13 characters of "Named
    // Entity:", so those spaces are part of the layout and should survive any tidying of the
    // texts.
    categories.push_back(
        {"&History",
         {{"Group By", 8, true,
           {Button(ID_HISTORY_GROUP_DATE, "Date", 29, -1), Button(ID_HISTORY_GROUP_TYPE, "Type", 30, -1)}},
          {"Delete", 9, false,
           {Button(ID_HISTORY_SELECT_ALL, "Select All", 31, -1), Button(ID_HISTORY_CLEAR_ALL, "Clear All", 32, -1),
            Button(ID_HISTORY_DELETE_SELECTED, "Delete Selected", 33, -1)}},
          {"Filter", 10, true,
           {Of(Kind::GroupBegin), Check(ID_HISTORY_FILTER_CONCEPT, "Concept:     "), Text(ID_HISTORY_CONCEPT_TEXT, 100),
            Of(Kind::GroupEnd), Of(Kind::GroupBegin), Check(ID_HISTORY_FILTER_NE, "Named Entity:"),
            Text(ID_HISTORY_NE_TEXT, 100), Of(Kind::GroupEnd), Of(Kind::Separator),
            Date(ID_HISTORY_DATE_FROM, 80, "From:"), Date(ID_HISTORY_DATE_TO, 80, "     To:"), Of(Kind::Separator),
            Button(ID_HISTORY_SEARCH, "Search", 12, 12)}}}});

    // In "Mint && Citrus" the ampersand is doubled because, by the usual label convention, a
    // single one marks an access key, as in "&View". The style buttons have -1 for both pictures
    // and so rely on their text.
    categories.push_back(
        {"&View",
         {{"Undo / Redo", 13, false, {Button(ID_EDIT_UNDO, "Undo", 19, 19), Button(ID_EDIT_REDO, "Redo", 20, 20)}},
          {"Clipboard", 14, false,
           {Button(ID_EDIT_PASTE, "Paste", 8, 8), Button(ID_EDIT_CUT, "Cut", 21, -1),
            Button(ID_EDIT_COPY, "Copy", 22, -1), Button(ID_EDIT_SELECT_ALL, "Select All", -1, -1)}},
          {"Style", 15, true,
           {Button(ID_LAYOUT_OCTOPUS_GARDEN, "Octopus Garden", -1, -1),
            Button(ID_LAYOUT_MINT_CITRUS, "Mint && Citrus", -1, -1), Button(ID_LAYOUT_SAFARI, "Safari", -1, -1),
            Of(Kind::Separator), Button(ID_LAYOUT_TROPICAL_COCKTAIL, "Tropical Cocktail", -1, -1),
            Button(ID_LAYOUT_USER_DEFINED, "User Defined", -1, -1)}},
          {"Show / Hide", 16, false,
           {Check(ID_VIEW_STATUS_BAR, "Status Bar"), Check(ID_VIEW_CONCEPT_PANE, "Concept Tree"),
            Check(ID_VIEW_NE_PANE, "Named Entity Tree"), Check(ID_VIEW_HISTORY_PANE, "History")}},
          {"Window", 17, false,
           {Button(ID_WINDOW_TILE_HORZ, "Tile Horizontally", -1, -1),
            Button(ID_WINDOW_TILE_VERT, "Tile Vertically", -1, -1), Button(ID_WINDOW_CASCADE, "Cascade", -1, -1),
            Of(Kind::Separator), Button(ID_KEEP_ON_TOP, "Keep on Top", 16, 16), Of(Kind::Separator),
            Button(ID_SUMMARY_WINDOWS, "Summary Windows", 7, 7)}}}});
    return categories;
}

}  // namespace

// The reference stays valid until the program's statics are destroyed, so a caller may keep
// pointers to elements for as long as the ribbon lives.
const std::vector<Category>& Categories(bool topicGroups)
{
    // Both variants are built on the first call, whichever is asked for. Switching topicGroups
    // later therefore selects another finished table and leaves references to the first one
    // intact.
    static const std::vector<Category> kWithStructure = Build(false);
    static const std::vector<Category> kWithTopics = Build(true);
    return topicGroups ? kWithTopics : kWithStructure;
}

// The three Summarize entries reuse the ids of the Summarize panel under longer texts, so a
// caption depends on the place and not on the command.
const std::vector<Element>& ApplicationMenu()
{
    // Small and large pictures are numbered separately: Server Address uses small picture 35 but
    // large picture 22.
    static const std::vector<Element> kMenu = {
        Button(ID_SUMMARIZE_FILE, "Summarize File", 0, 0), Button(ID_SUMMARIZE_URL, "Summarize URL", 1, 1),
        Button(ID_SUMMARIZE_CLIPBOARD, "Summarize Clipboard", 2, 2),
        Button(ID_SERVER_ADDRESS, "Server Address...", 35, 22), Button(ID_CREDENTIALS, "Credentials...", 34, 21),
        Of(Kind::Separator), Button(ID_SAVE_TO_HISTORY, "Save to History", 3, 3),
        Button(ID_FILE_EXPORT, "Export to ...", 4, 4), Button(ID_FILE_PRINT, "Print...", 5, 5)};
    return kMenu;
}

// Holds bare ids without text or pictures. The same three commands appear with both at the end of
// ApplicationMenu, in the same order.
const std::vector<int>& QuickAccessCommands()
{
    static const std::vector<int> kCommands = {ID_SAVE_TO_HISTORY, ID_FILE_EXPORT, ID_FILE_PRINT};
    return kCommands;
}

// The result points to a literal, so the caller must not free it and can keep it. It must check
// for null first and then split at the newline: "Print a summary\nPrint " gives the description
// before the break and the screen tip after it.
const char* CommandString(int id)
{
    // Each key must occur once. A map built from an initializer list keeps the first of two equal
    // keys and silently ignores the second, so a duplicate added further down would have no
    // effect.
    static const std::map<int, const char*> kStrings = {
        {ID_SUMMARIZE_FILE, "Select a file for summarization\nSummarize File"},
        {ID_SUMMARIZE_URL, "Insert URL for summarization\nSummarize URL"},
        {ID_SUMMARIZE_CLIPBOARD, "Summarize text from the Clipboard\nSummarize Clipboard"},
        {ID_APP_EXIT, "Close Quillet\nExit"},
        {ID_SAVE_TO_HISTORY, "Save a summary to history\nSave to History"},
        {ID_FILE_EXPORT, "Export a summary to the supported format\nExport to"},
        {ID_FILE_PRINT, "Print a summary\nPrint "},
        {ID_SUMMARY_REARRANGE, "Rearrange summary in the new window\nRearrange summary"},
        {ID_CONCEPTS_SORT_ALPHA, "Sort concepts alphabetically in ascending/descending order\nAlphabetic"},
        {ID_CONCEPTS_SORT_WEIGHT, "Sort concepts by weight in ascending/descending order\nBy Weight"},
        {ID_CONCEPTS_UPDATE_TREE, "Update the length of Concept Tree\nUpdate Tree"},
        {ID_CONCEPTS_REARRANGE, "Rearrange a summary with new concept weight\nRearrange Summary"},
        {ID_NE_SORT_ALPHA, "Sort Named Entities alphabetically in ascending/descending order\nAlphabetic"},
        {ID_NE_SORT_WEIGHT, "Sort Named Entities by weight in ascending/descending order\nBy Weight"},
        {ID_NE_UPDATE_TREE, "Update the length of Named Entity Tree\nUpdate Tree"},
        {ID_NE_REARRANGE, "Rearrange a summary with new Named Entity weight\nRearrange Summary"},
        {410, "Show names of people including first, second, last, and nicknames from the source\n"
              "Show personal names"},
        {411, "Show names of organizations including abbreviations from the source\nShow organizations"},
        {412, "Show geographical names from the source\nShow locations"},
        {414, "Show person's position from the source\nShow positions"},
        {415, "Show person's age from the source\nShow age"},
        {416, "Show exact dates from the source\nShow dates"},
        {417, "Show the period of time from the source\nShow duration"},
        {418, "Show person's nationality from the source\nShow nationalities"},
        {419, "Show events (festivals, exhibitions, championships, parades, etc.) from the source\nShow events"},
        {ID_HISTORY_GROUP_DATE, "Group by date\nDate"},
        {ID_HISTORY_GROUP_TYPE, "Group by type\nType"},
        {ID_HISTORY_SELECT_ALL, "Select all saved summaries\nSelect All"},
        {ID_HISTORY_CLEAR_ALL, "Clear selected summaries\nClear All"},
        {ID_HISTORY_DELETE_SELECTED, "Delete selected summaries from history\nDelete Selected"},
        {ID_HISTORY_SEARCH, "Search summaries from history using Filter\nSearch"},
        {ID_EDIT_UNDO, "Go back to the previous action\nUndo"},
        {ID_EDIT_REDO, "Reverse the action of Undo\nRedo"},
        {ID_EDIT_PASTE, "Insert content from the Clipboard\nPaste"},
        {ID_EDIT_CUT, "Move the selection to the Clipboard\nCut"},
        {ID_EDIT_COPY, "Copy the selection to the Clipboard\nCopy"},
        {ID_EDIT_SELECT_ALL, "Select the entire summary\nSelect All"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nStatusBar"},
        {ID_VIEW_CONCEPT_PANE, "Show or hide the Concept Tree sidebar\nConcept Tree"},
        {ID_VIEW_NE_PANE, "Show or hide the Named Entity Tree sidebar\nNamed Entity Tree"},
        {ID_VIEW_HISTORY_PANE, "Show or hide the History sidebar\nHistory"},
        {ID_WINDOW_TILE_HORZ, "Arrange summary windows from top to bottom\nTile Horizontally"},
        {ID_WINDOW_TILE_VERT, "Arrange summary windows from left to right\nTile Vertically"},
        {ID_WINDOW_CASCADE, "Arrange summary windows so that they overlap\nCascade"},
        {ID_KEEP_ON_TOP, "Keep the Quillet window on top of other applications\nKeep on Top"},
        {ID_SUMMARY_WINDOWS, "Manage summary windows\nSummary Windows"},
    };
    // The map is const, which rules out operator[]; find also tells an unknown id apart without
    // adding an empty entry.
    const auto it = kStrings.find(id);
    return it != kStrings.end() ? it->second : nullptr;
}

// Concerns ribbon buttons, not check boxes: ID_VIEW_STATUS_BAR is a Check in the table and gives
// false here. A new button that is to show a check mark must have its id added to this list, as
// nothing in its Element says so.
bool IsCheckedButton(int id)
{
    switch (id) {
    case ID_CONCEPTS_SORT_ALPHA: case ID_CONCEPTS_SORT_WEIGHT: case ID_NE_SORT_ALPHA: case ID_NE_SORT_WEIGHT:
    case ID_HISTORY_GROUP_DATE: case ID_HISTORY_GROUP_TYPE: case ID_KEEP_ON_TOP:
        return true;
    default:
        return false;
    }
}

}  // namespace NsRibbonTable
