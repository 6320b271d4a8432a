/*
 * Keeps the one shared set of waits, built with its defaults on first use.
 */
#include "foundation/program_timings.h"

namespace {

ProgramTimings& Timings()
{
    static ProgramTimings timings;
    return timings;
}

}  // namespace

const ProgramTimings& GetProgramTimings()
{
    return Timings();
}

void SetProgramTimings(const ProgramTimings& timings)
{
    Timings() = timings;
}
