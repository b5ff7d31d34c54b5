#include "app/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <iostream>
#include <iterator>
#include <string>

#include "app/command_line.h"
#include "app/exit_codes.h"
#include "app/headless_main.h"
#include "app/save_transfer_main.h"
#include "app/window_main.h"
#include "frame/save_keys.h"
#include "platform/core/regular_file.h"
#include "platform/services/jsonl_analytics_sink.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace rb::app {

namespace {

// A program started with stdin, stdout or stderr closed would hand that number to the first file
// it opens (the folder's lock, the store), and the summary or an error line would land in it.
// Each missing one is opened on /dev/null first, so those numbers stay taken.
void OpenMissingStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // open takes the lowest free number, which is this one; anything else is not ours to keep.
        if (opened >= 0 && opened != fd) ::close(opened);
    }
}

}  // namespace

int RunProgram(int argc, char** argv) {
    OpenMissingStandardDescriptors();
    ParsedCommandLine cl = ParseCommandLine(argc, argv, ProcessEnvironment(), std::cout, std::cerr);
    if (cl.exitCode) return *cl.exitCode;
    const LaunchOptions& options = cl.options;
    if (!options.exportSave.empty()) return RunExportSave(options, std::cout, std::cerr);
    if (!options.importSave.empty()) return RunImportSave(options, std::cerr);

    // Opened before anything runs, so a second Rockbeam on the same folder stops here with a
    // clear message instead of two programs writing one file. Held (and locked) until exit.
    PrefsStore store;
    // Rows of keys the game does not know stay in the file and cost no memory.
    store.SetKnownKeys(game::SaveKeys::kAll);
    if (StoreStatus status = store.Open(options.dataDir); !status.ok()) {
        std::cerr << "rockbeam: " << status.message() << '\n';
        return kExitDataFolder;
    }
    // The analytics file is opened much later by the scene; a FIFO there would hang it.
    const auto events = options.dataDir / JsonlAnalyticsSink::kFileName;
    if (std::string why = NotRegularFile(events); !why.empty()) {
        std::cerr << "rockbeam: " << events.string() << ' ' << why << ", not a regular file; move it out of the data folder\n";
        return kExitDataFolder;
    }

    Prefs::Install(&store);

    LaunchOptions::SetCurrent(options);
    const int code = options.headless ? RunHeadless(options, std::cout) : RunWindow(options);
    // An orderly quit flushes too, so what the game wrote since its last save is kept. A headless
    // run made that flush itself, before its summary.
    const bool saved = options.headless ? !Prefs::LastSaveFailed() : Prefs::Save();
    if (!saved) {
        // The game has few keys: every one that was lost is named (the balance among them).
        const std::string lost = store.DescribeUnsavedChanges(std::size(game::SaveKeys::kAll));
        std::cerr << "rockbeam: the game could not be saved at quit; lost since the last good save: "
                  << (lost.empty() ? std::string("nothing") : lost) << '\n';
    }
    Prefs::Install(nullptr);
    if (!saved) return kExitDataFolder;
    return code;
}

}  // namespace rb::app
