// What arrives while the program cannot take it, and what the user then gets: the sources that reach the roads
// (from the command line, a second start, a drop) before the start-up has asked for the key and while a
// request runs wait, and their summaries are requested afterwards in the order the sources came, against the
// stand-in service.
#include "tests/shell/summary_fixture.h"

#include <string>
#include <vector>

#include "model/source_kind.h"

namespace {

using namespace SummaryTest;
using Texts = std::vector<std::string>;

class HeldRequests : public SummaryController {
protected:
    void SetUp() override
    {
        SummaryController::SetUp();
        Watch(m_controller->GetRoads());
    }
    // Each summary's request, by its source, as its road begins.
    void Watch(CSummaryRoads& roads)
    {
        roads.SetRoadObserver([this](Moment moment, int, const std::wstring& source) {
            if (moment == Moment::Begins)
                requested.push_back(NsGlobal::ToStdString(source));
            return true;
        });
    }
    // A file whose text starts with its name.
    std::string File(const std::string& name)
    {
        return NsGlobal::ToStdString(MakeFile(name, name + ". " + kDocument));
    }
    std::string Address(const std::string& name) const { return std::string(kAddress) + "/" + name; }
    static std::wstring Wide(const std::string& text) { return NsGlobal::ToCString(text); }
    // What the stand-in service was asked for, in order: a file's name (its text starts with it) or an address.
    Texts Received() const
    {
        Texts received;
        for (const StandIn::RecordedRequest& request : m_service.GetRequests()) {
            received.push_back(request.Path() == "/summarizeFileContent" ? request.body.substr(0, request.body.find(". "))
                                                                         : request.Query("url"));
        }
        return received;
    }
    // The names of the sources requested (a file by its name).
    Texts Named(const Texts& sources) const
    {
        Texts names;
        for (const std::string& source : sources)
            names.push_back(source.rfind("http", 0) == 0 ? source : source.substr(source.rfind('/') + 1));
        return names;
    }

