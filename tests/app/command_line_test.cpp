// The rockbeam command line: what each bad command line says and returns, --help, and the
// defaults taken from the environment.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <sstream>

#include "app/command_line.h"
#include "app/device_language.h"
#include "app/exit_codes.h"
#include "run_binary.h"

namespace {

using rb::app::GetEnv;
using rb::test::RunRockbeam;

// One row of the table below: the arguments without the program name, and text that must appear in
// the first line of stderr. Since it is only searched for, a row can leave out the prefix, as
// "must name a .png file" does.
struct BadLine {
    std::vector<std::string> args;
    std::string says;  // a fragment of the one-line message that names the problem
};

// Each of these must stop before anything runs: exit code 2, one line naming the problem, then
// the usage, all on stderr, and nothing on stdout.
TEST(CommandLineTest, EveryBadCommandLineExitsTwoNamingTheProblem) {
    // The folder is called shots.png so that it gets past the check on the file ending and reaches
    // the "is a folder" message.
    rb::test::TempDir dir;
    std::filesystem::create_directory(dir / "shots.png");
    // FIFOs with nobody at the other end: opening one would block for ever.
    for (const char* fifo : {"pipe.csv", "pipe.json", "pipe.png"}) ASSERT_EQ(::mkfifo((dir / fifo).c_str(), 0600), 0);
    // Several rows sit just outside a limit: 86401 is one second over a day, 2592001 one over 30
    // days (30 x 86400), and 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
    // 1e9 without --headless is over both limits on seconds and must name the larger one, since
    // adding --headless would not help.
    const std::vector<BadLine> cases = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--headless", "-x"}, "unknown option: -x"},
        {{"extra"}, "unexpected argument: extra"},
        {{"--seconds", "abc"}, "--seconds: 'abc' is not a number of seconds"},
        {{"--seconds", "12s"}, "--seconds: '12s' is not a number"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a number"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number"},
        {{"--seconds", "-5"}, "--seconds: must be above 0, not -5"},
        {{"--seconds=-0.5"}, "--seconds: must be above 0"},
        {{"--seconds", "0"}, "--seconds: must be above 0, not 0"},
        {{"--seconds", "86401"}, "--seconds: must be at most 86400 (one day) in the window"},
        {{"--headless", "--seconds", "2592001"}, "--seconds: must be at most 2592000"},
        {{"--seconds", "1e9"}, "--seconds: must be at most 2592000"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seed", "-1"}, "--seed: '-1' is not a whole number"},
        {{"--seed", "1.5"}, "--seed: '1.5' is not a whole number"},
        {{"--seed", "0x10"}, "--seed: '0x10' is not a whole number"},
        {{"--seed", "+3"}, "--seed: '+3' is not a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is not a whole number"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given more than once"},
        {{"--seed"}, "--seed needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--language", "../English"}, "--language: '../English' is not a language name"},
        {{"--language", "Eng lish"}, "is not a language name"},
        {{"--headless=maybe"}, "--headless"},
        {{"--headless", "--screenshot", dir / "a.png"}, "--screenshot: needs the window"},
        {{"--screenshot", dir / "a.bmp"}, "must name a .png file"},
        {{"--screenshot", dir / "missing/a.png"}, "the folder '" + (dir / "missing") + "' does not exist"},
        {{"--screenshot", dir / "shots.png"}, "is a folder"},
        {{"--headless", "--screen-texts", dir / "a.txt"}, "--screen-texts: needs the window"},
        {{"--screen-texts", dir / "a.png"}, "must name a .txt file"},
        {{"--trace", dir / "t.csv"}, "--trace: is for headless runs"},
        {{"--headless", "--trace", dir / "t.txt"}, "must name a .csv file"},
        {{"--headless", "--trace", dir / "missing/t.csv"}, "the folder '" + (dir / "missing") + "' does not exist"},
        {{"--export-save", "-", "--import-save", dir / "s.json"}, "--export-save: and --import-save cannot be used together"},
        {{"--import-save", dir / "s.json", "--headless"}, "--import-save: runs on its own, without --headless"},
        {{"--export-save", "-", "--seconds", "5"}, "--export-save: runs on its own, without --seconds"},
        {{"--export-save", dir / "missing/s.json"}, "the folder '" + (dir / "missing") + "' does not exist"},
        {{"--export-save", dir / "shots.png"}, "is a folder"},
        {{"--import-save="}, "--import-save needs a value"},
        {{"--headless", "--reminder-speed", "5"}, "--reminder-speed: needs the window"},
        {{"--clock", "9999-12-31T23:59:59Z"}, "is too late"},
        {{"--clock", "9000-01-01T00:00:00Z"}, "is too late"},
        {{"--headless", "--trace", dir / "pipe.csv"}, "is a FIFO, not a regular file"},
        {{"--screenshot", dir / "pipe.png"}, "is a FIFO, not a regular file"},
        {{"--import-save", dir / "pipe.json"}, "is a FIFO, not a regular file"},
        {{"--import-save", "/dev/zero"}, "is a character device, not a regular file"},
        // Long arguments and control bytes: quoted short and escaped.
        {{"--" + std::string(27000, 'x')}, "unknown option: --xxxxxxxx"},
        {{"extra\x1b]0;owned\x07"}, "unexpected argument: extra\\x1b]0;owned\\x07"},
        {{"--seed", std::string(10000, '7') + "\n"}, "--seed: '777"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        // The data folder goes in front, not at the end: after a row such as "--seconds" with its
        // value missing, an appended "--data-dir" could be taken as that value and the message
        // would change. The "--data-dir=" row therefore gives the option twice, and must still be
        // told that a value is needed.
        std::vector<std::string> args = c.args;
        // A data folder of the test's own, so that a line that wrongly passed would not touch
        // the user's (it would also run headless or fail in the window and be caught below).
        args.insert(args.begin(), {"--data-dir", dir / "data"});
        auto r = RunRockbeam(args);
        EXPECT_EQ(r.exitCode, rb::app::kExitUsage);
        EXPECT_EQ(r.out, "");
        // Without a newline, find gives npos and the whole text becomes the first line, so the
        // checks below still have something to test.
        const std::string first = r.err.substr(0, r.err.find('\n'));
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test.
        EXPECT_EQ(first.rfind("rockbeam: ", 0), 0u) << r.err;
        EXPECT_NE(first.find(c.says), std::string::npos) << r.err;
        // The newline at the front of the searched text makes the usage begin on a line of its
        // own, after the message.
        EXPECT_NE(r.err.find("\nUsage: rockbeam [--headless]"), std::string::npos) << r.err;
        // The rows with 27000 and 10000 characters would break this limit if the argument were
        // echoed in full.
        EXPECT_LE(first.size(), 300u);
        // The cast matters where char is signed: a byte of 0x80 or more would be negative, and so
        // count as a control character. With it, only bytes 0 to 31 fail, such as an escape byte
        // echoed raw.
        for (char ch : first) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << first;
    }
}

// Asking for help is a success, so the text goes to stdout and stderr stays empty, the reverse of
// a bad command line.
TEST(CommandLineTest, HelpListsEveryOptionAndTheExitCodesAndExitsZero) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        auto r = RunRockbeam({flag});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        for (const char* option : {"--headless", "--seconds N", "--seed N", "--data-dir DIR", "--language NAME",
                                   "--autoplay", "--screenshot FILE", "--screen-texts FILE", "--trace FILE", "--export-save FILE|-",
                                   "--import-save FILE", "Exit codes:"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
        // The two spaces on either side tie the digit to the exit code list; a bare "2" would also
        // be found inside a larger number.
        for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  "}) EXPECT_NE(r.out.find(code), std::string::npos) << code;
    }
}

// --- in process: values and defaults ---

struct Parsed {
    // Its exitCode is empty when the program should go on, and holds the code to leave with
    // otherwise, so tests check it before they read the options.
    rb::app::ParsedCommandLine cl;
    std::string out, err;
};

// Parses in this process, with an environment made only of the given map, so the variables of the
// machine running the tests can't change a result. Both output streams are captured as text.
Parsed Parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    // The program name takes the place of argv[0]. It has to be inserted before the pointers are
    // collected, because inserting can move the strings and leave earlier pointers dangling.
    args.insert(args.begin(), "rockbeam");
    std::vector<const char*> argv;
    // Taken by reference, since a copy would be gone after each turn and its pointer with it.
    for (auto& a : args) argv.push_back(a.c_str());
    // Keeps the convention of the C getenv: null for a variable that is not set, an empty string
    // for one set to nothing. The tests below depend on telling the two apart.
    GetEnv getenv = [env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    std::ostringstream out, err;
    Parsed p;
    p.cl = rb::app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), getenv, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(CommandLineTest, DefaultsComeFromTheEnvironment) {
    auto p = Parse({"--headless"}, {{"HOME", "/home/pilot"}, {"LANG", "ru_RU.UTF-8"}});
    ASSERT_FALSE(p.cl.exitCode) << p.err;
    const auto& o = p.cl.options;
    EXPECT_TRUE(o.headless);
    // Nobody closes a headless run, so it gets a length of its own when none is given.
    EXPECT_EQ(o.seconds, 60.0);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_EQ(o.dataDir, "/home/pilot/.local/share/rockbeam");
    EXPECT_EQ(o.language, "Russian");
    EXPECT_FALSE(o.autoplay);
    EXPECT_TRUE(o.screenshot.empty());

    // In the window --seconds has no default: play until the window is closed.
    auto w = Parse({}, {{"HOME", "/home/pilot"}});
    ASSERT_FALSE(w.cl.exitCode) << w.err;
    // Zero means no limit here. It can't be confused with a given value, because "--seconds 0" is
    // refused.
    EXPECT_EQ(w.cl.options.seconds, 0.0);
    EXPECT_EQ(w.cl.options.language, "English");
}

TEST(CommandLineTest, GivenValuesAreReadExactly) {
    // HOME and LANG are set to other values on purpose, to show that the options win over the
    // environment.
    auto p = Parse({"--headless", "--seconds", "0.5", "--seed", "18446744073709551615", "--data-dir", "rel/../d",
                    "--language", "gERMAN", "--autoplay"},
                   {{"HOME", "/home/pilot"}, {"LANG", "ru_RU.UTF-8"}});
    ASSERT_FALSE(p.cl.exitCode) << p.err;
    const auto& o = p.cl.options;
    EXPECT_EQ(o.seconds, 0.5);
    // The largest 64-bit value, 2^64 - 1; going through a double on the way would round it.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    // A relative folder is taken from the working folder at launch, and kept absolute.
    EXPECT_EQ(o.dataDir, (std::filesystem::current_path() / "d").lexically_normal());
    // The name is matched without regard to case and comes back in the table's spelling.
    EXPECT_EQ(o.language, "German");
    EXPECT_TRUE(o.autoplay);

    // A language the table does not know is passed on as given (the game falls back to English).
    EXPECT_EQ(Parse({"--language", "Klingon"}, {{"HOME", "/h"}}).cl.options.language, "Klingon");
    // Zero is a valid seed, unlike zero seconds.
    EXPECT_EQ(Parse({"--seed", "0"}, {{"HOME", "/h"}}).cl.options.seed, 0u);
    // Both limits are inclusive: these two pass, while one second more is refused in the table of
    // bad lines.
    EXPECT_EQ(Parse({"--seconds", "86400"}, {{"HOME", "/h"}}).cl.options.seconds, 86400.0);
    EXPECT_EQ(Parse({"--headless", "--seconds", "2592000"}, {{"HOME", "/h"}}).cl.options.seconds, 2592000.0);
}

TEST(CommandLineTest, NoDataFolderAnywhereExitsThree) {
    auto p = Parse({"--headless"}, {});
    // Must stop the test if it fails, as the next line reads the optional's value.
    ASSERT_TRUE(p.cl.exitCode);
    EXPECT_EQ(*p.cl.exitCode, rb::app::kExitDataFolder);
    EXPECT_NE(p.err.find("no data folder"), std::string::npos) << p.err;
    // --data-dir needs no environment at all.
    EXPECT_FALSE(Parse({"--headless", "--data-dir", "/tmp/x"}, {}).cl.exitCode);
}

// XDG_DATA_HOME counts only when it is an absolute path; a relative or empty one falls through to
// HOME. An empty HOME counts as unset, and the result is then an empty path.
TEST(CommandLineTest, DataFolderFollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string dir;
    };
    const std::vector<Case> cases = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/rockbeam"},
        {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/rockbeam"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/rockbeam"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/rockbeam"},
        {{{"HOME", ""}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // Capturing by reference is enough here, because the strings belong to the table, which
        // outlives the call.
        GetEnv env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(rb::app::DefaultDataDir(env), std::filesystem::path(c.dir)) << c.dir;
    }
}

// The order is LC_ALL, LC_MESSAGES, LANG. A variable set to an empty string is passed over, so an
// empty LC_ALL still lets LANG choose Russian.
TEST(CommandLineTest, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string language;
    };
    const std::vector<Case> cases = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}}, "German"},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "ru_RU"}}, "French"},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, "Russian"},
        {{}, "English"},
    };
    for (const auto& c : cases) {
        GetEnv env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(rb::app::DefaultLanguage(env), c.language);
    }
}

