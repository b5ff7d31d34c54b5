#include "scene/tuning.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "ads/ads_bonus_controller.h"
#include "bonuses/bonus_crystal_controller.h"
#include "bonuses/bonus_level_up_controller.h"
#include "bonuses/chest_bonus.h"
#include "bonuses/bonus_super_laser.h"
#include "economy/new_level_reward.h"
#include "economy/offline_controller.h"
#include "economy/player_level_controller.h"
#include "economy/upgrade_manager.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/regular_file.h"

namespace rb::game {
namespace {

// A field of the scene singleton T, reached through the member pointer M.
template <class T, auto M>
double Get(Scene& scene) {
    T* t = scene.FindObjectOfType<T>(true);
    return t ? static_cast<double>(t->*M) : 0.0;
}
template <class T, auto M>
void Set(Scene& scene, double value) {
    using Field = std::remove_cvref_t<decltype(std::declval<T&>().*M)>;
    if (T* t = scene.FindObjectOfType<T>(true)) t->*M = static_cast<Field>(value);
}
#define RB_FIELD(T, M) &Get<T, &T::M>, &Set<T, &T::M>

// The boost panels: every panel of the kind (the scene has one each).
template <AdsBonusController::ListBonus Kind>
double BoostGet(Scene& scene) {
    for (AdsBonusController* b : scene.FindObjectsOfTypeAll<AdsBonusController>())
        if (b->Type == Kind) return b->seconds;
    return 0;
}
template <AdsBonusController::ListBonus Kind>
void BoostSet(Scene& scene, double value) {
    for (AdsBonusController* b : scene.FindObjectsOfTypeAll<AdsBonusController>())
        if (b->Type == Kind) b->seconds = static_cast<int32_t>(value);
}

// The super laser's power goes through its setter, which refuses what the mining tick cannot
// divide by (the range below keeps clear of that).
double PowerGet(Scene& scene) {
    BonusSuperLaser* laser = scene.FindObjectOfType<BonusSuperLaser>(true);
    return laser ? laser->PowerPercent() : 0.0;
}
void PowerSet(Scene& scene, double value) {
    if (BonusSuperLaser* laser = scene.FindObjectOfType<BonusSuperLaser>(true))
        laser->SetPowerPercent(static_cast<float>(value));
}

double ChestFactorGet(Scene&) { return ChestBonus::prizeFactor.Get(); }
void ChestFactorSet(Scene&, double value) { ChestBonus::prizeFactor = static_cast<int32_t>(value); }

constexpr double kBig = 1e9;        // far beyond any sensible price or money factor
constexpr double kDay = 86400;
using UM = UpgradeManager;
using PL = PlayerLevelController;
using SP = SpawnMeteorPoint;
using OC = OfflineController;
using BC = BonusCrystalController;
using BL = BonusLevelUpController;
using SL = BonusSuperLaser;
using Boost = AdsBonusController::ListBonus;

// name, whole, default, min, max, get, set. The defaults are the scene's values.
const TuningName kNames[] = {
    // Upgrade prices: factor x (base + growth x (level + 1)^2).
    {"upgrade_price_base", false, 30, 0, kBig, RB_FIELD(UM, PriceDefault)},
    {"upgrade_price_growth", false, 10, 0, kBig, RB_FIELD(UM, PriceCount)},
    {"upgrade_price_factor_gun_main", false, 1, 0, 1e6, RB_FIELD(UM, GunMainCoefficient)},
    {"upgrade_price_factor_xp", false, 1, 0, 1e6, RB_FIELD(UM, XPCoefficient)},
    {"upgrade_price_factor_speed", false, 1, 0, 1e6, RB_FIELD(UM, SpeedCoefficient)},
    {"upgrade_price_factor_offline", false, 1, 0, 1e6, RB_FIELD(UM, OfflineCoefficient)},
    // Upgrade effects.
    {"gun_main_base", false, 5, 0, kBig, RB_FIELD(UM, GunMainParamDefault)},
    {"gun_main_growth", false, 2, 0, kBig, RB_FIELD(UM, GunMainParamCount)},
    {"xp_upgrade_base", true, 5, 0, 1e6, RB_FIELD(UM, XPParamDefault)},
    {"xp_upgrade_growth", true, 2, 0, 1e5, RB_FIELD(UM, XPParamCount)},
    // Tenths; the mining tick takes a logarithm to this base / 10, so it stays above 10.
    {"speed_base_tenths", true, 1000, 11, 1e6, RB_FIELD(UM, SpeedParamDefault)},
    {"speed_growth_tenths", true, 20, 0, 1e5, RB_FIELD(UM, SpeedParamCount)},
    {"offline_rate_base", false, 5, 0, kBig, RB_FIELD(UM, OfflineParamDefault)},
    {"offline_rate_growth", false, 2, 0, 1e6, RB_FIELD(UM, OfflineParamCount)},
    // The experience curve: need = first + level x step; XP per meteor by size.
    {"level_xp_first", true, 100, 1, 1e9, RB_FIELD(PL, DefaultLevelXP)},
    {"level_xp_step", true, 60, 0, 1e6, RB_FIELD(PL, CounttLevelXP)},
    {"meteor_xp_small", true, 5, 0, 1e6, RB_FIELD(PL, XPtoMinis)},
    {"meteor_xp_medium", true, 15, 0, 1e6, RB_FIELD(PL, XPtoSmal)},
    {"meteor_xp_big", true, 25, 0, 1e6, RB_FIELD(PL, XPtoBig)},
    // Meteor money, and with it the level-up reward and the chest prize:
    // base x (layer x (offset + 4)^2 + 1 + random).
    {"meteor_money_base", false, 10, 0, 1e6, RB_FIELD(SP, DefautMeteorValue)},
    {"meteor_money_layer", false, 1, 0, 1e6, RB_FIELD(SP, LayerValue)},
    {"meteor_money_random", false, 0.5, 0, 1e6, RB_FIELD(SP, RandomLayerValue)},
    // The reward formulas: level-up reward = factor x that bound at offset + 4; chest prize =
    // factor x a draw from that bound to 1.1 times it.
    {"level_reward_factor", true, 2, 0, 1e6, RB_FIELD(NewLevelReward, RewardFactor)},
    {"chest_prize_factor", true, 10, 0, 1e6, &ChestFactorGet, &ChestFactorSet},
    // Bonus meteors: chance in percent points of 0..100, pity time, super laser.
    {"crystal_chance", false, 10, 0, 100, RB_FIELD(BC, PercenChance)},
    {"crystal_drought_seconds", false, 20, 0.5, kDay, RB_FIELD(BC, DroughtSeconds)},
    {"free_upgrade_chance", false, 10, 0, 100, RB_FIELD(BL, PercenChance)},
    {"free_upgrade_drought_seconds", false, 40, 0.5, kDay, RB_FIELD(BL, DroughtSeconds)},
    {"super_laser_chance", false, 10, 0, 100, RB_FIELD(SL, PercenChance)},
    {"super_laser_power", false, 2, 0.01, 100, &PowerGet, &PowerSet},
    {"super_laser_seconds", false, 10, 0, kDay, RB_FIELD(SL, TimeLeght)},
    // Offline earnings: the free time and the most that is paid.
    {"offline_free_seconds", true, 60, 0, kDay, RB_FIELD(OC, FreeSeconds)},
    {"offline_most_seconds", true, 86400, 1, 365 * kDay, RB_FIELD(OC, MostSeconds)},
    // Timed boosts.
    {"boost_double_xp_seconds", true, 300, 1, kDay, &BoostGet<Boost::DoubleXP>, &BoostSet<Boost::DoubleXP>},
    {"boost_double_money_seconds", true, 300, 1, kDay, &BoostGet<Boost::DoubleMoney>, &BoostSet<Boost::DoubleMoney>},
};
#undef RB_FIELD

// The shortest text that reads back as the same single-precision number, or a whole number.
void AppendNumber(std::string& out, const TuningName& n, double value) {
    char buf[64];
    std::to_chars_result r{};
    if (n.whole) r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(value));
    else r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
    out.append(buf, r.ptr);
}

std::string Quoted(std::string_view s) {
    std::string shown;
    for (char c : s.substr(0, 60)) shown += (c >= 0x20 && c < 0x7f && c != '"') ? c : '?';
    return "\"" + shown + (s.size() > 60 ? "...\"" : "\"");
}

std::string CheckTuning(std::string_view text, TuningValues& values) {
    values.clear();
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return "is not JSON";
    if (!doc.is_object()) return "is not a JSON object of names and numbers";
    for (const auto& [key, value] : doc.items()) {
        const TuningName* n = FindTuningName(key);
        if (!n) return Quoted(key) + " is not a tuning name (rockbeam --print-tuning lists them)";
        if (n->whole ? !value.is_number_integer() : !value.is_number())
            return Quoted(key) + " must be " + (n->whole ? "a whole number" : "a number");
        double v = 0;
        if (value.is_number_unsigned()) v = static_cast<double>(value.get<uint64_t>());
        else if (value.is_number_integer()) v = static_cast<double>(value.get<int64_t>());
        else v = value.get<double>();
        // The check is on the value the game will hold: a real one rests in single precision.
        const double held = n->whole ? v : static_cast<double>(static_cast<float>(v));
        if (!std::isfinite(held) || held < n->min || held > n->max) {
            std::string range;
            AppendNumber(range, *n, n->min);
            range += " to ";
            AppendNumber(range, *n, n->max);
            return Quoted(key) + " is out of its range " + range;
        }
        values.emplace_back(key, held);
    }
    return {};
}

}  // namespace

