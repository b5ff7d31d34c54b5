#pragma once
// The rockbeam program: reads the command line, makes sure the data folder can be used, then
// plays in a window or runs headless. Exit codes: app/exit_codes.h.
namespace rb::app {
int RunProgram(int argc, char** argv);
}
