#pragma once
// The economy's numbers as data: every constant a designer varies (upgrade prices and effects,
// the experience curve, meteor money, bonus chances and timers, offline limits, boost lengths),
// each under a name, with its default, its kind (whole or real) and the range the game can
// work with.
//
//   rockbeam --print-tuning                   every name and its default, as a tuning file
//   rockbeam --headless --tuning FILE.json    a run with some of them changed
//
// A tuning file is one JSON object of names and numbers ({"upgrade_price_growth": 12}); names it
// leaves out keep their defaults. It is outside input: at most kMaxTuningFileBytes, a regular
// file, and every name, type and value is checked before anything runs (a whole number must be
// written as one). The defaults are the scene's own values (tests check that they agree), so a
// run with the printed defaults is the same run as one without a file.
//
// BuildGameScene applies LaunchOptions::tuning while the scene is still being built (before any
// Awake), and the summary's "tuning" names the values in force by a short hash.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/scene.h"

namespace rb::game {

struct TuningName {
    std::string_view name;
    bool whole;  // a whole number (else a real one)
    double defaultValue, min, max;
    double (*get)(Scene&);       // the value in a built scene
    void (*set)(Scene&, double);
};

inline constexpr std::size_t kMaxTuningFileBytes = 64 * 1024;

// Every name, in the order --print-tuning writes them.
std::span<const TuningName> TuningNames();
const TuningName* FindTuningName(std::string_view name);

using TuningValues = std::vector<std::pair<std::string, double>>;

// Checks the text of a tuning file. On success returns "" and the values in file order; else one
// line naming the problem (an unknown name, a wrong type, a value out of range, not JSON).
std::string ParseTuning(std::string_view text, TuningValues& values);
// Reads and checks a tuning file (size, kind of file, then ParseTuning). The error names the file.
std::string LoadTuningFile(const std::string& path, TuningValues& values);

// The defaults with `values` laid over them, as a tuning file: one name a line, in TuningNames()
// order, reals in the shortest text that reads back as the same single-precision number.
std::string TuningText(const TuningValues& values = {});
// A short hash (8 hex digits) of TuningText(values): the same for the same values in force.
std::string TuningHash(const TuningValues& values);

// Sets the scene's fields to `values` (already checked).
void ApplyTuning(Scene& scene, const TuningValues& values);

}  // namespace rb::game
