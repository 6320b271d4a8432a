// The program's entry point; the application object does the work.
#include <wx/app.h>

#include "shell/app.h"

wxIMPLEMENT_APP_NO_MAIN(CQuilletApp);

int main(int argc, char** argv)
{
    const int result = wxEntry(argc, argv);
    // A second start that handed its request over ends normally, without a window.
    return g_bSecondStart ? 0 : result;
}
