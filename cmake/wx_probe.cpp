// Compiled with the include path and flags of one library by the Layers.HeadlessCodeSeesNoWx tests: in a
// headless library the compiler must not find a wx header, in window code it must.
#include <wx/defs.h>

int QuilletWxProbe()
{
    return wxMAJOR_VERSION;
}
