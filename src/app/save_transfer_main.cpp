#include "app/save_transfer_main.h"

#include <ostream>
#include <string>

#include "app/exit_codes.h"
#include "app/save_file_io.h"
#include "frame/save_keys.h"
#include "frame/save_schema.h"
#include "platform/core/shown_text.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_import.h"

namespace rb::app {
namespace {

namespace fs = std::filesystem;

void Say(std::ostream& err, const std::string& line) { err << "rockbeam: " << line << '\n'; }

}  // namespace

int RunExportSave(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const bool toStdout = options.exportSave == "-";
    if (!toStdout) {
        if (std::string which = DataFolderFileNamed(options.exportSave, options.dataDir); !which.empty()) {
            Say(err, "refused: --export-save names " + which + " (" + ShownText(options.exportSave) +
                         "); name a file outside the saved state");
            return kExitUsage;
        }
    }
    // Read-only: the folder, its lock and its store stay exactly as they are. Only the game's
    // keys: a document is for the game, and an import takes no other key (rows of other keys, a
    // million of them even, cost neither memory nor room in the document).
    PrefsStore store;
    store.SetKnownKeys(game::SaveKeys::kAll);
    if (StoreStatus st = store.OpenReadOnly(options.dataDir); !st.ok()) {
        Say(err, st.message() + "; nothing was exported");
        return kExitDataFolder;
    }
    // What an import would refuse is not written: the game mends such values when it starts.
    if (!store.SkippedRows().empty()) {
        Say(err, "the saved state in " + options.dataDir.string() + " holds a damaged row (" + store.SkippedRows().front() +
                     "); start the game once, which mends it, then export again");
        return kExitDataFolder;
    }
    std::string why;
    if (why = game::SaveSchema::CheckSaveEntries(store_tools::EntriesOf(store)); !why.empty()) {
        Say(err, "the saved state in " + options.dataDir.string() + " cannot be exported as it is: " + why +
                     "; start the game once, which mends it, then export again");
        return kExitDataFolder;
    }
    std::string text, error;
    const bool written = store_tools::ExportSaveText(store, text, error);
    store.Close();
    if (!written) {
        Say(err, "cannot export the save: " + error);
        return kExitDataFolder;
    }
    if (toStdout) {
        out << text;
        out.flush();
        if (!out) {
            Say(err, "cannot write the save to stdout");
            return kExitFailure;
        }
        return kExitOk;
    }
    if (!WriteSaveFile(options.exportSave, text, error)) {
        Say(err, error);
        return kExitFailure;
    }
    return kExitOk;
}

int RunImportSave(const LaunchOptions& options, std::ostream& err) {
    const fs::path& file = options.importSave;
    const std::string shown = ShownText(file.string());
    std::string text, error;
    if (!ReadSaveFile(file, text, error)) {
        Say(err, "refused: " + error);
        return kExitUsage;
    }
    store_tools::SaveDocument doc;
    if (!store_tools::ReadCheckedSave(text, &game::SaveSchema::CheckSaveEntries, doc, error)) {
        Say(err, "refused " + shown + ": " + error);
        return kExitUsage;
    }
    // Only now the folder: a refused document never even takes its lock.
    PrefsStore store;
    if (StoreStatus st = store.Open(options.dataDir); !st.ok()) {
        Say(err, st.message());
        return kExitDataFolder;
    }
    fs::path backup;
    bool backupMade = false;
    if (StoreStatus st = store_tools::ReplaceStore(store, doc, backup, backupMade); !st.ok()) {
        if (!backupMade)
            Say(err, "the save was not imported: no backup of the current one could be made: " + st.message());
        else
            Say(err, "the save was not imported: " + st.message() + " (the store is as it was; backup " + backup.string() + ")");
        return kExitDataFolder;
    }
    return kExitOk;
}

}  // namespace rb::app
