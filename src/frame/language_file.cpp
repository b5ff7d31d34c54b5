/*
 * Turns a language name into the text of its file, or into nothing when the name, the file or the
 * read fails a check. The name is checked first, then the file's kind and size, then the bytes
 * actually read, and last the lines that are not UTF-8 are cut out. The folder comes from one
 * process-wide override that a scope object sets and puts back, with the game's own folder used
 * while it is empty.
 */
#include "frame/language_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/core/log.h"
#include "platform/services/game_files.h"

namespace rb::game {
namespace {

// Whether s is well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Unsigned, because where char is signed a byte such as 0xC3 would be negative and pass
        // the ASCII test below.
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        uint32_t cp = 0, min = 0;
        if (b < 0x80) { ++i; continue; }
        // n is the number of continuation bytes, min the smallest code point that needs this
        // length. C3 A9 gives cp = 3, then (3 << 6) | 0x29 = 0xE9.
        if ((b & 0xE0) == 0xC0) n = 1, cp = b & 0x1F, min = 0x80;
        else if ((b & 0xF0) == 0xE0) n = 2, cp = b & 0x0F, min = 0x800;
        else if ((b & 0xF8) == 0xF0) n = 3, cp = b & 0x07, min = 0x10000;
        else return false;
        if (i + n >= s.size()) return false;  // cut short by the end of the line
        for (std::size_t k = 1; k <= n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // C0 80 decodes to 0, below min 0x80, so it is refused as overlong; ED A0 80 decodes to
        // 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

bool IsPlainLanguageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxLanguageNameLength) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

namespace {
std::filesystem::path& FolderOverride() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path LocalizationFolder() {
    if (!FolderOverride().empty()) return FolderOverride();
    return GameFiles::Folder() / "Localization";
}

// previous_ takes the old override before the body replaces it, so nested scopes unwind correctly
// when they end in reverse order.
ScopedLocalizationFolder::ScopedLocalizationFolder(std::filesystem::path folder) : previous_(FolderOverride()) {
    FolderOverride() = std::move(folder);
}
ScopedLocalizationFolder::~ScopedLocalizationFolder() { FolderOverride() = std::move(previous_); }

std::size_t DropInvalidUtf8Lines(std::string& text) {
    std::size_t dropped = 0, out = 0, start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string_view line(text.data() + start, end - start);
        if (ValidUtf8(line)) {
            // Kept lines slide down over dropped ones. The replaced range has the line's own
            // length, so later offsets stay valid. With lines of 2, 2 and 1 bytes and the second
            // invalid, the third moves from 4 to 2 and the text ends at 3.
            if (out != start) text.replace(out, line.size(), line);
            out += line.size();
        } else {
            ++dropped;
        }
        start = end;
    }
    text.resize(out);
    return dropped;
}

std::optional<std::string> ReadLanguageFile(std::string_view name) { return ReadLanguageFile(LocalizationFolder(), name); }

std::optional<std::string> ReadLanguageFile(const std::filesystem::path& folder, std::string_view name) {
    if (!IsPlainLanguageName(name)) return std::nullopt;
    const std::filesystem::path path = folder / std::string(name);
    std::error_code ec;
    // A missing file, a folder or a failed query ends here without a log line.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::string shown = "Localization/" + std::string(name);
    const auto size = std::filesystem::file_size(path, ec);
    // Tested before size is used, since a failed file_size returns a huge value.
    if (ec) {
        Log::Warning(shown + ": cannot be read (" + ec.message() + "); treated as missing");
        return std::nullopt;
    }
    if (size > kMaxLanguageFileBytes) {
        Log::Warning(shown + ": " + std::to_string(size) + " bytes, more than a language file may hold (" +
                     std::to_string(kMaxLanguageFileBytes) + "); treated as missing");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        // Read at most the limit and one byte more, even if the file grew since it was measured:
        // room for the measured size first, more only while the reads fill it (clearing the
        // limit's megabyte up front cost more than the rest of the read).
        constexpr std::size_t kMostRead = kMaxLanguageFileBytes + 1;
        std::size_t got = 0;
        // The extra byte makes the read run past an unchanged file's end, which sets the eof flag
        // tested below.
        text.resize(static_cast<std::size_t>(size) + 1);
        for (;;) {
            in.read(text.data() + got, static_cast<std::streamsize>(text.size() - got));
            got += static_cast<std::size_t>(in.gcount());
            // A short read means the end or a failure. Measured at 100 bytes but grown to 150, the
            // file fills 101, then the buffer doubles to 202 and the next read brings 49.
            if (got < text.size() || text.size() == kMostRead) break;
            text.resize(std::min(kMostRead, 2 * text.size()));
        }
        text.resize(got);
    }
    // Also catches a file that would not open, as eof is not set then.
    if (!in.eof() || text.size() > kMaxLanguageFileBytes) {
        Log::Warning(shown + ": cannot be read whole; treated as missing");
        return std::nullopt;
    }
    if (text.empty()) {
        Log::Warning(shown + ": the file is empty; treated as missing");
        return std::nullopt;
    }
    if (const std::size_t dropped = DropInvalidUtf8Lines(text); dropped > 0)
        Log::Warning(shown + ": " + std::to_string(dropped) + " line(s) are not valid UTF-8 and were left out");
    return text;
}

}  // namespace rb::game
