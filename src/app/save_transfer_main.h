#pragma once
// `rockbeam --export-save FILE|-` and `rockbeam --import-save FILE`: moving a player's saved
// state to another machine, without a window.
//
// Export reads the data folder's store without changing anything on the disk (no folder made, no
// damaged file moved aside, the file opened read-only), takes the game's own keys, checks them
// as an import would (so every document an export writes, an import takes), and writes them as a
// save document (platform/store/save_document.h) to FILE, or to stdout for "-". Import reads a
// document, checks it completely (its format, version and checksum, then every key against the
// game's own: frame/save_schema.h) and only then takes the data folder, keeps a backup of the
// current store beside it (prefs.sqlite.backup-<UTC>) and replaces the store's whole content in
// one transaction.
//
// Nothing but the document (export to "-") goes to stdout; every problem is one line on stderr
// starting "rockbeam: ". Exit codes: 0 done; 1 the export file could not be written; 2 the
// document is refused, or the export names a file of the data folder (nothing is changed); 3 the
// data folder is missing (export), in use by a running game or cannot be used, or its store
// cannot be read.
//
// The steps the browser shares (reading and checking a document, replacing a store) are
// platform/store/save_import.h's.
#include <iosfwd>

#include "platform/services/launch_options.h"

namespace rb::app {

int RunExportSave(const LaunchOptions& options, std::ostream& out, std::ostream& err);
int RunImportSave(const LaunchOptions& options, std::ostream& err);

}  // namespace rb::app
