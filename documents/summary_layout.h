// The summary page's layouts: the built-in template in one of four colour schemes, or the user's own
// template "usertemplate.htm" beside the program, chosen by the layout commands and kept in the profile
// ("Settings", "Layout"). The rules here need no window; the summary view applies them.
#pragma once

#include <string>

#include "res/command_ids.h"

namespace NsSummaryLayout {

constexpr int kUserDefined = QCmd::ID_LAYOUT_USER_DEFINED;
constexpr int kDefaultLayout = QCmd::ID_LAYOUT_OCTOPUS_GARDEN;

// The four colours of a scheme, by the row they paint.
struct ColorScheme {
    const wchar_t* link;
    const wchar_t* concepts;
    const wchar_t* summary;
    const wchar_t* namedEntities;
};

// The scheme of a layout: Safari, Mint & Citrus and Tropical Cocktail their own, every other value
// (Octopus Garden, the user template, anything unexpected) Octopus Garden's.
const ColorScheme& SchemeOfLayout(int layout);
// Whether the value is one of the five layout commands.
bool IsLayoutCommand(int layout);

// The user template's file name, beside the program (or in the user's configuration folder for an installed
// program, foundation/program_files.h).
extern const wchar_t* const kUserTemplateName;
// The user template's full path: where the configuration lies, or in the folder set for it.
std::wstring GetUserTemplatePath();
// Where the user template is looked for; empty (the start) means where the configuration lies.
void SetUserTemplateFolder(const std::wstring& folder);

// What choosing a layout command does, seen from the current layout.
enum class LayoutChange {
    None,         // the current layout again: nothing, not even a repaint
    Repaint,      // from one colour scheme to another: the page is repainted in place
    LoadTemplate  // to or from the user template: the page is loaded again
};
LayoutChange DecideLayoutChange(int current, int command);

// The texts of the user template's questions and alerts (%s: the template's full path).
extern const wchar_t* const kUserTemplateMissingText;
extern const wchar_t* const kUserTemplateApplyText;
extern const wchar_t* const kUserTemplateLoadErrorText;
extern const wchar_t* const kUserTemplateInvalidText;

}  // namespace NsSummaryLayout
