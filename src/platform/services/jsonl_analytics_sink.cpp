#include "platform/services/jsonl_analytics_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/regular_file.h"

// The line is written by hand rather than through a JSON library: events are sent at the rate
// meteors spawn and die, and building a library value per event would allocate every time.
// The tests read every line back with a real JSON parser.

namespace rb {
namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 if the bytes there are not one.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC) n = 3;
    else if (c == 0xED) n = 3, hi = 0x9F;  // no UTF-16 surrogates
    else if (c >= 0xEE && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, hi = 0x8F;  // nothing above U+10FFFF
    else return 0;
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

JsonlAnalyticsSink::JsonlAnalyticsSink(const std::filesystem::path& dataDir, ClockFn clock)
    : path_(dataDir / kFileName), clock_(clock ? clock : &Clock::now) {
    line_.reserve(256);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);  // a failure shows in the open below
    if (std::string why = NotRegularFile(path_); !why.empty()) {
        Log::Warning("analytics events are not saved: " + path_.string() + " " + why + ", not a regular file; the game goes on without them");
        return;
    }
    // Read-write only to look at the last byte. Non-blocking and checked again after the open: a FIFO put there in between must neither
    // hang the game nor receive the events.
    // Never through a link, nor into a file with another name (a hard link): the events would
    // be appended to whatever file that is.
    do fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        const int e = errno;
        Fail(e == ELOOP ? "is a symbolic link, not a file of the data folder" : "cannot be opened for writing", e);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Fail("is not a regular file", EINVAL);
        return;
    }
    if (st.st_nlink > 1) {
        Fail("has another name elsewhere (a hard link)", EMLINK);
        return;
    }
    size_ = st.st_size;
    if (size_ > 0) {
        char last = '\n';
        if (::pread(fd_, &last, 1, size_ - 1) == 1 && last != '\n') freshLine_ = true;
    }
}

JsonlAnalyticsSink::~JsonlAnalyticsSink() {
    if (fd_ >= 0) ::close(fd_);
}

void JsonlAnalyticsSink::Fail(const char* what, int err) {
    Log::Warning("analytics events are not saved: " + path_.string() + " " + what + " (" +
                 std::strerror(err) + "); the game goes on without them");
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool JsonlAnalyticsSink::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void JsonlAnalyticsSink::ReportEvent(std::string_view title, const AnalyticsParams& params) {
    if (fd_ < 0) return;
    line_.clear();
    if (freshLine_) line_ += '\n';
    line_ += "{\"t\":\"";
    AppendIsoTime(line_, clock_());
    line_ += "\",\"title\":";
    AppendJsonString(line_, title);
    line_ += ",\"params\":{";
    bool first = true;
    for (const auto& p : params) {
        if (!first) line_ += ',';
        first = false;
        AppendJsonString(line_, p.name);
        line_ += ':';
        AppendJsonString(line_, p.value);
    }
    line_ += "}}\n";
    // One write of the whole line: with O_APPEND it lands as one piece unless the disk runs out.
    if (!WriteAll(line_)) {
        const int err = errno;
        // Cut the torn part off, so that the file ends with a whole line; when even that fails
        // the next run starts on a fresh line.
        (void)!::ftruncate(fd_, size_);
        Fail("could not be written", err ? err : EIO);
        return;
    }
    size_ += static_cast<int64_t>(line_.size());
    freshLine_ = false;
    ++written_;
}

void JsonlAnalyticsSink::AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t n = Utf8Length(text, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonlAnalyticsSink::AppendIsoTime(std::string& out, Clock::time_point t) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(t);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> hms{ms - day};
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                                static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count()));
    if (n > 0) out.append(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf - 1);
}

}  // namespace rb
