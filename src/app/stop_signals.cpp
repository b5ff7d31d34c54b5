/*
 * Records stop signals in a flag for the run's loop to poll.
 */
#include "app/stop_signals.h"

#include <csignal>

namespace rb::app {
namespace {

volatile std::sig_atomic_t g_stop = 0;
struct sigaction g_oldInt {}, g_oldTerm {}, g_oldHup {};

extern "C" void OnStopSignal(int) { g_stop = 1; }

}  // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal during installation still counts.
    g_stop = 0;
    struct sigaction sa {};
    sa.sa_handler = &OnStopSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action at the first delivery; SA_RESTART resumes
    // interrupted system calls.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &sa, &g_oldInt);
    sigaction(SIGTERM, &sa, &g_oldTerm);
    sigaction(SIGHUP, &sa, &g_oldHup);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &g_oldInt, nullptr);
    sigaction(SIGTERM, &g_oldTerm, nullptr);
    sigaction(SIGHUP, &g_oldHup, nullptr);
}

bool StopRequested() { return g_stop != 0; }

}  // namespace rb::app
