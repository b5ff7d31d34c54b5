#include "platform/store/store_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/store/utc_stamp.h"

namespace rb::store_detail {
namespace fs = std::filesystem;

namespace {

// Sidecars SQLite may leave next to the file (a hot journal after a crash, or the WAL files of a
// database that someone else switched to WAL). They belong to the file and move with it.
constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

std::string ErrnoText(int e) { return std::generic_category().message(e); }

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

StoreStatus PrepareFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "cannot create the data folder " + dir.string() + ": " +
                                     (ec ? ec.message() : std::string("it is not a folder")));
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "the data folder " + dir.string() + " is not writable: " + ErrnoText(errno));
    return {};
}

std::string CheckHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};  // missing (or unreadable, which SQLite will report)
    char head[sizeof kMagic] = {};
    in.read(head, sizeof head);
    const auto got = in.gcount();
    if (got == 0) return {};
    if (got < static_cast<std::streamsize>(sizeof head) || !std::equal(head, head + sizeof head, kMagic))
        return "it is not an SQLite database";
    return {};
}

StoreStatus MoveAside(const fs::path& file, fs::path& target) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    std::string name = base;
    auto taken = [](const std::string& n) {
        if (Exists(n)) return true;
        for (const char* s : kSidecars)
            if (Exists(n + s)) return true;
        return false;
    };
    // Check-then-rename is enough: we hold the folder lock, so no other Rockbeam races us.
    for (int n = 1; taken(name); ++n) name = base + "-" + std::to_string(n);
    target = name;
    // Sidecars first: were the file moved and its journal left, SQLite could take the orphan
    // journal as stale and delete it.
    std::error_code ec;
    for (const char* s : kSidecars) {
        const fs::path from = file.string() + s;
        if (!Exists(from)) continue;
        fs::rename(from, name + s, ec);
        if (ec) return StoreStatus::Fail(StoreError::Io, "cannot move " + from.string() + " aside: " + ec.message());
    }
    fs::rename(file, target, ec);
    if (ec) return StoreStatus::Fail(StoreError::Io, "cannot move the broken store " + file.string() + " aside: " + ec.message());
    return {};
}

StoreStatus LockFolder(const fs::path& dir, int& fd) {
    const fs::path lock = dir / kLockFileName;
    do fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "the data folder " + dir.string() + " is not writable: cannot open " + lock.string() + ": " + ErrnoText(errno));
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        // The holder's pid, only so that the refusal below can name it.
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
        return {};
    }
    const int e = errno;
    char buf[24] = {};
    const ssize_t got = ::pread(fd, buf, sizeof buf - 1, 0);
    ::close(fd);
    fd = -1;
    if (e != EWOULDBLOCK)
        return StoreStatus::Fail(StoreError::Io, "cannot lock " + lock.string() + ": " + ErrnoText(e));
    std::string holder;
    if (got > 0) {
        const long pid = std::strtol(buf, nullptr, 10);
        if (pid > 0) holder = " (process " + std::to_string(pid) + ")";
    }
    return StoreStatus::Fail(StoreError::AlreadyRunning,
                             "another Rockbeam is already running on " + dir.string() + holder);
}

}  // namespace rb::store_detail
