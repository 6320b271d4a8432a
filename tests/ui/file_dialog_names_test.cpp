// The Summarize File dialog lists a file whose name is no UTF-8 under its filters, in a folder whose name is
// no UTF-8 either, and a click on it gives back the file's very bytes.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/file_dialog_driver.h"
#include "tests/ui/recording_frame.h"
#include "tests/ui/ui_input.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "foundation/strings.h"
#include "platform/wx/dlg_file.h"

namespace {

using UiInput::FileDialogDriver;

// The list of files of the chooser: the tree view on the screen that lists more than the folder's places.
void FindFileList(GtkWidget* widget, GtkTreeView*& found)
{
    if (found != nullptr)
        return;
    if (GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget) && gtk_tree_view_get_n_columns(GTK_TREE_VIEW(widget)) > 1) {
        found = GTK_TREE_VIEW(widget);
        return;
    }
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* at = children; at != nullptr; at = at->next)
            FindFileList(GTK_WIDGET(at->data), found);
        g_list_free(children);
    }
}

int RowCount(GtkTreeView* list)
{
    GtkTreeModel* model = gtk_tree_view_get_model(list);
    return model == nullptr ? -1 : gtk_tree_model_iter_n_children(model, nullptr);
}

class FileDialogNames : public UiTest::FrameFilesFixture {
protected:
    void SetUp() override
    {
        FrameFilesFixture::SetUp();
        m_frame = new UiTest::RecordingFrame(&m_config, &m_profile);
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Show();
    }
    void TearDown() override { CloseFrameAndFiles(m_frame); }

    UiTest::RecordingFrame* m_frame = nullptr;
};

TEST_F(FileDialogNames, ALatin1NameIsListedUnderEachFilterThatTakesItAndChosenByItsBytes)
{
    // "dépôt/résumé-MPL.txt" in Latin-1, beside a file no filter takes.
    const std::string folder = m_dir + "/d\xe9p\xf4t";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string file = folder + "/r\xe9sum\xe9-MPL.txt";
    std::ofstream(file) << "A report.";
    std::ofstream(folder + "/pict\xfcre.bin") << "no document";

    // The filters by their place: the supported files, Word, text files, and XML (which takes no .txt).
    const struct {
        int filter;
        int rows;
    } cases[] = {{0, 1}, {1, 0}, {4, 1}, {8, 0}};
    UiInput::StderrCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        GtkTreeView* list = nullptr;
        int rows = -1;
        int looks = 0;
        FileDialogDriver driver({
            [&](const FileDialogDriver&, CFileDialogExt* dlg) {
                dlg->SetFilterIndex(c.filter);
                return gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dlg->GetHandle()), folder.c_str()) != FALSE;
            },
            // The folder is read in the background: its rows are there once the chooser's path bar names it
            // and the list has as many rows as it will keep.
            [&](const FileDialogDriver&, CFileDialogExt* dlg) {
                gchar* shown = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dlg->GetHandle()));
                const bool there = shown != nullptr && folder == shown;
                g_free(shown);
                list = nullptr;
                FindFileList(dlg->GetHandle(), list);
                rows = list != nullptr ? RowCount(list) : -1;
                if (there && rows == c.rows)
                    return true;
                // A list that never comes right ends the dialog, and the test with it.
                if (++looks == 60)
                    UiInput::TryPressKey(WXK_ESCAPE);  // one look: this runs from the driver's timer
                return false;
            },
            [&](const FileDialogDriver&, CFileDialogExt* dlg) {
                if (c.rows == 0) {
                    EXPECT_TRUE(UiInput::PressKey(WXK_ESCAPE));
                    return true;
                }
                // A click on the one row, where the toolkit drew it.
                GdkRectangle cell;
                GtkTreePath* first = gtk_tree_path_new_first();
                gtk_tree_view_get_cell_area(list, first, gtk_tree_view_get_column(list, 0), &cell);
                gtk_tree_path_free(first);
                int x = 0, y = 0;
                gtk_tree_view_convert_bin_window_to_widget_coords(list, cell.x + cell.width / 2, cell.y + cell.height / 2,
                                                                  &x, &y);
                int originX = 0, originY = 0;
                gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(list)), &originX, &originY);
                EXPECT_TRUE(UiInput::ClickScreenPoint(UiInput::XWindowOf(dlg), wxPoint(originX + x, originY + y)));
                UiInput::SaveScreenshot(dlg, "file_dialog_latin1_name");
                return true;
            },
            [&](const FileDialogDriver&, CFileDialogExt* dlg) {
                gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dlg->GetHandle()));
                const bool selected = chosen != nullptr && file == chosen;
                g_free(chosen);
                return selected;
            },
            FileDialogDriver::Press(WXK_RETURN),
        });
        std::wstring path;
        const bool chosen = m_frame->AskFileToSummarize(path);
        EXPECT_EQ(rows, c.rows);
        if (c.rows == 0) {
            EXPECT_FALSE(chosen);
            EXPECT_EQ(driver.StepsTaken(), 3u);
        } else {
            ASSERT_TRUE(chosen);
            EXPECT_EQ(NsGlobal::ToStdString(path), file);
        }
    }
    // The toolkit showed the names itself, without a complaint about their text.
    const std::string complaints = capture.Stop();
    EXPECT_EQ(UiInput::StderrCapture::CountGtkComplaints(complaints), 0) << complaints;
}

}  // namespace
