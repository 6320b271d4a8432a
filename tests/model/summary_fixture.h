// Shared helpers of the summary tests: the fixture replies and small tree builders.
#pragma once

#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "foundation/strings.h"
#include "model/summary.h"

namespace SummaryFixture {

// The fixture reply as written (indented), or with the blanks between elements removed.
inline std::string LoadReply(bool compact = false)
{
    std::string text;
    EXPECT_EQ(0, NsGlobal::ReadFileToString(std::string(QUILLET_TEST_DATA_DIR) + "/summary_reply.xml", text));
    return compact ? std::regex_replace(text, std::regex(">\\s+<"), "><") : text;
}

// A file summary of 5 sentences built from the fixture reply.
inline std::unique_ptr<CSummary> MakeSummary(bool compact = false)
{
    auto summary = std::make_unique<CSummary>();
    EXPECT_EQ(0, summary->Create(L"C:\\docs\\report.txt", SOURCE_FILE, 5, false));
    std::string error;
    EXPECT_EQ(0, summary->AttachXMLString(LoadReply(compact), error)) << error;
    return summary;
}

// The names of a node's children.
inline std::vector<std::wstring> ChildNames(const CSummaryNode& node)
{
    std::vector<std::wstring> names;
    for (const CSummaryNode* child : *node.GetNodes())
        names.push_back(child->GetName());
    return names;
}

// One line per node, indented by depth: "name weight checked/server".
inline void Describe(const CSummaryNode& node, int depth, std::wstring& out)
{
    out += std::wstring(static_cast<std::size_t>(depth) * 2, L' ') + node.GetName() + L" " +
           std::to_wstring(node.GetWeight()) + L" " + (node.IsChecked() ? L"c" : L"-") +
           (node.IsCheckedOnServer() ? L"s" : L"-") + L"\n";
    for (const CSummaryNode* child : *node.GetNodes())
        Describe(*child, depth + 1, out);
}

inline std::wstring Describe(const CSummaryNode& node)
{
    std::wstring out;
    Describe(node, 0, out);
    return out;
}

}  // namespace SummaryFixture
