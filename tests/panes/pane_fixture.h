// Summaries for the pane tests: a reply whose concept and named-entity trees show every case the panes
// draw (groups, service checks, entities with and without details, types present and absent), and a
// recorder that plays the part of a pane's message queue.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/summary.h"
#include "panes/logic/check_tree_model.h"
#include "res/window_messages.h"

namespace PaneFixture {

// A "summaryResult" around the given concept and named-entity children.
inline std::string Reply(const std::string& concepts, const std::string& entities)
{
    return "<summaryResult><structure>NewsArticle</structure><topics><topic>Sports.golf</topic></topics>"
           "<items><item><text>One.</text><weight>0.5</weight></item></items>"
           "<totalItemsCount>1</totalItemsCount>"
           "<conceptTree><children>" + concepts + "</children></conceptTree>"
           "<namedEntityTree><children>" + entities + "</children></namedEntityTree></summaryResult>";
}

inline std::string Node(const std::string& text, double weight, bool checked, const std::string& children = "")
{
    std::string node = "<node><text>" + text + "</text><w>" + std::to_string(weight) + "</w><mp>" +
                       (checked ? "true" : "false") + "</mp>";
    if (!children.empty())
        node += "<children>" + children + "</children>";
    return node + "</node>";
}

// alpha groups a1 (checked) and a2; beta is checked; gamma is light.
inline std::string Concepts()
{
    return Node("alpha", 0.5, false, Node("a1", 0.9, true) + Node("a2", 0.1, false)) + Node("beta", 0.7, true) +
           Node("gamma", 0.2, false);
}

// Organization first (the pane orders types by index); Marie Curie has a detail group of three lines and
// one detail of its own; John Doe and CERN have no details; dates have none either, so that type is
// absent; ages have details but are not shown by default; an unknown type id is skipped.
inline std::string Entities()
{
    return Node("NE-org", 0.7, false, Node("CERN", 0.7, false) + Node("ACME", 0.9, false)) +
           Node("NE-person", 0.8, true,
                Node("Marie Curie", 0.8, true,
                     Node("profile", 0.0, false,
                          Node("Position: physicist", 0, false) + Node("Nationality: Polish", 0, false) +
                              Node("Date: 1867", 0, false)) +
                         Node("Person: Pierre Curie", 0, false)) +
                    Node("John Doe", 0.3, false)) +
           Node("NE-date", 0.4, false, Node("1900", 0.4, false)) +
           Node("NE-age", 0.2, false, Node("forty", 0.2, false, Node("Age: 40", 0, false))) +
           Node("NE-bogus", 0.9, false, Node("nobody", 0.9, false, Node("x", 0, false)));
}

inline std::unique_ptr<CSummary> MakeSummary(const std::string& reply)
{
    auto summary = std::make_unique<CSummary>();
    summary->Create(L"/tmp/report.txt", SOURCE_FILE, 5, false);
    std::string error;
    if (summary->AttachXMLString(reply, error) != 0)
        ADD_FAILURE() << error;
    return summary;
}

inline std::unique_ptr<CSummary> MakeSummary() { return MakeSummary(Reply(Concepts(), Entities())); }

// The texts of an item's children (of the top level for 0).
inline std::vector<std::wstring> Texts(const CCheckTreeModel& tree, TreeItem parent)
{
    std::vector<std::wstring> texts;
    for (TreeItem item : tree.GetChildren(parent))
        texts.push_back(tree.GetItemText(item));
    return texts;
}

// The first item in pre-order with the text; 0 when none.
inline TreeItem FindText(const CCheckTreeModel& tree, const std::wstring& text)
{
    for (TreeItem at = tree.GetRootItem(); at != TreeItemNone; at = tree.GetNextItemPreorder(at)) {
        if (tree.GetItemText(at) == text)
            return at;
    }
    return TreeItemNone;
}

// Holds what a tree posts until the test hands it to the pane's handlers, as a message queue would.
class MessageQueue : public ICheckTreeSink {
public:
    struct Message {
        unsigned message;
        TreeItem item;
        std::intptr_t lParam;
    };
    void PostTreeMessage(unsigned message, TreeItem item, std::intptr_t lParam) override
    {
        queue.push_back({message, item, lParam});
    }
    bool QueryCustomDraw() override { return static_cast<bool>(itemTexts); }
    int QueryItemTexts(TreeItem item, std::vector<std::wstring>& lines) override
    {
        return itemTexts ? itemTexts(item, lines) : 0;
    }
    // Delivers every queued message in order: state messages to onState, clicks to onClick.
    template <class OnState, class OnClick>
    void Deliver(OnState onState, OnClick onClick)
    {
        while (!queue.empty()) {
            const Message m = queue.front();
            queue.erase(queue.begin());
            if (m.message == QMsg::WM_TREECHECKSTATE)
                onState(m.item, static_cast<int>(m.lParam));
            else if (m.message == QMsg::WM_TREECHECKCLICKED)
                onClick();
        }
    }

    std::vector<Message> queue;
    std::function<int(TreeItem, std::vector<std::wstring>&)> itemTexts;
};

}  // namespace PaneFixture
