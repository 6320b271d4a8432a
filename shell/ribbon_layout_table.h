// The ribbon's layout as data: categories, panels and elements with their ids, texts, pictures and settings,
// and the string table that gives each command its description and screen tip.
#pragma once

#include <vector>

namespace NsRibbonTable {

enum class Kind { Button, CheckBox, Number, TextBox, Date, Label, Separator, GroupBegin, GroupEnd, DocTypes,
                  TopicGroups };

struct Element {
    Kind kind;
    int id = -1;
    const char* text = "";
    int smallImage = -1;
    int largeImage = -1;
    bool large = false;               // always drawn with its large picture
    const char* tip = nullptr;        // explicit screen tip and description (else the string table's)
    const char* description = nullptr;
    int width = 0;                    // boxes and date fields
    int spinMin = 0;                  // number boxes: spin range (0, 0 = none), initial text and text limit
    int spinMax = 0;
    const char* initialText = "";
    int textLimit = 0;
};

struct Panel {
    const char* label;
    int icon;
    bool justified;                   // columns justified and centred vertically
    std::vector<Element> elements;
};

struct Category {
    const char* label;
    std::vector<Panel> panels;
};

// The five categories in order; topicGroups chooses the Summary category's topic-group panel.
const std::vector<Category>& Categories(bool topicGroups);
// The application menu's main panel, in order of adding (the recent list and Exit are added by the builder).
const std::vector<Element>& ApplicationMenu();
// The quick-access toolbar's commands, in order.
const std::vector<int>& QuickAccessCommands();
// The string table entry of a command: "description\nscreen tip"; null when the command has none.
const char* CommandString(int id);
// True for a button whose update handler sets a check mark (drawn as a toggle).
bool IsCheckedButton(int id);

}  // namespace NsRibbonTable
