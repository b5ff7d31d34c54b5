#include "app/program.h"

namespace rb::app {
int RunProgram(int, char**) { return 0; }
}
