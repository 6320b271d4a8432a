// The real program in a folder of its own: start-up, its files, a second start, a document given on its
// command line sent to the stand-in service executable, and its end on SIGTERM.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "documents/history_file.h"
#include "foundation/strings.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/stand_in_service.h"

namespace {

using E2e::CountOf;
using E2e::ReadText;
using E2e::WaitFor;

// The program copied into the test's folder: its files lie beside it.
class ProgramRun : public E2e::RunFolderTest {
protected:
    // Starts the program, which has no key stored, with an address on its command line, and a second start
    // with another address while the start-up asks for the key: both sources then wait for the answer.
    pid_t StartAskingForTheKey()
    {
        const pid_t first = Start({"/u", "http://example.com/at-start"});
        // The first start listens for second starts once its window exists.
        const std::string socket = m_dir + "/run/quillet/F9234BBE-AF09-4c4d-9EC4-9B55D6830C6E.sock";
        EXPECT_TRUE(WaitFor([&] { return access(socket.c_str(), F_OK) == 0; })) << Log();
        const pid_t second = Start({"/u", "http://example.com/while-asking"});
        EXPECT_EQ(WaitExit(second), 0);
        // The running instance heard the second start while the question is open.
        EXPECT_TRUE(WaitForLog("Second start: source of kind 2 received.")) << Log();
        return first;
    }
};

TEST_F(ProgramRun, StartsWritesItsFilesBesideItselfAndExits)
{
    const std::string version = GetProductVersionString();
    const pid_t pid = Start({});
    ASSERT_TRUE(WaitForLog(version + " loaded successfully.")) << Log();
    const std::string log = Log();
    EXPECT_LT(log.find(version + " starting"), log.find(version + " loaded successfully."));
    // The configuration got the default service host beside the stored key.
    const std::string cfg = ReadText(m_dir + "/quillet.cfg");
    EXPECT_NE(cfg.find("\"ServerAddress\":\"api.corvane.com\""), std::string::npos) << cfg;
    EXPECT_EQ(cfg.find("e2e-key"), std::string::npos) << "the key is stored protected";

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_NE(Log().find(version + " exited."), std::string::npos) << Log();
    // The profile lives under the vendor's name.
    struct stat st {};
    EXPECT_EQ(stat((m_dir + "/config/Brambleton").c_str(), &st), 0);
}

// A configuration that can be read only in part (the key's closing quote lost): it is kept aside as it was
// before anything is written, the user is told once where, the address that could be read stays, and the key
// that could not is asked for again instead of being stored empty.
TEST_F(ProgramRun, AConfigurationReadOnlyInPartIsKeptAsideAndTheUserIsToldOnce)
{
    const std::string damaged = "{\"ServerAddress\":\"myhost.example\",\"sessionkey\":\"e2e-key}";
    std::ofstream(m_configPath, std::ios::trunc) << damaged;
    const std::string copy = m_configPath + ".damaged";
    const pid_t pid = Start({});
    ASSERT_TRUE(WaitForLog("|ERROR| The cfg file '" + m_configPath + "' could be read only in part: it is kept as it "
                           "was in '" + copy + "'."))
        << Log();
    // The box that tells the user, before the main window.
    EXPECT_TRUE(WaitFor([&] { return !E2e::WindowsOf(pid, "Quillet").empty(); })) << Log();
    EXPECT_EQ(ReadText(copy), damaged);
    EXPECT_EQ(ReadText(m_configPath), "{\"ServerAddress\":\"myhost.example\"}");
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << Log();

    // The next start reads the file whole: nothing more to keep aside or to tell, and the key is asked for.
    std::remove(m_logPath.c_str());
    const pid_t next = Start({});
    EXPECT_TRUE(WaitFor([&] { return !E2e::WindowsOf(next, "Corvane API Key").empty(); })) << Log();
    EXPECT_EQ(Log().find("read only in part"), std::string::npos) << Log();
    EXPECT_NE(access((copy + ".2").c_str(), F_OK), 0);
    EXPECT_EQ(ReadText(copy), damaged);
    kill(next, SIGTERM);
    EXPECT_EQ(WaitExit(next), 0) << Log();
    EXPECT_EQ(ReadText(m_configPath), "{\"ServerAddress\":\"myhost.example\"}");
}

TEST_F(ProgramRun, ASecondStartHandsItsAddressToTheFirstAndEnds)
{
    const std::string version = GetProductVersionString();
    ASSERT_TRUE(StartService());
    const pid_t first = Start({});
    ASSERT_TRUE(WaitForLog(version + " loaded successfully.")) << Log();

    const pid_t second = Start({"/u", "http://example.com/from-second"});
    EXPECT_EQ(WaitExit(second), 0);
    ASSERT_TRUE(WaitForLog("Summarize request: url 'http://example.com/from-second'.")) << Log();
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for 'http://example.com/from-second'.")) << Log();
    const std::string log = Log();
    EXPECT_NE(log.find("Second start: source of kind 2 received."), std::string::npos) << log;
    // The second process never opened the log: one start, one load.
    EXPECT_EQ(CountOf(log, version + " starting"), 1u) << log;
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first instance keeps running";
    ASSERT_TRUE(WaitFor([&] { return !Recorded().empty(); })) << Log();
    EXPECT_EQ("http://example.com/from-second", Recorded()[0].Query("url"));

    // A second start naming a missing file hands it over too: the first refuses it (its alert says the path
    // is incorrect) and sends nothing.
    const pid_t third = Start({m_dir + "/missing.txt"});
    EXPECT_EQ(WaitExit(third), 0);
    ASSERT_TRUE(WaitFor([&] { return CountOf(Log(), "Second start: source of kind 1 received.") == 1; })) << Log();
    ASSERT_TRUE(WaitForLog("fn 'CMainFrame::OnSummarizeFileRequest'")) << Log();
    EXPECT_EQ(Recorded().size(), 1u);

    kill(first, SIGTERM);
    EXPECT_EQ(WaitExit(first), 0);
}

TEST_F(ProgramRun, AFileWhoseNameIsNoUtf8IsStillSummarizedFromTheCommandLineAndASecondStart)
{
    ASSERT_TRUE(StartService());
    // Names in an old 8-bit encoding: bytes that are no UTF-8.
    const std::string first = "caf\xE9.txt";
    const std::string second = "na\xEFve \xFF.txt";
    for (const std::string& name : {first, second})
        std::ofstream(m_dir + "/" + name) << "A short report. It has three sentences. The service ranks them.";
    const pid_t pid = Start({first});
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/" + first + "'.")) << Log();
    const pid_t again = Start({second});
    EXPECT_EQ(WaitExit(again), 0);
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/" + second + "'.")) << Log();
    EXPECT_EQ(Recorded().size(), 2u);
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << Log();
}

TEST_F(ProgramRun, AFileOnTheCommandLineReachesTheRequestAndTheRecentList)
{
    ASSERT_TRUE(StartService());
    const std::string document = "A short report. It has three sentences. The service ranks them.";
    std::ofstream(m_dir + "/report.txt") << document;
    const pid_t pid = Start({"report.txt"});
    ASSERT_TRUE(WaitForLog("Summarize request: file '" + m_dir + "/report.txt'.")) << Log();
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/report.txt'.")) << Log();

    // The service got the document with the ribbon's size and the stored key.
    const std::vector<StandIn::RecordedRequest> requests = Recorded();
    ASSERT_EQ(requests.size(), 1u) << Log();
    const StandIn::RecordedRequest& sent = requests[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Path(), "/summarizeFileContent");
    EXPECT_EQ(sent.Query("fileSize"), std::to_string(document.size()));
    EXPECT_EQ(sent.body.size(), document.size());
    EXPECT_EQ(sent.Query("usePercentRestriction"), "true");
    EXPECT_EQ(sent.Query("summaryRestriction"), "10");
    EXPECT_EQ(sent.Query("apikey"), "e2e-key");
    EXPECT_EQ(Log().find("e2e-key"), std::string::npos) << "the key never reaches the log";

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    const std::string profile = ReadText(m_dir + "/config/Brambleton/Quillet.conf");
    EXPECT_NE(profile.find("File1=" + m_dir + "/report.txt"), std::string::npos) << profile;
}

TEST_F(ProgramRun, ASummaryKeptAtTheExitQuestionIsInTheHistoryAtTheNextStart)
{
    ASSERT_TRUE(StartService());
    std::ofstream(m_dir + "/report.txt") << "A short report. It has three sentences. The service ranks them.";
    pid_t pid = Start({"report.txt"});
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/report.txt'.")) << Log();

    // The user closes the main window as a window manager's close button does; the exit question comes for
    // the summary not yet kept, and Enter answers Yes.
    ASSERT_NO_FATAL_FAILURE(CloseKeepingTheSummary(pid));

    // The history file holds the summary.
    std::vector<CHistoryFile*> entries;
    std::string err;
    ASSERT_EQ(CHistoryStore(m_dir + "/quillet_history.bin").Load(entries, err), 0) << err;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->GetName(), L"report.txt");
    EXPECT_EQ(entries[0]->GetTitle(), L"report.txt");
    for (CHistoryFile* entry : entries)
        delete entry;
    const std::string history = ReadText(m_dir + "/quillet_history.bin");