std::span<const TuningName> TuningNames() { return kNames; }

const TuningName* FindTuningName(std::string_view name) {
    for (const TuningName& n : kNames)
        if (n.name == name) return &n;
    return nullptr;
}

std::string ParseTuning(std::string_view text, TuningValues& values) {
    std::string why = CheckTuning(text, values);
    if (!why.empty()) values.clear();  // all or nothing
    return why;
}

std::string LoadTuningFile(const std::string& path, TuningValues& values) {
    const std::string named = "the tuning file " + Quoted(path);
    if (std::string why = NotRegularFile(path); !why.empty()) return named + " " + why + ", not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return named + " cannot be read";
    std::string text;
    char buf[4096];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxTuningFileBytes)
            return named + " is larger than " + std::to_string(kMaxTuningFileBytes) + " bytes";
    }
    if (in.bad()) return named + " cannot be read";
    if (std::string why = ParseTuning(text, values); !why.empty()) return named + ": " + why;
    return {};
}

std::string TuningText(const TuningValues& values) {
    std::string out = "{\n";
    bool first = true;
    for (const TuningName& n : kNames) {
        double v = n.defaultValue;
        for (const auto& [name, value] : values)
            if (name == n.name) v = value;
        if (!first) out += ",\n";
        first = false;
        out += "  \"";
        out += n.name;
        out += "\": ";
        AppendNumber(out, n, v);
    }
    out += "\n}\n";
    return out;
}

std::string TuningHash(const TuningValues& values) {
    uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : TuningText(values)) h = (h ^ c) * 0x100000001b3ull;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return std::string(buf, 8);
}

void ApplyTuning(Scene& scene, const TuningValues& values) {
    for (const auto& [name, value] : values)
        if (const TuningName* n = FindTuningName(name)) n->set(scene, value);
}

}  // namespace rb::game