// The code before the first "_", "." or "@" decides, in either case. It must match whole: "r" and
// "rus" both give English, not Russian. C, POSIX and unknown codes give English too.
TEST(CommandLineTest, LocaleNamesMapToLanguageNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru_RU.UTF-8", "Russian"}, {"de", "German"},         {"pt_BR", "Portuguese"}, {"sr@latin", "Serbian"},
        {"zh_TW.Big5", "Chinese"},  {"nb_NO.UTF-8", "Norwegian"}, {"uk_UA", "Ukrainian"}, {"EN_us", "English"},
        {"es.UTF-8", "Spanish"},    {"C", "English"},         {"POSIX", "English"},    {"C.UTF-8", "English"},
        {"", "English"},            {"xx_YY", "English"},     {"r", "English"},        {"rus", "English"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(rb::app::LanguageFromLocale(locale), language) << locale;
}

}  // namespace

namespace {

// A browser lists the player's languages most preferred first; the first one the game's table
// knows is the device language, whatever its region or script subtags.
TEST(CommandLineTest, BrowserLanguageListsMapToTheFirstKnownLanguage) {
    // Entries are split at commas, with spaces around them ignored, and unknown ones are skipped:
    // "xx,tlh,pt-BR" passes over two and takes Portuguese. In "rus,uk" the first is not read as
    // "ru", so Ukrainian wins. A list with nothing known in it gives English.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru-RU", "Russian"},           {"de-CH,de,en-US", "German"}, {"xx,tlh,pt-BR", "Portuguese"},
        {"zh-Hant-TW,en", "Chinese"},   {" fr , en", "French"},      {"EN-gb", "English"},
        {"", "English"},                {"xx-YY,q", "English"},       {",,", "English"},
        {"rus,uk", "Ukrainian"},        {"sr-Latn", "Serbian"},
    };
    for (const auto& [tags, language] : cases) EXPECT_EQ(rb::app::LanguageFromBrowser(tags), language) << tags;
}

}  // namespace
