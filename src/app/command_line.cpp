/*
 * Turns the command line and environment into launch options, or into an exit code that ends the
 * program early. CLI11 keeps most values as text and runs a validator on each; combinations of
 * options are checked after that, and only then are the texts converted, by the same readers the
 * validators used. A tuning file is loaded between the checks and the conversions. Environment
 * defaults come last, so help, usage errors and printed tuning do not depend on them.
 */
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string_view>
#include <system_error>
#include <utility>

#include <CLI/CLI.hpp>

#include "app/clock_option.h"
#include "app/device_language.h"
#include "app/exit_codes.h"
#include "platform/core/regular_file.h"
#include "platform/core/shown_text.h"
#include "scene/tuning.h"

namespace rb::app {
namespace {

constexpr const char* kProgram = "rockbeam";

// Printed under each error that goes through Fail, so an option added to the parser belongs here
// too.
constexpr const char* kUsage =
    "Usage: rockbeam [--headless] [--seconds N] [--seed N] [--data-dir DIR] [--language NAME]\n"
    "                [--autoplay] [--screenshot FILE] [--screen-texts FILE] [--trace FILE] [--reminder-speed X]\n"
    "                [--clock TIME] [--tuning FILE]\n"
    "       rockbeam --print-tuning [--tuning FILE]\n"
    "       rockbeam --export-save FILE|- [--data-dir DIR]\n"
    "       rockbeam --import-save FILE [--data-dir DIR]\n"
    "Run 'rockbeam --help' for what each option does and the exit codes.\n";

constexpr const char* kFooter =
    "The data folder is $XDG_DATA_HOME/rockbeam, else ~/.local/share/rockbeam. The language\n"
    "comes from the first of LC_ALL, LC_MESSAGES and LANG that is set (ru_RU.UTF-8: Russian).\n"
    "\n"
    "Exit codes:\n"
    "  0  the run ended normally, also when a headless run is stopped by SIGINT or SIGTERM\n"
    "     (it quits as at its end: last save, summary) (or --help)\n"
    "  1  the run could not start or failed (no window could open, the screenshot was not written)\n"
    "  2  the command line is wrong: unknown option, missing or bad value; or --import-save\n"
    "     refused the document (the saved state is left as it was)\n"
    "  3  the data folder is locked by another running Rockbeam or cannot be used, a file in it\n"
    "     is not a regular file, the saved state cannot be written at start, or the last save\n"
    "     at quit failed (the program says what was lost) (--export-save: 1 when the file\n"
    "     cannot be written)\n"
    "\n"
    "A headless run prints one line of JSON on stdout when it ends; messages go to stderr.";

// Plain decimal: from_chars takes no '+', spaces or base prefixes, so "+1", " 1" and "0x10" are
// refused rather than read in some surprising way. A leading '-' is read, so that a negative
// value gets the range message rather than "not a number".
bool ParseSeconds(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "10s". It also reads "inf" and "nan", which the finite test turns away.
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value);
}

bool ParseSeed(std::string_view text, uint64_t& value) {
    // The empty test must come first, as front() needs a character.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // A number above the 64-bit range sets an error code, so a seed that is too large is refused
    // and does not wrap round.
    return ec == std::errc() && ptr == end;
}

std::string Quoted(std::string_view s) { return "'" + ShownText(s) + "'"; }

// CLI11 takes an empty string from a validator as success and any other string as the error
// message. This one sees only its own value and cannot know whether --headless is given, so it
// applies the larger headless limit; ParseCommandLine applies the window's limit afterwards.
CLI::Validator SecondsValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            if (!ParseSeconds(text, v)) return Quoted(text) + " is not a number of seconds";
            // From here on the text is known to be a plain number, so the messages show it without
            // quoting.
            if (v <= 0) return "must be above 0, not " + text;
            if (v > LaunchOptions::kMaxHeadlessSeconds)
                return "must be at most " + std::to_string(static_cast<int>(LaunchOptions::kMaxHeadlessSeconds)) +
                       " (30 days, headless; one day in the window), not " + text;
            return {};
        },
        "");
}

