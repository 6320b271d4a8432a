#include "documents/doc_history.h"

#include <string>

#include <gtest/gtest.h>

#include "documents/history_file.h"

namespace {

// Keeps every title it is sent, so a test can check how often the frame was told as well as what.
class RecordingFrame : public IDocumentFrame {
public:
    void OnDocumentTitle(const std::wstring& title) override { titles.push_back(title); }
    std::vector<std::wstring> titles;
};

class CountingView : public IHistoryView {
public:
    void OnUpdate(int hint) override { hints.push_back(hint); }
    bool GetPageHtml(std::wstring&) override { return false; }
    std::vector<int> hints;
};

// The window title follows the entry's title: the first form while it equals the source name.
struct TitleCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    const wchar_t* entryName;
    const wchar_t* title;
    const wchar_t* windowTitle;
};

class DocHistoryTitle : public ::testing::TestWithParam<TitleCase> {};

// The comparison is exact: a change of case alone counts as a rename, and so does an empty title.
const TitleCase kTitleCases[] = {
    {"NeverRenamed", L"report.txt", L"report.txt", L"History: Summary of \"report.txt\""},
    {"Renamed", L"report.txt", L"Quarterly figures", L"History: \"Quarterly figures\""},
    {"RenamedOnlyInCase", L"report.txt", L"Report.txt", L"History: \"Report.txt\""},
    {"EmptyTitle", L"report.txt", L"", L"History: \"\""},
};

TEST_P(DocHistoryTitle, FollowsTheEntry)
{
    const TitleCase& c = GetParam();
    CHistoryFile entry(3, c.entryName, c.title, L"stat", nullptr, 0);
    RecordingFrame frame;
    CDocHistory doc;
    doc.SetFrame(&frame);
    doc.Attach(&entry);
    EXPECT_EQ(doc.GetTitle(), c.windowTitle);
    // Attaching must tell the frame once, not once for each step.
    ASSERT_EQ(frame.titles.size(), 1u);
    EXPECT_EQ(frame.titles[0], c.windowTitle);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocHistoryTitle, ::testing::ValuesIn(kTitleCases),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

TEST(DocHistory, GivingTheNameBackAsTitleReturnsToTheFirstForm)
{
    CHistoryFile entry(3, L"report.txt", L"Other", L"stat", nullptr, 0);
    CDocHistory doc;
    doc.Attach(&entry);
    EXPECT_EQ(doc.GetTitle(), L"History: \"Other\"");
    entry.SetTitle(L"report.txt");
    // The entry was changed behind the document's back; this call makes it build its title again.
    doc.TitleChange();
    EXPECT_EQ(doc.GetTitle(), L"History: Summary of \"report.txt\"");
}

TEST(DocHistory, ShowsTheEntrysRowsAndNeverCountsAsModified)
{
    CHistoryFile entry(3, L"report.txt", L"report.txt", L"stat", nullptr, 0);
    entry.SetContent(L"The text.", L"oil, prices.", L"Ren\u00e9e.");
    entry.SetTopics({"economy.energy", "world.europe"});
    CDocHistory doc;
    CountingView view;
    doc.SetView(&view);
    EXPECT_FALSE(doc.IsAttached());
    EXPECT_TRUE(doc.GetText().empty());

    doc.Attach(&entry);
    EXPECT_TRUE(doc.IsAttached());
    EXPECT_EQ(doc.GetHistoryFile(), &entry);
    EXPECT_EQ(doc.GetText(), L"The text.");
    EXPECT_EQ(doc.GetConceptsString(), L"oil, prices.");
    EXPECT_EQ(doc.GetNamedEntitiesString(), L"Ren\u00e9e.");
    EXPECT_EQ(doc.GetTopicsString(), L"economy.energy, world.europe");
    EXPECT_FALSE(doc.IsModified());
    doc.RefreshViews();
    // One hint only: attaching sent the view nothing, and the refresh sent a single 0.
    EXPECT_EQ(view.hints, std::vector<int>{0});
}

TEST(DocHistory, AttachingNoEntryKeepsTheTitle)
{
    CDocHistory doc;
    doc.Attach(nullptr);
    EXPECT_FALSE(doc.IsAttached());
    EXPECT_TRUE(doc.GetTitle().empty());
    // Must also cope with there being no entry to take a title from.
    doc.TitleChange();
    EXPECT_TRUE(doc.GetTitle().empty());
}

}  // namespace
