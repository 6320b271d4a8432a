// The program's waits that last seconds, in one place, so that tests can shorten them instead of
// waiting them out. The values are read when a wait starts; set them before the waits they concern.
#pragma once

struct ProgramTimings {
    int alertLifeMs = 4000;              // a desktop alert stays this long for each unit of its time factor
    int progressNoticeMs = 2000;         // each step of the progress dialog's busy notice
    int instanceConnectAttempts = 40;    // a second start's tries to reach the running instance
    int instanceConnectPauseMs = 50;     // the pause between two of those tries
    int instancePeerTimeoutMs = 2000;    // how long either side of the instance channel waits for the other
    int attentionMs = 5000;              // a window brought forward asks for the user's attention this long
};

const ProgramTimings& GetProgramTimings();
void SetProgramTimings(const ProgramTimings& timings);
