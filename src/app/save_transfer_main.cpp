#include "app/save_transfer_main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/exit_codes.h"
#include "frame/save_schema.h"
#include "platform/core/shown_text.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_document.h"
#include "platform/store/save_import.h"

namespace rb::app {
namespace {

namespace fs = std::filesystem;

void Say(std::ostream& err, const std::string& line) { err << "rockbeam: " << line << '\n'; }

// Reads at most one byte past the limit, so a huge file (or an endless device) is refused
// without being read whole.
bool ReadLimited(const fs::path& file, std::string& text, std::string& error) {
    // Non-blocking, and only a regular file: a FIFO without a writer would wait for ever.
    int fd;
    do fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot read " + ShownText(file.string()) + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = ShownText(file.string()) + " is not a regular file";
        return false;
    }
    text.clear();
    char buf[65536];
    while (text.size() <= store_tools::kMaxSaveDocumentBytes) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read " + file.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (text.size() > store_tools::kMaxSaveDocumentBytes) {
        error = file.string() + " is too large for a save (more than " +
                std::to_string(store_tools::kMaxSaveDocumentBytes) + " bytes)";
        return false;
    }
    return true;
}

// Writes beside the target and renames over it, so a failed export never leaves half a
// document under the name the player asked for.
bool WriteWhole(const fs::path& file, const std::string& text, std::string& error) {
    const fs::path temp = file.string() + ".partial";
    int fd;
    do fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    int failure = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            failure = errno;
            break;
        }
        done += static_cast<std::size_t>(put);
    }
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    std::error_code ec;
    if (!failure) {
        fs::rename(temp, file, ec);
        if (!ec) return true;
        failure = ec.value();
    }
    fs::remove(temp, ec);
    error = "cannot write " + file.string() + ": " + std::strerror(failure);
    return false;
}

}  // namespace

int RunExportSave(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    // The lock keeps a running game from writing while we read, and tells the player why.
    PrefsStore store;
    if (StoreStatus st = store.Open(options.dataDir); !st.ok()) {
        Say(err, st.message());
        return kExitDataFolder;
    }
    std::string text, error;
    const bool written = store_tools::ExportSaveText(store, text, error);
    store.Close();
    if (!written) {
        Say(err, "cannot export the save: " + error);
        return kExitFailure;
    }
    if (options.exportSave == "-") {
        out << text;
        out.flush();
        if (!out) {
            Say(err, "cannot write the save to stdout");
            return kExitFailure;
        }
        return kExitOk;
    }
    if (!WriteWhole(options.exportSave, text, error)) {
        Say(err, error);
        return kExitFailure;
    }
    return kExitOk;
}

int RunImportSave(const LaunchOptions& options, std::ostream& err) {
    const fs::path& file = options.importSave;
    std::string text, error;
    if (!ReadLimited(file, text, error)) {
        Say(err, "refused: " + error);
        return kExitUsage;
    }
    store_tools::SaveDocument doc;
    if (!store_tools::ReadCheckedSave(text, &game::SaveSchema::CheckSaveEntries, doc, error)) {
        Say(err, "refused " + file.string() + ": " + error);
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