    // The next start reads it back, and ending that run leaves it as it was.
    pid = Start({});
    ASSERT_TRUE(WaitForLog("|INFO| Loaded '1' history items.")) << Log();
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_EQ(ReadText(m_dir + "/quillet_history.bin"), history);
}

TEST_F(ProgramRun, SigtermDuringAHangingRequestEndsTheProgramAndKeepsItsFiles)
{
    ASSERT_TRUE(StartService("hang"));
    // A history written before: ending must leave it exactly as it was.
    const std::string history = WriteKeptHistory();
    ASSERT_FALSE(history.empty());

    std::ofstream(m_dir + "/report.txt") << "A report the service never answers.";
    const pid_t pid = Start({"report.txt"});
    ASSERT_TRUE(WaitFor([&] { return Recorded().size() == 1; })) << Log();
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
    kill(pid, SIGTERM);
    // The request waits on a reply for minutes; the signal cancels it and the program ends at once.
    ASSERT_EQ(WaitExitSoon(pid), 0) << "not ended well within 5 s of SIGTERM\n" << Log();

    const std::string log = Log();
    EXPECT_NE(log.find("|INFO| Closing on a termination signal."), std::string::npos) << log;
    EXPECT_LT(log.find("Closing on a termination signal."), log.find(GetProductVersionString() + " exited.")) << log;
    EXPECT_EQ(log.find("Too many writes"), std::string::npos) << log;
    EXPECT_EQ(ReadText(m_dir + "/quillet_history.bin"), history);
    EXPECT_EQ(Recorded().size(), 1u) << "nothing more was sent";
}

