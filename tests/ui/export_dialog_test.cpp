// The export dialog driven as a user does: its title, button and filter, the format chosen by the filter,
// the extension a bare name gets, and the questions before a file is replaced.
#include "tests/ui/file_dialog_driver.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/strings.h"
#include "documents/wx/dlg_export.h"
#include "tests/foundation/temp_folder.h"
#include "tests/panes/history_fixture.h"

namespace {

using UiInput::FileDialogDriver;

TEST(ExportDialog, ABareNameGetsTheExtensionOfTheChosenFormat)
{
    TestFiles::TempFolder folder;
    wxString title;
    wxString button;
    wxString filter;
    FileDialogDriver driver({FileDialogDriver::Choose(folder.Path(), "notes", 1),
                             FileDialogDriver::Do([&](CFileDialogExt* dlg) {
                                 title = dlg->GetMessage();
                                 button = dlg->GetButtonText();
                                 filter = dlg->GetWildcard();
                                 UiInput::SaveScreenshot(dlg, "export_dialog");
                             }),
                             FileDialogDriver::Press(WXK_RETURN)});
    NsExport::Target target;
    ASSERT_TRUE(NsExportDialog::AskTarget(target));
    EXPECT_EQ(target.path, NsGlobal::ToCString(folder.File("notes.txt")));
    EXPECT_EQ(target.format, NsExport::FormatText);
    EXPECT_EQ(title, "Export Summary");
    EXPECT_EQ(button, "Export");
    EXPECT_EQ(filter, "HTML files (*.html)|*.html|Text files (*.txt)|*.txt");

    FileDialogDriver html({FileDialogDriver::Choose(folder.Path(), "page", 0), FileDialogDriver::Press(WXK_RETURN)});
    ASSERT_TRUE(NsExportDialog::AskTarget(target));
    EXPECT_EQ(target.path, NsGlobal::ToCString(folder.File("page.html")));
    EXPECT_EQ(target.format, NsExport::FormatHtml);
}

TEST(ExportDialog, CancellingGivesNoTarget)
{
    TestFiles::TempFolder folder;
    FileDialogDriver driver({FileDialogDriver::Choose(folder.Path(), "notes", 0), FileDialogDriver::Press(WXK_ESCAPE)});
    NsExport::Target target;
    EXPECT_FALSE(NsExportDialog::AskTarget(target));
    EXPECT_TRUE(target.path.empty());
    EXPECT_EQ(driver.StepsTaken(), 2u);
}

TEST(ExportDialog, AnExistingFileIsReplacedOnlyAfterTheQuestion)
{
    TestFiles::TempFolder folder;
    TestFiles::WriteFile(folder.File("old.html"), "old");
    NsExport::Target target;
    // The chooser's own question: Cancel goes back to the chooser, which is then cancelled.
    {
        FileDialogDriver driver({FileDialogDriver::Choose(folder.Path(), "old.html", 0), FileDialogDriver::Press(WXK_RETURN),
                                 FileDialogDriver::Press(WXK_ESCAPE), FileDialogDriver::Press(WXK_ESCAPE)});
        EXPECT_FALSE(NsExportDialog::AskTarget(target));
        EXPECT_EQ(driver.StepsTaken(), 4u);
    }
    // Replace, the question's default.
    {
        FileDialogDriver driver({FileDialogDriver::Choose(folder.Path(), "old.html", 0), FileDialogDriver::Press(WXK_RETURN),
                                 FileDialogDriver::Asked(), FileDialogDriver::Do([](CFileDialogExt*) {
                                     UiInput::SaveScreenRect(wxRect(0, 0, 1100, 850), "export_replace_question");
                                 }),
                                 FileDialogDriver::Press(WXK_RETURN)});
        ASSERT_TRUE(NsExportDialog::AskTarget(target));
        EXPECT_EQ(target.path, NsGlobal::ToCString(folder.File("old.html")));
    }
}

TEST(ExportDialog, ABareNameOfAnExistingFileIsAskedAboutAndTheDialogComesBackOnNo)
{
    TestFiles::TempFolder folder;
    TestFiles::WriteFile(folder.File("notes.txt"), "old");
    // A second name with the same start keeps the chooser from completing the typed name by itself.
    TestFiles::WriteFile(folder.File("notes-draft.txt"), "draft");
    PaneFixture::AnsweringNotices notices;
    notices.answer = NsNotice::IDNO;
    wxString nameAgain;
    NsExport::Target target;
    // The dialog comes again with the name it would have had: this time it is cancelled.
    FileDialogDriver driver({FileDialogDriver::Choose(folder.Path(), "notes", 1), FileDialogDriver::Press(WXK_RETURN),
                             FileDialogDriver::Showing(2),
                             FileDialogDriver::Do([&](CFileDialogExt* dlg) { nameAgain = dlg->GetFilename(); }),
                             FileDialogDriver::Press(WXK_ESCAPE)});
    EXPECT_FALSE(NsExportDialog::AskTarget(target));
    EXPECT_EQ(driver.TimesShown(), 2);
    EXPECT_EQ(nameAgain, "notes.txt");
    EXPECT_EQ(notices.questions, std::vector<std::string>{"notes.txt already exists.\nDo you want to replace it?"});
    EXPECT_EQ(TestFiles::ReadFile(folder.File("notes.txt")), "old");

    notices.answer = NsNotice::IDYES;
    FileDialogDriver again({FileDialogDriver::Choose(folder.Path(), "notes", 1), FileDialogDriver::Press(WXK_RETURN)});
    ASSERT_TRUE(NsExportDialog::AskTarget(target));
    EXPECT_EQ(target.path, NsGlobal::ToCString(folder.File("notes.txt")));
    EXPECT_EQ(notices.questions.size(), 2u);
}

}  // namespace
