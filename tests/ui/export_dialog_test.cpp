// The export dialog driven as a user does: its title, button and filter, the format chosen by the filter,
// the extension a bare name gets, and the questions before a file is replaced.
#include "tests/ui/file_dialog_driver.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include "foundation/strings.h"
#include "documents/wx/dlg_export.h"
#include "tests/foundation/temp_folder.h"
#include "tests/panes/history_fixture.h"

namespace {

using UiInput::FileDialogDriver;

// Points the user's home (and the desktop's documents folder, when given) at folders of the test.
class UserFolders {
public:
    explicit UserFolders(const std::string& documents)
    {
        Keep("HOME", m_home.Path());
        Keep("XDG_CONFIG_HOME", m_home.File("config"));
        mkdir(m_home.File("config").c_str(), 0700);
        if (!documents.empty()) {
            mkdir(m_home.File(documents).c_str(), 0700);
            TestFiles::WriteFile(m_home.File("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/" + documents + "\"\n");
        }
    }
    ~UserFolders()
    {
        for (const auto& [name, value] : m_saved) {
            if (value.has_value())
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    std::string Home() const { return m_home.Path(); }

private:
    void Keep(const char* name, const std::string& value)
    {
        const char* old = getenv(name);
        m_saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    TestFiles::TempFolder m_home;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// The folder the chooser shows and the name in its name box.
std::string ShownFolder(CFileDialogExt* dlg)
{
    gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dlg->GetHandle()));
    const std::string text = folder != nullptr ? folder : "";
    g_free(folder);
    return text;
}

// Both file questions start in the user's documents folder (else the home folder), never in the program's
// working folder, and the export offers the summary's title as the file's name.
TEST(ExportDialog, StartsInTheDocumentsFolderWithTheTitleAsTheName)
{
    for (const std::string& documents : {std::string("Papers"), std::string()}) {
        SCOPED_TRACE(documents.empty() ? "no documents folder" : documents);
        UserFolders user(documents);
        const std::string expected = documents.empty() ? user.Home() : user.Home() + "/" + documents;
        std::string folder;
        wxString name;
        // The chooser shows its folder once it has read it: the look waits for that.
        FileDialogDriver driver({[&](const FileDialogDriver&, CFileDialogExt* dlg) {
                                     folder = ShownFolder(dlg);
                                     if (folder.empty())
                                         return false;
                                     name = wxString::FromUTF8(gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dlg->GetHandle())));
                                     UiInput::SaveScreenshot(dlg, "export_dialog_offered_name");
                                     return true;
                                 },
                                 FileDialogDriver::Press(WXK_ESCAPE)});
        NsExport::Target target;
        target.offered = NsExport::OfferedFileName(L"Summary of \"report.txt\"");
        EXPECT_FALSE(NsExportDialog::AskTarget(target));
        EXPECT_EQ(folder, expected);
        EXPECT_EQ(name, "Summary of report.txt.html");

        std::string opened;
        FileDialogDriver open({[&](const FileDialogDriver&, CFileDialogExt* dlg) { return !(opened = ShownFolder(dlg)).empty(); },
                               FileDialogDriver::Press(WXK_ESCAPE)});
        CFileDialogExt dlg(true, wxString(), wxString(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, "Text files|*.txt", nullptr,
                           "Summarize File");
        EXPECT_NE(dlg.ShowModal(), wxID_OK);
        EXPECT_EQ(opened, expected);
    }
}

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