    Texts requested;
};

TEST_F(HeldRequests, WhatArrivesDuringARequestComesOutAfterItInOrder)
{
    const std::string running = File("running.txt");
    const std::string fileA = File("file a.txt");
    const std::string dropped = File("dropped.txt");
    m_host.duringExchange = [&] {
        CSummaryRoads& roads = m_controller->GetRoads();
        roads.OnSource(SummarySource::File(Wide(fileA)));
        roads.OnSource(SummarySource::Dropped(Address("dropped") + "\nA page", true));
        roads.OnSource(SummarySource::SecondStart(SOURCE_URL, Wide(Address("second-start"))));
        roads.OnSource(SummarySource::DroppedFiles({Wide(dropped)}));
        roads.OnSource(SummarySource::Address(Wide(Address("b"))));
        EXPECT_EQ(Texts{running}, requested) << "nothing more starts while the request runs";
    };
    m_controller->GetRoads().OnSource(SummarySource::File(Wide(running)));
    EXPECT_EQ(m_host.broughtToFront, 0) << "the second start waits in turn during the request";
    m_host.Pump();
    const Texts order = {running, fileA, Address("dropped"), Address("second-start"), dropped, Address("b")};
    EXPECT_EQ(order, requested);
    EXPECT_EQ(Received(), Named(order)) << "the service got them in the same order";
    EXPECT_EQ(Windows(), order.size());
    EXPECT_EQ(m_host.broughtToFront, 2) << "the second start and the dropped file bring the window forward";
}

TEST_F(HeldRequests, ARequestStartedByAHeldMessageHoldsTheRestBehindIt)
{
    const std::string running = File("running.txt");
    const std::string first = File("first.txt");
    const std::string second = File("second.txt");
    // The first held file's own request runs while a third source arrives: it waits behind the second.
    auto thirdArrives = [&] {
        m_controller->GetRoads().OnSource(SummarySource::Address(Wide(Address("third"))));
        EXPECT_EQ((Texts{running, first}), requested);
    };
    m_host.duringExchange = [&] {
        m_controller->GetRoads().OnSource(SummarySource::File(Wide(first)));
        m_controller->GetRoads().OnSource(SummarySource::File(Wide(second)));
        m_host.duringExchange = thirdArrives;
    };
    m_controller->GetRoads().OnSource(SummarySource::File(Wide(running)));
    m_host.Pump();
    EXPECT_EQ((Texts{running, first, second, Address("third")}), requested);
    EXPECT_EQ(Windows(), 4u);
}

TEST_F(HeldRequests, BetweenARequestsEndAndTheReleaseNewArrivalsQueueBehind)
{
    const std::string running = File("running.txt");
    const std::string held = File("held.txt");
    m_host.duringExchange = [&] { m_controller->GetRoads().OnSource(SummarySource::File(Wide(held))); };
    m_controller->GetRoads().OnSource(SummarySource::File(Wide(running)));
    // The release runs at the next turn of the loop; a drop and a second start come first.
    m_controller->GetRoads().OnSource(SummarySource::Dropped(Address("late-drop") + "\nA page", true));
    m_controller->GetRoads().OnSource(SummarySource::SecondStart(SOURCE_URL, Wide(Address("late-start"))));
    EXPECT_EQ(Texts{running}, requested);
    m_host.Pump();
    EXPECT_EQ((Texts{running, held, Address("late-drop"), Address("late-start")}), requested);
    // With nothing held, a source is taken at once.
    m_controller->GetRoads().OnSource(SummarySource::Address(Wide(Address("now"))));
    EXPECT_EQ(requested.back(), Address("now"));
    m_controller->GetRoads().OnSource(SummarySource::SecondStart(SOURCE_URL, Wide(Address("start-now"))));
    EXPECT_EQ(requested.back(), Address("start-now"));
    EXPECT_EQ(Received(), Named(requested)) << "the service got them in the same order";
}

TEST_F(HeldRequests, UntilTheKeyQuestionIsAnsweredSourcesWaitButSecondStartsAreHeard)
{
    // A fresh controller: the start-up has not asked for the key yet.
    CSummaryController early(SummaryHosts::Of(m_host), m_ui, &m_config, HistoryPath());
    m_host.controller = &early;
    Watch(early.GetRoads());
    early.GetRoads().OnSource(SummarySource::Address(Wide(Address("command-line"))));
    early.GetRoads().OnSource(SummarySource::SecondStart(SOURCE_URL, Wide(Address("second-start"))));
    early.GetRoads().OnSource(SummarySource::Dropped(Address("drop") + "\nA page", true));
    m_host.Pump();
    EXPECT_EQ(m_host.broughtToFront, 1) << "a second start brings the window forward during the question";
    EXPECT_EQ(Texts{}, requested);
    EXPECT_EQ(m_service.GetRequestCount(), 0u);
    early.GetRoads().SetInputReady();
    m_host.Pump();
    // What the second start brought waits as a source from its arrival on, in its place.
    EXPECT_EQ((Texts{Address("command-line"), Address("second-start"), Address("drop")}), requested);
    EXPECT_EQ(Received(), requested);
    m_host.controller = m_controller.get();
}

TEST_F(HeldRequests, ARoadInsideAnotherHoldsUntilTheOuterOneEnds)
{
    const std::string outer = File("outer.txt");
    const std::string inner = File("inner.txt");
    const std::string waits = File("waits.txt");
    // A road whose work runs another road (a command's request inside it, say): a source that arrives after
    // the inner road has ended still waits for the outer one.
    auto request = [&](const std::string& path, std::wstring& message) {
        std::string reply;
        UISummarizeOptions snapshot;
        return m_controller->GetRoads().RequestFromSource(SOURCE_FILE, Wide(path), {}, {}, snapshot, reply, message);
    };
    const int result = m_controller->GetRoads().RunAsRoad(SOURCE_FILE, Wide(outer), [&](std::wstring& message) {
        const int sent = m_controller->GetRoads().RunAsRoad(SOURCE_FILE, Wide(inner), [&](std::wstring& innerMessage) {
            return request(inner, innerMessage);
        });
        m_controller->GetRoads().OnSource(SummarySource::File(Wide(waits)));
        EXPECT_EQ((Texts{outer, inner}), requested);
        return sent == 0 ? request(outer, message) : sent;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(m_controller->GetRoads().IsRoadRunning());
    m_host.Pump();
    EXPECT_EQ((Texts{outer, inner, waits}), requested);
    EXPECT_EQ(Received(), (Texts{"inner.txt", "outer.txt", "waits.txt"}));
}

TEST_F(HeldRequests, TheEndingDropsWhatIsHeldInOrderAndStartsNothing)
{
    const std::string running = File("running.txt");
    m_host.duringExchange = [&] {
        m_controller->GetRoads().OnSource(SummarySource::File(Wide(File("a.txt"))));
        m_controller->GetRoads().OnSource(SummarySource::Address(Wide(Address("b"))));
        m_controller->GetEnding().Terminate();
    };
    m_controller->GetRoads().OnSource(SummarySource::File(Wide(running)));
    m_host.Pump();
    EXPECT_EQ(Texts{running}, requested);
    const std::string log = m_log.Messages();
    const std::size_t a = log.find("The program is ending: the held request for '" + File("a.txt") + "' is dropped.");
    const std::size_t b = log.find("The program is ending: the held request for '" + Address("b") + "' is dropped.");
    ASSERT_NE(a, std::string::npos) << log;
    ASSERT_NE(b, std::string::npos) << log;
    EXPECT_LT(a, b);
    EXPECT_EQ(m_service.GetRequestCount(), 0u) << "the running request was cancelled, and nothing held was sent";
}

}  // namespace
