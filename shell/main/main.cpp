// The program's entry point; the application object does the work.
#include <csignal>

#include <wx/app.h>

#include "platform/termination_signal.h"
#include "shell/app.h"

wxIMPLEMENT_APP_NO_MAIN(CQuilletApp);

int main(int argc, char** argv)
{
    // SIGTERM is caught from the first moment: it becomes a byte on a pipe that the event loops watch once
    // they run, so that a signal during the start-up ends the program as one later does.
    NsPlatform::WatchTerminationSignal(SIGTERM);
    const int result = wxEntry(argc, argv);
    // A second start that handed its request over ends normally, without a window.
    return g_bSecondStart ? 0 : result;
}
