#include "platform/store/store_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/core/regular_file.h"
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

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    return "not a regular file";
}

// The first component of `dir` longer than a file name may be, or empty.
std::string LongComponent(const fs::path& dir) {
    constexpr std::size_t kNameMax = 255;
    for (const fs::path& part : dir)
        if (part.native().size() > kNameMax) return part.native().substr(0, 40) + "...";
    return {};
}

}  // namespace

StoreStatus CheckStoreFiles(const fs::path& file) {
    static constexpr const char* kAll[] = {"", "-journal", "-wal", "-shm"};
    for (const char* suffix : kAll) {
        const fs::path p = file.string() + suffix;
        if (std::string why = NotRegularFile(p); !why.empty())
            return StoreStatus::Fail(StoreError::Io, p.string() + " " + why + ", not a saved-state file; "
                                                     "move it out of the data folder");
    }
    return {};
}

StoreStatus PrepareFolder(const fs::path& dir) {
    // Checked before anything is made, so that a path the store could never use leaves no
    // half-made folders behind.
    if (dir.native().size() > kMaxDataDirBytes)
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "the data folder path is too long (" + std::to_string(dir.native().size()) +
                                     " bytes, at most " + std::to_string(kMaxDataDirBytes) + " can hold the saved state): " +
                                     dir.native().substr(0, 80) + "...");
    if (std::string part = LongComponent(dir); !part.empty())
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "the data folder path is too long: a name in it is longer than 255 bytes (" + part + ")");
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
    // Non-blocking, so that even a FIFO swapped in after CheckStoreFiles cannot hang the start.
    int fd;
    do fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return {};  // missing (or unreadable, which SQLite will report)
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "it is not a regular file";
    }
    char head[sizeof kMagic] = {};
    ssize_t got;
    do got = ::pread(fd, head, sizeof head, 0);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0) return {};
    if (got < static_cast<ssize_t>(sizeof head) || !std::equal(head, head + sizeof head, kMagic))
        return "it is not an SQLite database";
    return {};
}

fs::path FreeBrokenName(const fs::path& file) {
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
    return name;
}

StoreStatus MoveAside(const fs::path& file, fs::path& target) {
    target = FreeBrokenName(file);
    const std::string name = target.string();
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

StoreStatus LockFolder(const fs::path& dir, int& fd, LockMode mode) {
    const fs::path lock = dir / kLockFileName;
    const bool reader = mode == LockMode::Reader;
    fd = -1;
    // Not through a link: writing our pid would change whatever file it points at. Checked
    // before the open too, so that a FIFO there is never opened at all.
    struct stat st {};
    const bool exists = ::lstat(lock.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "the lock file " + lock.string() + " is " + KindOf(st.st_mode) +
                                     ", not a regular file; remove it");
    // A reader takes no lock file that is not there: a running game always has one, and the
    // reader must create nothing.
    if (reader && !exists) return {};
    do fd = ::open(lock.c_str(), (reader ? O_RDONLY : O_RDWR | O_CREAT) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        if (e == ELOOP)
            return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                     "the lock file " + lock.string() + " is a symbolic link, not a regular file; remove it");
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "the data folder " + dir.string() + " is not writable: cannot open " + lock.string() + ": " + ErrnoText(e));
    }
    // Whatever slipped in between the check and the open. A file with another name elsewhere (a
    // hard link) is refused like a symbolic link: the pid written below would land in it.
    auto refuse = [&](const std::string& why) {
        ::close(fd);
        fd = -1;
        return StoreStatus::Fail(StoreError::DataFolderUnusable, "the lock file " + lock.string() + " " + why + "; remove it");
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("is not a regular file");
    if (st.st_nlink > 1) return refuse("has " + std::to_string(st.st_nlink) + " names (hard links), not one");
    int rc;
    do rc = ::flock(fd, (reader ? LOCK_SH : LOCK_EX) | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        // The holder's pid, only so that the refusal below can name it: written over the start of
        // the file, padded to a fixed width, never truncating it.
        if (!reader) {
            char pid[24];
            const int n = std::snprintf(pid, sizeof pid, "%-20ld\n", static_cast<long>(::getpid()));
            if (n > 0) (void)!::pwrite(fd, pid, static_cast<std::size_t>(n), 0);
        }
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
