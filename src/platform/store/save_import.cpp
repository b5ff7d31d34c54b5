/*
 * Exports a store as save text, and imports one in two steps: ReadCheckedSave turns text into a
 * document, then ReplaceStore puts its entries in the store. ReplaceStore does not check the
 * entries itself, so the document must have passed ReadCheckedSave.
 */
#include "platform/store/save_import.h"

#include "platform/store/store_backup.h"

namespace rb::store_tools {

bool ExportSaveText(const PrefsStore& store, std::string& text, std::string& error) {
    SaveDocument doc;
    doc.exported = UtcNowText();
    doc.entries = EntriesOf(store);
    return WriteSaveDocument(doc, text, error);
}

bool ReadCheckedSave(std::string_view text, SaveEntryCheck check, SaveDocument& doc, std::string& error) {
    if (text.size() > kMaxSaveDocumentBytes) {
        error = "the file is too large for a save (more than " + std::to_string(kMaxSaveDocumentBytes) + " bytes)";
        return false;
    }
    if (!ReadSaveDocument(text, doc, error)) return false;
    // A null check skips this step. doc is already filled when check refuses it, so callers must
    // go by the return value.
    if (check) {
        if (std::string why = check(doc.entries); !why.empty()) {
            error = std::move(why);
            return false;
        }
    }
    return true;
}

StoreStatus ReplaceStore(PrefsStore& store, const SaveDocument& doc, std::filesystem::path& backup, bool& backupMade) {
    backupMade = false;
    if (StoreStatus st = BackupStore(store.FilePath(), backup); !st.ok()) return st;
    backupMade = true;
    // The wipe waits for the backup: if that fails, the store still holds its entries.
    store.DeleteAll();
    for (const auto& e : doc.entries) {
        switch (e.kind) {
            case PrefsStore::ValueKind::Int: store.SetInt(e.key, e.i); break;
            case PrefsStore::ValueKind::Float: store.SetFloat(e.key, e.f); break;
            case PrefsStore::ValueKind::String: store.SetString(e.key, e.s); break;
        }
    }
    return store.Save();
}

}  // namespace rb::store_tools
