// The program's entry point; the application object does the work.
#include "foundation/strings.h"

#include <cstdio>

int main()
{
    std::printf("%s\n", GetProductVersionString().c_str());
    return 0;
}
