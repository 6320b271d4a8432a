// The summary controller's parts without a window, on the real documents and the real history file, against
// the stand-in service: a fixture with a controller whose host plays the main frame (FakeSummaryHost), its
// configuration pointed at the stand-in and the start-up over.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "documents/history_list.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "model/topics.h"
#include "res/window_messages.h"
#include "shell/logic/save_all.h"
#include "shell/logic/summary_controller.h"
#include "tests/documents/doc_test_support.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/temp_folder.h"
#include "tests/shell/fake_summary_host.h"
#include "tests/shell/main_frame_ui_fakes.h"
#include "tests/support/stand_in_service.h"

namespace SummaryTest {

using ControllerTest::FakeSummaryHost;
using Moment = CSummaryRoads::RoadMoment;

// The same text is the source file's content, the clipboard's text and the page at kAddress, so a
// request's body can be compared with it whole.
inline constexpr char kDocument[] =
    "Marie Curie studied radium with Pierre Curie in a shed. The radium samples glowed in the dark shed. "
    "Researchers at CERN measured radium decay much later. The radium work of Marie Curie won two prizes.";
inline constexpr char kAddress[] = "http://example.com/curie";


// A derived fixture that wants entries in the history writes the file at HistoryPath() before it
// calls this SetUp, which already loads it.
class SummaryController : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string err;
        // A failure here skips the test body but not TearDown, which therefore has to cope with a
        // controller that was never made.
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
        m_service.SetPage(kAddress, kDocument);
        ASSERT_EQ(0, m_config.Load(m_folder.File("quillet.cfg"), err)) << err;
        m_config.SetString("ServerAddress", m_service.GetServerAddress());
        m_config.SetString("sessionkey", "key of the test");
        m_host.config = &m_config;
        m_controller = std::make_unique<CSummaryController>(SummaryHosts::Of(m_host), m_ui, &m_config, HistoryPath());
        // Host and controller need each other: the controller is built over the host, so the host
        // can learn of it only afterwards.
        m_host.controller = m_controller.get();
        m_controller->GetHistory().LoadHistory();
        // Until this call a source is held instead of handled, so a test's roads would send no
        // request.
        m_controller->GetRoads().SetInputReady();
        m_file = MakeFile("curie report.txt", kDocument);
        // The flag is global to the process; setting it here and in TearDown keeps one test's
        // value from reaching the next.
        g_bAppClosing = false;
        TopicFlags::ClearAll();
    }
    void TearDown() override
    {
        m_controller.reset();
        m_service.Stop();
        g_bAppClosing = false;
    }

    std::string HistoryPath() const { return m_folder.File("quillet_history.bin"); }
    std::wstring MakeFile(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is handed out.
        std::ofstream(m_folder.File(name)) << text;
        return NsGlobal::ToCString(m_folder.File(name));
    }
    std::string HistoryBytes() const
    {
        std::ifstream file(HistoryPath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    CDocSummary* Active() const { return m_controller->GetWindows().GetActiveSummaryDocument(); }
    // A summary window of the document, by the command line's road.
    CDocSummary* OpenSummary()
    {
        // If the road fails, the window that was active before is what comes back, so a result
        // that is not null does not prove a new window.
        m_controller->GetRoads().OnSource(SummarySource::File(m_file));
        m_host.Pump();
        return Active();
    }
    std::size_t Windows() const { return m_controller->GetWindows().GetWindowCount(); }
    // Whether a failed check was logged (after the log's first from characters).
    bool FailedChecks(std::size_t from = 0) const
    {
        // A caller passes the log's earlier size as from, so that failed checks of previous steps
        // are not counted again.
        return m_log.Messages().find("|ERROR| Error in '", from) != std::string::npos;
    }

    TestFiles::TempFolder m_folder;
    TestFiles::CapturedLog m_log;
    DocTest::ScriptedNotices m_notices;
    StandIn::Service m_service;
    OnlSumConfig m_config;
    MainFrameUIFakes::FakeRibbon m_ribbon;
    MainFrameUIFakes::FakeHost m_frameUI;
    // It takes the addresses of the two fakes above, and the controller below uses it; members are
    // destroyed in reverse order, so keep this sequence.
    MainFrameUI m_ui{&m_frameUI, &m_ribbon};
    FakeSummaryHost m_host;
    std::unique_ptr<CSummaryController> m_controller;
    std::wstring m_file;
};

}  // namespace SummaryTest
