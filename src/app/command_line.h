#pragma once
// The command line of the `rockbeam` program, read into LaunchOptions. Everything that decides
// a default from the environment (data folder, device language) is here too, behind GetEnv so
// that tests can give their own environment.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/services/launch_options.h"

namespace rb::app {

// Looks up an environment variable: nullptr when it is not set.
using GetEnv = std::function<const char*(const char*)>;
// The process environment.
GetEnv ProcessEnvironment();

struct ParsedCommandLine {
    LaunchOptions options;
    // Set when the program must stop here with this code: after --help (0), on a bad command
    // line (2), or when no data folder can be found (3). The message is already written.
    std::optional<int> exitCode;
};

// Reads argv (argv[0] is the program) into options with every default filled in. --help goes
// to `out`; a bad command line writes one line naming the problem, then the usage, to `err`.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv, const GetEnv& env,
                                   std::ostream& out, std::ostream& err);

// $XDG_DATA_HOME/rockbeam when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/rockbeam; empty when neither can be used.
std::filesystem::path DefaultDataDir(const GetEnv& env);

// The language of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (the
// order in which the C library picks the language of messages); "English" when none is.
std::string DefaultLanguage(const GetEnv& env);

}  // namespace rb::app
