#pragma once
// The check of the saved state against what the game can produce, run once at start-up right
// after the first-run wipe. The store only knows types; what each key may hold is the game's one
// table of saved keys, frame/save_schema.h.
namespace rb::game {

// Every key of the right type but with a value the game never writes (a negative level, balance
// or upgrade, a switch that is neither 0 nor 1) is set to the nearest value the game can produce,
// with one warning line per key; "MiningOn" other than 1 becomes 0 (no away stamp waits). Absent keys and keys of the wrong type are left alone: they
// already read as their defaults.
void CheckSavedValues();

}  // namespace rb::game
