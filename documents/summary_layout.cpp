/*
 * Decides which colours, template path and kind of page update belong to a layout. The one piece
 * of changeable state is the template folder, which SetUserTemplateFolder sets and
 * GetUserTemplatePath reads anew on each call; the other functions depend only on their arguments.
 */
#include "documents/summary_layout.h"

#include "foundation/program_files.h"
#include "foundation/strings.h"

namespace NsSummaryLayout {

namespace {

// Link, concepts, summary and named-entity rows of each scheme.
const ColorScheme kSchemes[] = {
    {L"#6AB5FF", L"#E2F9B5", L"#EBF8FE", L"#C2D995"},  // Octopus Garden
    {L"#A6A653", L"#B5DAFF", L"#DBE2BC", L"#95BADF"},  // Safari
    {L"#66BBAA", L"#FFFFAA", L"#E2F1EE", L"#DFDF8A"},  // Mint & Citrus
    {L"#F06970", L"#CAFFDB", L"#FFF0B5", L"#AADFBB"},  // Tropical Cocktail
};

std::wstring g_userTemplateFolder;

}  // namespace

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be private to this file.
const wchar_t* const kUserTemplateName = L"usertemplate.htm";

std::wstring GetUserTemplatePath()
{
    if (g_userTemplateFolder.empty())
        return NsGlobal::ToCString(
            NsGlobal::GetProgramFilePath(NsGlobal::ProgramFolder::Config, NsGlobal::ToStdString(kUserTemplateName)));
    // The separator is added here, so the folder is given without a trailing one.
    return g_userTemplateFolder + L"/" + kUserTemplateName;
}

void SetUserTemplateFolder(const std::wstring& folder)
{
    g_userTemplateFolder = folder;
}

const wchar_t* const kUserTemplateMissingText =
    L"The user-defined summary layout should be stored in \"%s\". Create it and try again.";
const wchar_t* const kUserTemplateApplyText =
    L"You are about to switch to a user-defined summary layout.\nThe layout template is stored in \"%s\".\n"
    L"You may edit it as needed. Apply it now?";
const wchar_t* const kUserTemplateLoadErrorText = L"Error loading user template.\nDefault template will be used.";
const wchar_t* const kUserTemplateInvalidText = L"User template is invalid.\nDefault template will be used.";

const ColorScheme& SchemeOfLayout(int layout)
{
    switch (layout) {
    case QCmd::ID_LAYOUT_SAFARI:
        return kSchemes[1];
    case QCmd::ID_LAYOUT_MINT_CITRUS:
        return kSchemes[2];
    case QCmd::ID_LAYOUT_TROPICAL_COCKTAIL:
        return kSchemes[3];
    default:
        return kSchemes[0];
    }
}

bool IsLayoutCommand(int layout)
{
    // Relies on the layout ids being consecutive, Octopus Garden first and the user template last.
    return layout >= QCmd::ID_LAYOUT_OCTOPUS_GARDEN && layout <= QCmd::ID_LAYOUT_USER_DEFINED;
}

LayoutChange DecideLayoutChange(int current, int command)
{
    // Tested first, so that choosing the user template again does not load it a second time.
    if (command == current)
        return LayoutChange::None;
    if (command == kUserDefined || current == kUserDefined)
        return LayoutChange::LoadTemplate;
    return LayoutChange::Repaint;
}

}  // namespace NsSummaryLayout