TEST_F(ProgramRun, WithoutAKeySourcesWaitForTheKeyQuestion)
{
    std::remove((m_dir + "/quillet.cfg").c_str());
    const pid_t first = StartAskingForTheKey();
    // Neither source went anywhere without a key.
    const std::string log = Log();
    EXPECT_EQ(log.find("Summarize request"), std::string::npos) << log;
    EXPECT_EQ(log.find(" loaded successfully."), std::string::npos) << log;
    kill(first, SIGKILL);
    EXPECT_EQ(WaitExit(first), 128 + SIGKILL);
}

TEST_F(ProgramRun, SigtermAnswersTheOpenQuestionsAndDropsTheHeldSources)
{
    std::remove((m_dir + "/quillet.cfg").c_str());
    const pid_t first = StartAskingForTheKey();
    kill(first, SIGTERM);
    EXPECT_EQ(WaitExitSoon(first), 0) << Log();
    const std::string log = Log();
    // The question ended unanswered, and the sources that waited for it leave without a request.
    for (const char* address : {"http://example.com/at-start", "http://example.com/while-asking"})
        EXPECT_NE(log.find("The program is ending: the held request for '" + std::string(address) + "' is dropped."),
                  std::string::npos)
            << log;
    EXPECT_EQ(log.find("Summarize request"), std::string::npos) << log;
    EXPECT_NE(log.find(GetProductVersionString() + " exited."), std::string::npos) << log;
}