CLI::Validator SeedValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t v = 0;
            if (!ParseSeed(text, v))
                return Quoted(text) + " is not a whole number from 0 to 18446744073709551615";
            return {};
        },
        "");
}

CLI::Validator LanguageValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The name becomes part of a file name under Localization/: letters only keeps it there.
            bool ok = !text.empty() && text.size() <= 40;
            // Explicit ranges keep the test to ASCII letters whatever the locale, so "pt_BR" and
            // "../x" are both refused.
            for (char c : text) ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
            if (!ok) return Quoted(text) + " is not a language name (letters only, like English or Russian)";
            return {};
        },
        "");
}

CLI::Validator ClockValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto t = ParseIsoTime(text);
            if (!t) return Quoted(text) + " is not a date and time with a zone, like 2026-12-25T10:00:00Z";
            // The comparison is made on the UTC instant, not on the year as written:
            // 9000-01-01T00:30:00+01:00 is still 23:30 on the last day of 8999 and passes, while
            // 9000-01-01T00:00:00Z does not.
            if (!LeavesRoomToRun(*t))
                return Quoted(text) + " is too late: the clock runs on during the game, so it must start before " +
                       std::to_string(kLatestClockYear) + "-01-01";
            return {};
        },
        "");
}

// Borrows ParseSeconds as a general reader of decimals; the value here is a factor, not a time.
// The message spells the limit out, so it has to change together with kMaxReminderSpeed.
CLI::Validator ReminderSpeedValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            if (!ParseSeconds(text, v)) return Quoted(text) + " is not a number";
            if (v <= 0 || v > LaunchOptions::kMaxReminderSpeed)
                return "must be above 0 and at most 1000000, not " + text;
            return {};
        },
        "");
}

// The lambda keeps the pointer, not a copy of the text, so `what` must outlive the parser; the
// callers pass string literals.
CLI::Validator NotEmptyValidator(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? std::string(what) + " is empty" : std::string(); },
        "");
}

// A file the program will read: not empty, and a regular file (or missing, which the reading
// reports), never a FIFO or a device, whose reading could block for ever or never end.
CLI::Validator InputFileValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty()) return "the file name is empty";
            // The reason is worded to follow the file name, as in "'x' is a FIFO, not a regular
            // file".
            if (std::string why = NotRegularFile(text); !why.empty()) return Quoted(text) + " " + why + ", not a regular file";
            return {};
        },
        "");
}

// A file the program will write: named with `extension` (any case; nullptr: any name), not a
// folder, in a folder that exists, and (unless `devices`) missing or a regular file, so that a
// FIFO there cannot hold the run for ever. With `dashIsStdout`, "-" stands for stdout.
CLI::Validator OutputFileValidator(const char* extension, bool dashIsStdout = false, bool devices = false) {
    return CLI::Validator(
        [extension, dashIsStdout, devices](std::string& text) -> std::string {
            namespace fs = std::filesystem;
            if (text.empty()) return "the file name is empty";
            // Tested before anything looks at the path, so "-" is not taken for a file of that
            // name; "./-" still reaches one.
            if (dashIsStdout && text == "-") return {};
            const fs::path path(text);
            std::string ext = path.extension().string();
            // "Shot.PNG" passes for ".png" because the file's extension is lowered first;
            // `extension` itself must be given in lower case. The cast is needed because tolower
            // is undefined for negative char values.
            for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (extension && ext != extension) return Quoted(text) + " must name a " + extension + " file";
            std::error_code ec;
            // With an error code the call does not throw: a path that cannot be examined just
            // counts as not being a folder.
            if (fs::is_directory(path, ec)) return Quoted(text) + " is a folder";
            // The exceptions are matched by the exact wording NotRegularFile returns, so a change
            // of those phrases there must be repeated here. Other kinds of special file are
            // refused even with `devices`.
            if (std::string why = NotRegularFile(path);
                !why.empty() && !(devices && (why == "is a FIFO" || why == "is a character device")))
                return Quoted(text) + " " + why + ", not a regular file";
            // A bare name such as "shot.png" has an empty parent path, which means the current
            // folder and needs no check.
            const fs::path folder = path.parent_path();
            if (!folder.empty() && !fs::is_directory(folder, ec))
                return "the folder " + Quoted(folder.string()) + " does not exist";
            return {};
        },
        "");
}

