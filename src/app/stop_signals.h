#pragma once
// SIGINT, SIGTERM and SIGHUP (the terminal closed, the session ended): a headless run stops at
// the end of the frame being stepped and then ends as if its time were up (quit handlers, last
// save, summary, exit 0); the window ends as if it were closed. A second signal of the same kind
// gets the default action, so a run that does not stop can still be interrupted.
namespace rb::app {

class StopSignals {
public:
    StopSignals();   // installs the handlers and clears the flag
    ~StopSignals();  // puts back the handlers that were there before
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// True once SIGINT, SIGTERM or SIGHUP arrived while a StopSignals was alive.
bool StopRequested();

}  // namespace rb::app
