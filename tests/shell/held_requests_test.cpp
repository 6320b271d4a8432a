// The frame's held messages: what waits for the start-up's key question and for a running request, and the
// order in which it comes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/window_messages.h"
#include "shell/logic/held_requests.h"

namespace {

// Offers the messages to the queue as the frame does: held when it must wait, else "handled" at once.
std::vector<std::wstring> Offer(CHeldRequests& held, const std::vector<std::pair<unsigned, std::wstring>>& messages)
{
    std::vector<std::wstring> handled;
    for (const auto& [message, text] : messages) {
        if (held.MustHold(message)) {
            HeldMessage m;
            m.message = message;
            m.text = text;
            held.Hold(m);
        } else {
            handled.push_back(text);
        }
    }
    return handled;
}

std::vector<std::wstring> Release(CHeldRequests& held)
{
    std::vector<std::wstring> out;
    while (auto next = held.TakeNext())
        out.push_back(next->text);
    return out;
}

using Texts = std::vector<std::wstring>;

TEST(HeldRequests, WhatArrivesDuringARequestComesOutAfterItInOrder)
{
    CHeldRequests held;
    held.SetInputReady();
    held.BeginRequest();
    const Texts handled = Offer(held, {{QMsg::WM_SUMMARIZEFILE, L"file a"},
                                       {QMsg::WM_DROPDATA, L"dropped address"},
                                       {QMsg::WM_COPYDATA, L"second start"},
                                       {QMsg::WM_ACTIVATEPANECATEGORY, L"pane"},
                                       {QMsg::WM_DROPFILES, L"dropped file"},
                                       {QMsg::WM_SUMMARIZEURL, L"address b"}});
    EXPECT_EQ(Texts{L"pane"}, handled) << "only the program's sources and second starts wait";
    EXPECT_FALSE(held.TakeNext()) << "nothing comes out while the request runs";
    held.EndRequest();
    EXPECT_EQ((Texts{L"file a", L"dropped address", L"second start", L"dropped file", L"address b"}), Release(held));
}

TEST(HeldRequests, ARequestStartedByAHeldMessageHoldsTheRestBehindIt)
{
    CHeldRequests held;
    held.SetInputReady();
    held.BeginRequest();
    Offer(held, {{QMsg::WM_SUMMARIZEFILE, L"first"}, {QMsg::WM_SUMMARIZEFILE, L"second"}});
    held.EndRequest();

    auto first = held.TakeNext();
    ASSERT_TRUE(first);
    EXPECT_EQ(L"first", first->text);
    held.BeginRequest();  // the first held file runs its own request
    EXPECT_EQ(Texts{}, Offer(held, {{QMsg::WM_SUMMARIZECLIPBOARD, L"third"}}));
    EXPECT_FALSE(held.TakeNext());
    held.EndRequest();
    EXPECT_EQ((Texts{L"second", L"third"}), Release(held));
}

TEST(HeldRequests, BetweenARequestsEndAndTheReleaseNewArrivalsQueueBehind)
{
    CHeldRequests held;
    held.SetInputReady();
    held.BeginRequest();
    Offer(held, {{QMsg::WM_SUMMARIZEFILE, L"held"}});
    held.EndRequest();
    // The release runs at the next turn of the loop; a drop and a second start come first.
    EXPECT_EQ(Texts{}, Offer(held, {{QMsg::WM_DROPDATA, L"late drop"}, {QMsg::WM_COPYDATA, L"late start"}}));
    EXPECT_EQ((Texts{L"held", L"late drop", L"late start"}), Release(held));
    // With nothing held, messages are handled at once again.
    EXPECT_EQ((Texts{L"now", L"start now"}),
              Offer(held, {{QMsg::WM_SUMMARIZEURL, L"now"}, {QMsg::WM_COPYDATA, L"start now"}}));
}

TEST(HeldRequests, UntilTheKeyQuestionIsAnsweredSourcesWaitButSecondStartsAreHeard)
{
    CHeldRequests held;
    const Texts handled = Offer(held, {{QMsg::WM_SUMMARIZEURL, L"command line"},
                                       {QMsg::WM_COPYDATA, L"second start"},
                                       {QMsg::WM_DROPDATA, L"drop"}});
    EXPECT_EQ(Texts{L"second start"}, handled) << "a second start brings the window forward during the question";
    EXPECT_FALSE(held.TakeNext());
    held.SetInputReady();
    EXPECT_EQ((Texts{L"command line", L"drop"}), Release(held));
}

TEST(HeldRequests, ARoadInsideAnotherHoldsUntilTheOuterOneEnds)
{
    CHeldRequests held;
    held.SetInputReady();
    held.BeginRequest();
    held.BeginRequest();  // the key question's own road, say
    held.EndRequest();
    EXPECT_EQ(Texts{}, Offer(held, {{QMsg::WM_SUMMARIZEFILE, L"waits"}}));
    EXPECT_FALSE(held.TakeNext());
    held.EndRequest();
    held.EndRequest();  // one end too many changes nothing
    EXPECT_EQ(Texts{L"waits"}, Release(held));
    EXPECT_FALSE(held.IsRequestRunning());
}

TEST(HeldRequests, TakeAllEmptiesTheQueueInOrder)
{
    CHeldRequests held;
    Offer(held, {{QMsg::WM_SUMMARIZEFILE, L"a"}, {QMsg::WM_SUMMARIZEURL, L"b"}});
    const std::vector<HeldMessage> all = held.TakeAll();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(L"a", all[0].text);
    EXPECT_EQ(QMsg::WM_SUMMARIZEURL, all[1].message);
    EXPECT_EQ(0u, held.Count());
    held.SetInputReady();
    EXPECT_FALSE(held.TakeNext());
}

}  // namespace
