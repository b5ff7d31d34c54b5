#include "app/program.h"

#include <iostream>

#include "app/command_line.h"
#include "app/exit_codes.h"
#include "app/headless_main.h"
#include "app/save_transfer_main.h"
#include "app/window_main.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace rb::app {

int RunProgram(int argc, char** argv) {
    ParsedCommandLine cl = ParseCommandLine(argc, argv, ProcessEnvironment(), std::cout, std::cerr);
    if (cl.exitCode) return *cl.exitCode;
    const LaunchOptions& options = cl.options;
    if (!options.exportSave.empty()) return RunExportSave(options, std::cout, std::cerr);
    if (!options.importSave.empty()) return RunImportSave(options, std::cerr);

    // Opened before anything runs, so a second Rockbeam on the same folder stops here with a
    // clear message instead of two programs writing one file. Held (and locked) until exit.
    PrefsStore store;
    if (StoreStatus status = store.Open(options.dataDir); !status.ok()) {
        std::cerr << "rockbeam: " << status.message() << '\n';
        return kExitDataFolder;
    }

    Prefs::Install(&store);

    LaunchOptions::SetCurrent(options);
    const int code = options.headless ? RunHeadless(options, std::cout) : RunWindow(options);
    // An orderly quit flushes too, so what the game wrote since its last save is kept.
    Prefs::Save();
    Prefs::Install(nullptr);
    return code;
}

}  // namespace rb::app