TEST_F(ProgramRun, ACancelledKeyQuestionDropsTheHeldSources)
{
    ASSERT_TRUE(StartService());  // it would record any request that left
    std::ofstream(m_dir + "/quillet.cfg", std::ios::trunc) << "{\"ServerAddress\":\"" << m_serverAddress << "\"}";
    const pid_t pid = StartAskingForTheKey();
    // The user presses Escape in the question once it is on the screen and has the keyboard, as a user does
    // (real input through the display); the start-up then goes on.
    std::vector<unsigned long> question;
    ASSERT_TRUE(WaitFor([&] { return !(question = E2e::ShownWindowsOf(pid, "Corvane API Key")).empty(); }))
        << "the key question was not shown\n" << Log();
    ASSERT_TRUE(E2e::PressKeysIn(question.front(), "Escape")) << "the key question did not take the keyboard";
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
    const std::string log = Log();
    for (const char* address : {"http://example.com/at-start", "http://example.com/while-asking"})
        EXPECT_NE(log.find("No API key was given: the held request for '" + std::string(address) + "' is dropped."),
                  std::string::npos)
            << log;
    EXPECT_EQ(log.find("Summarize request"), std::string::npos) << log;
    EXPECT_TRUE(Recorded().empty()) << "nothing left without a key";
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
}

TEST_F(ProgramRun, SigtermClosesTheMessageBoxOfAFailedRequest)
{
    // A service that is not there: the request fails and its message box, naming the server, waits for the user.
    const std::string server = "127.0.0.1:" + std::to_string(StandIn::ClosedLoopbackPort());
    std::ofstream(m_dir + "/quillet.cfg", std::ios::trunc)
        << "{\"ServerAddress\":\"" << server << "\",\"sessionkey\":\"e2e-key\"}";
    std::ofstream(m_dir + "/report.txt") << "A report nobody receives.";
    const pid_t pid = Start({"report.txt"});
    // The command line's file road logs its failure under its own handler's name.
    ASSERT_TRUE(WaitForLog("|ERROR| Cannot summarize file: Cannot connect to the service at " + server +
                           ": Couldn't connect to server.;line '"))
        << Log();
    EXPECT_NE(Log().find("func 'CMainFrame::OnSummarizeFileRequest'"), std::string::npos) << Log();
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExitSoon(pid), 0) << Log();
    EXPECT_NE(Log().find(GetProductVersionString() + " exited."), std::string::npos) << Log();
}

TEST_F(ProgramRun, TheRegisterSwitchEndsTheStartUp)
{
    const pid_t pid = Start({"/Register"});
    EXPECT_NE(WaitExit(pid), 0);
    const std::string log = Log();
    EXPECT_NE(log.find(" starting"), std::string::npos) << log;
    EXPECT_EQ(log.find(" loaded successfully."), std::string::npos) << log;
    // An ended start-up still closes as a run does.
    EXPECT_NE(log.find(GetProductVersionString() + " exited."), std::string::npos) << log;
    EXPECT_LT(log.find(" starting"), log.find(" exited.")) << log;
}

TEST_F(ProgramRun, ADamagedConfigurationIsReportedAndLeftAsItWas)
{
    const std::string damaged = "{\"sessionkey\":\"e2e-key\",\"ServerAddress\":";
    std::ofstream(m_dir + "/quillet.cfg", std::ios::trunc) << damaged;
    const pid_t pid = Start({});
    ASSERT_TRUE(WaitForLog("|ERROR| Error opening cfg file '" + m_dir + "/quillet.cfg': ")) << Log();
    // The start-up goes on to its message box; the file keeps what the user had.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << Log();
    EXPECT_EQ(ReadText(m_dir + "/quillet.cfg"), damaged);
    // Ending it there ends the start-up well and still leaves the file as it was.
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << Log();
    EXPECT_EQ(ReadText(m_dir + "/quillet.cfg"), damaged);
}

TEST_F(ProgramRun, AFolderOnTheCommandLineIsRefused)
{
    ASSERT_EQ(mkdir((m_dir + "/folder").c_str(), 0700), 0);
    const pid_t pid = Start({"/f", "folder"});
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
    EXPECT_NE(Log().find("CQuilletApp::GetPathFileFull"), std::string::npos) << Log();
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0);
    EXPECT_EQ(Log().find("Summarize request"), std::string::npos) << Log();
}

}  // namespace
