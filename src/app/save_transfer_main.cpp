#include "app/save_transfer_main.h"

#include <ostream>
#include <string>

#include "app/exit_codes.h"
#include "app/save_files.h"
#include "frame/save_keys.h"
#include "frame/save_schema.h"
#include "platform/core/shown_text.h"
#include "platform/store/prefs_store.h"
#include "platform/store/store_backup.h"

namespace rb::app {
namespace {

namespace fs = std::filesystem;

void Say(std::ostream& err, const std::string& line) { err << "rockbeam: " << line << '\n'; }

}  // namespace

int ExportSaveText(const fs::path& dataDir, std::string& text, std::string& error) {
    // Only the game's keys: a document is for the game, and an import takes no other key (rows of
    // other keys, a million of them even, cost neither memory nor room in the document).
    PrefsStore store;
    store.SetKnownKeys(game::SaveKeys::kAll);
    if (StoreStatus st = store.OpenReadOnly(dataDir); !st.ok()) {
        error = st.message() + "; nothing was exported";
        return kExitDataFolder;
    }
    store_tools::SaveDocument doc;
    doc.exported = store_tools::UtcNowText();
    doc.entries = store_tools::EntriesOf(store);
    if (!store.SkippedRows().empty()) {
        error = "the saved state in " + dataDir.string() + " holds a damaged row (" + store.SkippedRows().front() +
                "); start the game once, which mends it, then export again";
        return kExitDataFolder;
    }
    // What an import would refuse is not written: the game mends such values when it starts.
    if (std::string why = game::SaveSchema::CheckSaveEntries(doc.entries); !why.empty()) {
        error = "the saved state in " + dataDir.string() + " cannot be exported as it is: " + why +
                "; start the game once, which mends it, then export again";
        return kExitDataFolder;
    }
    if (!store_tools::WriteSaveDocument(doc, text, error)) {
        error = "cannot export the save: " + error;
        return kExitDataFolder;
    }
    return kExitOk;
}

int CheckSaveText(std::string_view text, store_tools::SaveDocument& doc, std::string& error) {
    if (!store_tools::ReadSaveDocument(text, doc, error)) return kExitUsage;
    if (std::string why = game::SaveSchema::CheckSaveEntries(doc.entries); !why.empty()) {
        error = why;
        return kExitUsage;
    }
    return kExitOk;
}

int ImportSaveDocument(const fs::path& dataDir, const store_tools::SaveDocument& doc, fs::path& backup, std::string& error) {
    PrefsStore store;
    if (StoreStatus st = store.Open(dataDir); !st.ok()) {
        error = st.message();
        return kExitDataFolder;
    }
    if (StoreStatus st = store_tools::BackupStore(store.FilePath(), backup); !st.ok()) {
        error = "the save was not imported: no backup of the current one could be made: " + st.message();
        return kExitDataFolder;
    }
    // One flush: the wipe and every key go to the file in a single transaction, so the store
    // holds either all of the old state or all of the new one.
    store.DeleteAll();
    for (const auto& e : doc.entries) {
        switch (e.kind) {
            case PrefsStore::ValueKind::Int: store.SetInt(e.key, e.i); break;
            case PrefsStore::ValueKind::Float: store.SetFloat(e.key, e.f); break;
            case PrefsStore::ValueKind::String: store.SetString(e.key, e.s); break;
        }
    }
    if (StoreStatus st = store.Save(); !st.ok()) {
        error = "the save was not imported: " + st.message() + " (the store is as it was; backup " + backup.string() + ")";
        return kExitDataFolder;
    }
    return kExitOk;
}

int RunExportSave(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    const bool toStdout = options.exportSave == "-";
    if (!toStdout) {
        if (std::string which = DataFolderFileNamed(options.exportSave, options.dataDir); !which.empty()) {
            Say(err, "refused: --export-save names " + which + " (" + ShownText(options.exportSave) +
                         "); name a file outside the saved state");
            return kExitUsage;
        }
    }
    std::string text, error;
    if (const int code = ExportSaveText(options.dataDir, text, error); code != kExitOk) {
        Say(err, error);
        return code;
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
    if (CheckSaveText(text, doc, error) != kExitOk) {
        Say(err, "refused " + shown + ": " + error);
        return kExitUsage;
    }
    // Only now the folder: a refused document never even takes its lock.
    fs::path backup;
    if (const int code = ImportSaveDocument(options.dataDir, doc, backup, error); code != kExitOk) {
        Say(err, error);
        return code;
    }
    return kExitOk;
}

}  // namespace rb::app