// Whether `s` is one or more decimal digits.
bool AllDigits(std::string_view s) {
    // Without this an empty text would pass, as the loop would find nothing wrong.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// CLI11's wording for the commonest mistakes, said the way a player reads it. Plain string
// matching: the message holds the player's own arguments, which may be anything and very long.
std::string Rephrase(std::string_view message) {
    // "--seconds: 1 required TEXT missing"
    if (const auto colon = message.find(": "); colon != std::string_view::npos && message.starts_with("-")) {
        const std::string_view option = message.substr(0, colon), rest = message.substr(colon + 2);
        // An option name holds no colon, so a lead with one is not treated as a name.
        if (option.find(':') == std::string_view::npos) {
            if (const auto req = rest.find(" required "); req != std::string_view::npos && rest.ends_with(" missing") &&
                                                          AllDigits(rest.substr(0, req))) {
                // The 10 is the length of " required ". For "--seed: 1 required N missing" this
                // cuts out "N", and the player reads "--seed needs a value (N)".
                const std::string_view type =
                    rest.substr(req + 10, rest.size() - req - 10 - std::string_view(" missing").size());
                if (!type.empty() && type.find(' ') == std::string_view::npos)
                    return std::string(option) + " needs a value (" + std::string(type) + ")";
            }
            // Matches text such as "--seed: At Most 1 required but received 2".
            if (rest.starts_with("At Most ") && rest.find(" required but received ") != std::string_view::npos)
                return std::string(option) + " is given more than once";
        }
    }
    // CLI11 words one leftover argument and several differently, so both leads are tried.
    for (std::string_view lead : {"The following argument was not expected: ", "The following arguments were not expected: "}) {
        if (!message.starts_with(lead)) continue;
        const std::string_view args = message.substr(lead.size());
        // The first leftover argument decides the wording for the whole list.
        return (args.starts_with("-") ? "unknown option: " : "unexpected argument: ") + ShownText(args);
    }
    // A message that fits no pattern passes through unchanged, so different wording from CLI11
    // costs only the friendlier text, not the error itself.
    return std::string(message);
}

// Only prints; the caller still has to set the exit code and return.
void Fail(std::ostream& err, const std::string& message) {
    // Whatever CLI11 quoted of the command line, the line stays short and free of control bytes.
    err << kProgram << ": " << ShownText(Rephrase(message), 240) << '\n' << kUsage;
}

}  // namespace

// Wraps getenv in the GetEnv form that the functions below take, so a caller can hand them another
// source of variables. A variable that is not set gives nullptr, which is why they test both the
// pointer and the first character.
GetEnv ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

