#include "app/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/shown_text.h"
#include "platform/store/save_document.h"

namespace rb::app {
namespace {

namespace fs = std::filesystem;

std::string Shown(const fs::path& p) { return ShownText(p.string()); }

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Every byte of `text` to `fd`; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsFolderFileName(const std::string& name) {
    return name == "prefs.sqlite" || name.rfind("prefs.sqlite-", 0) == 0 || name.rfind("prefs.sqlite.", 0) == 0 ||
           name == "prefs.lock" || name == "events.jsonl";
}

// The file a name ends up at, links followed, dangling ones too (writing through one would
// create the file it names), the folders resolved as far as they exist.
fs::path Resolved(const fs::path& name) {
    std::error_code ec;
    fs::path p = name;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    fs::path resolved = fs::weakly_canonical(p, ec);
    return ec || resolved.empty() ? p : resolved;
}

}  // namespace

bool ReadSaveFile(const fs::path& file, std::string& text, std::string& error) {
    // Non-blocking, and only a regular file: a FIFO without a writer would wait for ever.
    const int fd = OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = "cannot read " + Shown(file) + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = Shown(file) + " is not a regular file";
        return false;
    }
    text.clear();
    char buf[65536];
    while (text.size() <= store_tools::kMaxSaveDocumentBytes) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read " + Shown(file) + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        text.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (text.size() > store_tools::kMaxSaveDocumentBytes) {
        error = Shown(file) + " is too large for a save (more than " + std::to_string(store_tools::kMaxSaveDocumentBytes) +
                " bytes)";
        return false;
    }
    return true;
}

std::string DataFolderFileNamed(const fs::path& target, const fs::path& dataDir) {
    std::error_code ec;
    const fs::path resolved = Resolved(target);
    const fs::path folder = fs::weakly_canonical(dataDir, ec);
    if (resolved.parent_path() == folder && IsFolderFileName(resolved.filename().string()))
        return "the data folder's own " + resolved.filename().string();
    // The same file under another name: a hard link, or a link the resolution above missed.
    struct stat t {};
    if (::stat(target.c_str(), &t) != 0 || !S_ISREG(t.st_mode)) return {};
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat f {};
        if (IsFolderFileName(name) && ::stat(it->path().c_str(), &f) == 0 && SameFile(t, f))
            return "the data folder's own " + name + " under another name";
    }
    return {};
}

bool WriteSaveFile(const fs::path& file, std::string_view text, std::string& error) {
    const std::string shown = Shown(file);
    struct stat st {};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (exists && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
        // A pipe, a terminal, /dev/stdout: written as it is, the node left in place.
        const int fd = OpenRetrying(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error = "cannot write " + shown + ": " + std::strerror(errno);
            return false;
        }
        int failure = WriteAll(fd, text);
        if (::close(fd) != 0 && !failure) failure = errno;
        if (failure) error = "cannot write " + shown + ": " + std::strerror(failure);
        return failure == 0;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        error = "cannot write " + shown + ": it is not a regular file";
        return false;
    }
    // Through a link, the file it names is the one replaced (as a shell's > would write it), and
    // the temporary file goes beside that one, on its file system.
    const fs::path target = Resolved(file);
    int fd = -1;
    fs::path temp;
    for (int n = 0; n < 100 && fd < 0; ++n) {
        temp = target.string() + (n == 0 ? ".partial" : ".partial-" + std::to_string(n));
        // New, exclusive, never through a link: whatever is planted under the name stays as it is.
        fd = OpenRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = "cannot write " + shown + ": " + (errno == EEXIST ? std::string("no free name for a temporary file beside it")
                                                                  : std::string(std::strerror(errno)));
        return false;
    }
    int failure = WriteAll(fd, text);
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
    if (failure) {
        ::unlink(temp.c_str());
        error = "cannot write " + shown + ": " + std::strerror(failure);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir = OpenRetrying(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace rb::app
