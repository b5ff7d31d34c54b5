#include "platform/services/run_trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/services/run_counters.h"

namespace rb {
namespace {

// Room for one value: an int64 is at most 20 characters, the shortest round-trip text of a
// double at most 24; the separator makes 25.
constexpr std::size_t kValueRoom = 32;

}  // namespace

RunTrace::~RunTrace() {
    if (file_) std::fclose(file_);
}

bool RunTrace::Open(const std::filesystem::path& file, std::string& error) {
    if (file_) {
        std::string ignored;
        Close(ignored);
    }
    path_ = file;
    ok_ = true;
    errno_ = 0;
    rows_ = 0;
    // Non-blocking, and only onto a regular file: a FIFO without a reader would hold the run
    // (and the data folder's lock) for ever.
    int fd;
    do fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "cannot write the trace " + file.string() + ": it is not a regular file";
        return false;
    }
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !(file_ = ::fdopen(fd, "wb"))) {
        error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // Our own buffer, made now: stdio would otherwise allocate its own at the first row.
    streamBuffer_.assign(1 << 16, '\0');
    std::setvbuf(file_, streamBuffer_.data(), _IOFBF, streamBuffer_.size());

    columns_ = RunCounters::Count();
    row_.assign((columns_ + 1) * kValueRoom + 1, '\0');

    std::string header = "seconds";
    for (std::size_t i = 0; i < columns_; ++i) {
        header += ',';
        header += RunCounters::Name(i);
    }
    header += '\n';
    Put(header.data(), header.size());
    if (!ok_) {
        Close(error);
        return false;
    }
    return true;
}

void RunTrace::Put(const char* text, std::size_t size) {
    if (!ok_ || !file_) return;
    if (std::fwrite(text, 1, size, file_) != size) {
        ok_ = false;
        errno_ = errno;
    }
}

void RunTrace::WriteRow(double seconds) {
    if (!file_ || !ok_) return;
    char* p = row_.data();
    char* const end = row_.data() + row_.size();
    p = std::to_chars(p, end, seconds).ptr;
    for (std::size_t i = 0; i < columns_; ++i) {
        *p++ = ',';
        // A column dropped since Open (the table was cleared) stays in the file, empty.
        if (i >= RunCounters::Count()) continue;
        const RunCounters::Reading r = RunCounters::Read(i);
        p = r.real ? std::to_chars(p, end, r.value).ptr : std::to_chars(p, end, r.whole).ptr;
    }
    *p++ = '\n';
    Put(row_.data(), static_cast<std::size_t>(p - row_.data()));
    ++rows_;
}

bool RunTrace::Close(std::string& error) {
    if (!file_) return ok_;
    if (std::fflush(file_) != 0 && ok_) {
        ok_ = false;
        errno_ = errno;
    }
    if (std::fclose(file_) != 0 && ok_) {
        ok_ = false;
        errno_ = errno;
    }
    file_ = nullptr;
    if (!ok_) error = "the trace " + path_.string() + " could not be written: " + std::strerror(errno_);
    return ok_;
}

}  // namespace rb