// Returns an empty path when neither variable gives a folder. ParseCommandLine reports that as an
// error, but only when --data-dir was not given.
std::filesystem::path DefaultDataDir(const GetEnv& env) {
    namespace fs = std::filesystem;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG base directory rules say.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "rockbeam";
    if (const char* home = env("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "rockbeam";
    return {};
}

// The first variable with a non-empty value decides, and later ones are not consulted. With LC_ALL
// set but empty and LANG=ru_RU.UTF-8, the search passes over LC_ALL and reaches LANG.
std::string DefaultLanguage(const GetEnv& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = env(name); value && *value) return LanguageFromLocale(value);
    return LanguageFromLocale("");
}

// An exit code in the result tells the caller to stop; on the normal path it is left untouched.
// `out` receives only the help and the tuning text, and errors go to `err`. After an early return
// the options may be only partly filled.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const GetEnv& env,
                                   std::ostream& out, std::ostream& err) {
    ParsedCommandLine result;
    LaunchOptions& o = result.options;

    CLI::App app{
        "Rockbeam: mine the meteors drifting past your laser gun.\n"
        "Plays in a portrait window, or with --headless runs the game without one, as fast as the\n"
        "CPU allows, and prints a one-line JSON summary.",
        kProgram};
    app.footer(kFooter);
    app.get_formatter()->column_width(20);

    // The parser writes into these, so they must live until parse returns. Their validators refuse
    // an empty value, so an empty string afterwards means that the option was not given; the
    // defaults and combination checks below rely on that.
    std::string seconds, seed, dataDir, language, screenshot, screenTexts, reminderSpeed, clock;
    app.add_flag("--headless", o.headless, "Run without a window as fast as the CPU allows; print a JSON summary");
    app.add_option("--seconds", seconds, "Game seconds to run, above 0, at most 2592000 headless and 86400 in the window (headless: 60; window: until closed)")
        ->type_name("N")
        ->check(SecondsValidator());
    app.add_option("--seed", seed, "Random seed, 0 to 18446744073709551615 (default: 1)")
        ->type_name("N")
        ->check(SeedValidator());
    app.add_option("--data-dir", dataDir, "Folder of the saved state (default: see below)")
        ->type_name("DIR")
        ->check(NotEmptyValidator("the folder name"));
    app.add_option("--language", language, "Device language: English, Russian, German... (default: from LANG)")
        ->type_name("NAME")
        ->check(LanguageValidator());
    app.add_flag("--autoplay", o.autoplay, "A simulated player plays the game");
    app.add_option("--screenshot", screenshot, "Window only: save a PNG of the window to FILE when quitting")
        ->type_name("FILE")
        ->check(OutputFileValidator(".png"));
    app.add_option("--screen-texts", screenTexts, "Window only: write the texts of the last frame to FILE, one a line, when quitting")
        ->type_name("FILE")
        ->check(OutputFileValidator(".txt"));
    app.add_option("--reminder-speed", reminderSpeed,
                   "Window only, for tests: reminders come due X times sooner (3600: the hour's in a second)")
        ->type_name("X")
        ->check(ReminderSpeedValidator());
    std::string trace, exportSave, importSave;
    // Takes any file name, "-" and also FIFOs and character devices, so the document can be sent
    // into a pipe. The import below accepts none of these, because it has to read its file to the
    // end.
    app.add_option("--export-save", exportSave, "Write the saved state to FILE (- for stdout) as one JSON document, then exit")
        ->type_name("FILE|-")
        ->check(OutputFileValidator(nullptr, true, true));
    app.add_option("--import-save", importSave, "Replace the saved state with the document in FILE (keeping a backup), then exit")
        ->type_name("FILE")
        ->check(InputFileValidator());
    app.add_option("--trace", trace, "Headless only: write the run's counters to FILE (CSV), a row per game minute")
        ->type_name("FILE")
        ->check(OutputFileValidator(".csv"));
    app.add_option("--clock", clock,
                   "Start the device clock at TIME (ISO 8601 with a zone, e.g. 2026-12-25T10:00:00Z); it then "
                   "advances with the game clock (default: the system clock)")
        ->type_name("TIME")
        ->check(ClockValidator());

    std::string tuning;
    bool printTuning = false;
    // Only an empty name is refused here. Whether the file can be read and makes sense is found
    // out when it is loaded, after parsing.
    app.add_option("--tuning", tuning, "The economy's numbers from FILE (JSON, names as --print-tuning writes them)")
        ->type_name("FILE")
        ->check(NotEmptyValidator("the file name"));
    app.add_flag("--print-tuning", printTuning, "Write every tuning name with its value (the defaults, or FILE's), then exit");

    try {
        // The checks that follow compare options with each other, so they wait until all are
        // parsed and their order on the command line does not matter. They throw CLI11's own error
        // type inside the try, so they end in the same handler as a parse error, with the message,
        // the usage and kExitUsage.
        app.parse(argc, argv);
        if (!screenshot.empty() && o.headless)
            throw CLI::ValidationError("--screenshot", "needs the window, so it cannot be used with --headless");
        // The validator let through anything up to the headless limit. For example, 100000 seconds
        // is fine with --headless but is refused here for a window.
        if (!o.headless && !seconds.empty()) {
            double v = 0;
            if (ParseSeconds(seconds, v) && v > LaunchOptions::kMaxSeconds)
                throw CLI::ValidationError("--seconds", "must be at most 86400 (one day) in the window, not " + seconds);
        }
        if (!screenTexts.empty() && o.headless)
            throw CLI::ValidationError("--screen-texts", "needs the window, so it cannot be used with --headless");
        if (!reminderSpeed.empty() && o.headless)
            throw CLI::ValidationError("--reminder-speed", "needs the window, so it cannot be used with --headless");
        if (!trace.empty() && !o.headless) throw CLI::ValidationError("--trace", "is for headless runs: add --headless");
        if (!exportSave.empty() || !importSave.empty()) {
            // The option the message speaks for, giving lines such as "--export-save: runs on its
            // own, without --autoplay".
            const char* which = exportSave.empty() ? "--import-save" : "--export-save";
            if (!exportSave.empty() && !importSave.empty())
                throw CLI::ValidationError("--export-save", "and --import-save cannot be used together");
            // They move a save and exit; an option of a run would silently do nothing.
            for (const char* run : {"--headless", "--autoplay", "--seconds", "--screenshot", "--screen-texts", "--trace"})
                if (app.count(run) > 0)
                    throw CLI::ValidationError(which, std::string("runs on its own, without ") + run);
        }
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stay first; after the general
        // one, --help would be reported as a usage error.
        out << app.help();
        result.exitCode = kExitOk;
        return result;
    } catch (const CLI::ParseError& e) {
        Fail(err, e.what());
        result.exitCode = kExitUsage;
        return result;
    }

    // Loaded before --print-tuning is handled, so that option shows the file's values when both
    // are given.
    if (!tuning.empty()) {
        // A problem in the file's content, not in the command line: one line, without the usage.
        if (std::string why = game::LoadTuningFile(tuning, o.tuning); !why.empty()) {
            err << kProgram << ": --tuning: " << ShownText(why, 240) << '\n';
            result.exitCode = kExitUsage;
            return result;
        }
    }
    // Returns before the data folder is worked out, so the numbers can be printed even where
    // neither HOME nor XDG_DATA_HOME is set.
    if (printTuning) {
        out << game::TuningText(o.tuning);
        result.exitCode = kExitOk;
        return result;
    }

    // The validators above have accepted these texts, so the conversions cannot fail here.
    if (!seconds.empty()) ParseSeconds(seconds, o.seconds);
    else if (o.headless) o.seconds = LaunchOptions::kDefaultHeadlessSeconds;
    // Without --seed the value that LaunchOptions starts with stays in place.
    if (!seed.empty()) ParseSeed(seed, o.seed);
    // The validator accepts letters in any case, so a name from the option goes through
    // CanonicalLanguageName; the environment is asked only when the option is missing.
    o.language = language.empty() ? DefaultLanguage(env) : CanonicalLanguageName(language);
    o.screenshot = screenshot;
    o.screenTexts = screenTexts;
    if (!reminderSpeed.empty()) ParseSeconds(reminderSpeed, o.remindersTimeScale);
    o.trace = trace;
    // The validator threw its parsed instant away, so the text is parsed again. Without --clock
    // the field is left alone.
    if (!clock.empty()) o.clock = ParseIsoTime(clock);
    o.exportSave = exportSave;
    o.importSave = importSave;

    std::filesystem::path dir = dataDir.empty() ? DefaultDataDir(env) : std::filesystem::path(dataDir);
    // Can only be empty when the environment gave nothing, since --data-dir refuses an empty name.
    // It ends with the data folder's exit code and without the usage text.
    if (dir.empty()) {
        err << kProgram << ": no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR\n";
        result.exitCode = kExitDataFolder;
        return result;
    }
    std::error_code ec;
    // Fixes a relative folder to the current directory now, so a later change of directory cannot
    // move the save. From /home/me/game, "../save" becomes /home/me/save. The tidying works on the
    // text alone, so the folder need not exist yet.
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // If the current directory cannot be found, the path is kept as it was given.
    o.dataDir = ec ? dir : absolute.lexically_normal();
    return result;
}

}  // namespace rb::app
