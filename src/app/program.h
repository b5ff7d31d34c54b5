#pragma once
// The rockbeam program: parses the command line and plays in a window or runs headless.
namespace rb::app {
int RunProgram(int argc, char** argv);
}
