// The program's entry point; the application object does the work.
#include <csignal>
#include <string>
#include <vector>

#include <wx/app.h>

#include "foundation/strings.h"
#include "platform/termination_signal.h"
#include "shell/app.h"

wxIMPLEMENT_APP_NO_MAIN(CQuilletApp);

int main(int argc, char** argv)
{
    // SIGTERM is caught from the first moment: it becomes a byte on a pipe that the event loops watch once
    // they run, so that a signal during the start-up ends the program as one later does. Until the
    // application watches it, a call it interrupts goes on (the toolkit opening the display among them).
    NsPlatform::WatchTerminationSignal(SIGTERM, true);
    // The program reads its arguments from these bytes, kept whole (a file name that is no UTF-8 too); wx
    // gets them as text it can read, and drops none.
    KeepProcessArguments(argc, argv);
    std::vector<std::string> readable;
    for (int i = 0; i < argc; ++i)
        readable.push_back(NsGlobal::ToStdString(NsGlobal::ShownText(NsGlobal::SystemNameToWide(argv[i]))));
    std::vector<char*> wxArgs;
    for (std::string& arg : readable)
        wxArgs.push_back(arg.data());
    wxArgs.push_back(nullptr);
    int wxArgc = argc;
    const int result = wxEntry(wxArgc, wxArgs.data());
    // A second start that handed its request over, and a start-up ended by SIGTERM, end normally without a
    // window; a second start that the running instance did not answer ends with 1.
    if (g_bInstanceNotAnswering)
        return 1;
    return g_bSecondStart || g_bEndedOnSignal ? 0 : result;
}
