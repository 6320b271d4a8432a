// The frame's held messages: what waits for the start-up's key question and for a running request, and the
// order in which it comes out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/strings.h"
#include "model/source_kind.h"
#include "res/window_messages.h"
#include "shell/logic/held_requests.h"

namespace {

// The source a program message brings, as the frame types it; none for a message that brings no source.
std::optional<SummarySource> SourceOf(unsigned message, const std::wstring& text)
{
    switch (message) {
    case QMsg::WM_SUMMARIZEFILE:
        return SummarySource::File(text);
    case QMsg::WM_SUMMARIZEURL:
        return SummarySource::Address(text);
    case QMsg::WM_SUMMARIZECLIPBOARD: {
        SummarySource source = SummarySource::Clipboard();
        source.text = text;
        return source;
    }
    case QMsg::WM_DROPDATA:
        return SummarySource::Dropped(NsGlobal::ToStdString(text), true);
    case QMsg::WM_DROPFILES:
        return SummarySource::DroppedFiles({text});
    case QMsg::WM_COPYDATA:
        return SummarySource::SecondStart(SOURCE_URL, text);
    default:
        return std::nullopt;
    }
}

// Offers the messages' sources to the queue as the frame does: held when they must wait, else "handled" at
// once; a message that brings no source is the frame's own and handled at once.
std::vector<std::wstring> Offer(CHeldRequests& held, const std::vector<std::pair<unsigned, std::wstring>>& messages)
{
    std::vector<std::wstring> handled;
    for (const auto& [message, text] : messages) {
        std::optional<SummarySource> source = SourceOf(message, text);
        if (source && held.MustHold(*source))
            held.Hold(std::move(*source));
        else
            handled.push_back(text);
    }
    return handled;
}

std::wstring Named(const SummarySource& source)
{
    return source.kind == SummarySource::Kind::DroppedFiles ? source.files.front()
                                                            : NsGlobal::ToCString(source.LogName());
}

std::vector<std::wstring> Release(CHeldRequests& held)
{
    std::vector<std::wstring> out;
    while (auto next = held.TakeNext())
        out.push_back(Named(*next));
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
    const std::vector<SummarySource> all = held.TakeAll();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(L"a", all[0].text);
    EXPECT_EQ(SummarySource::Kind::Address, all[1].kind);
    EXPECT_EQ(0u, held.Count());
    held.SetInputReady();
    EXPECT_FALSE(held.TakeNext());
}

}  // namespace
