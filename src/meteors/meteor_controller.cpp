#include "meteors/meteor_controller.h"

// What a meteor holds and gives out: its layers, the money of the current layer, the shrink as
// it is mined, the glow under a beam, and the registries. Its life (activation, flight,
// visibility, explosion) is in meteor_life.cpp.
#include <algorithm>
#include <limits>

#include "frame/safety_action.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "meteors/meteor_tweens.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/core/saturate.h"
#include "platform/store/prefs.h"

namespace rb::game {
namespace {

// Palette position -> entry: positions past the end wrap modulo (length - 1), never onto the
// first entry again once the palette has been walked through. A one-entry palette always gives
// that entry, an empty one white, and a negative position (a broken saved offset) wraps like
// any other instead of indexing before the array.
MeteorLayer PaletteEntry(const std::vector<MeteorLayer>& palette, int64_t position) {
    const auto length = static_cast<int64_t>(palette.size());
    if (length == 0) return MeteorLayer{};
    if (length == 1) return palette.front();
    int64_t index = position;
    if (index < 0 || index > length - 1) {
        const int64_t m = length - 1;
        index = ((position % m) + m) % m;
    }
    return palette[static_cast<std::size_t>(index)];
}

// A uniform integer from lo inclusive to hi exclusive, lo when the range is empty. Spans that
// fit the engine's 32-bit draw use it as is; wider ones (rich late-game layers) take 64 random
// bits with rejection, so no amount is likelier than another.
int64_t RandomMoney(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    if (span <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1u)
        return lo + Rand::Range(0, static_cast<int32_t>(span - 1));
    Random& random = Engine::Current().random();
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t draw = 0;
    do {
        draw = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
    } while (draw >= limit);
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + draw % span);
}

}  // namespace

void MeteorController::SetLayers(int32_t countLayer) {
    const int32_t saved = Prefs::GetInt(SaveKeys::CurrentLayers, 0);
    const int32_t type = static_cast<int32_t>(Type);
    _countIteration = 0;
    LevelLayer = AddSat32(saved, type - 1);
    const int32_t first = AddSat32(saved, countLayer);
    _startLayer = AddSat32(first, type - 1);
    _countLayer = type;

    const std::vector<MeteorLayer>& palette = SpawnMeteorPoint::Single()->MeteorLayers;
    _setLayers.clear();
    for (int64_t i = first; i <= static_cast<int64_t>(first) + type - 1; ++i) _setLayers.push_back(PaletteEntry(palette, i));
    SetNewLayer();
}

void MeteorController::SetNewLayer() {
    const int32_t k = _countIteration;
    if (k > 0) SoundController::Single()->PlaySound(Sounds::MeteorChangeLayer, 2.5f);
    if (_setLayers.empty()) return;

    _currentLayer = _setLayers.front();
    _setLayers.erase(_setLayers.begin());
    ColorLayer = _currentLayer.ColorLayer;
    ColorFont = {ColorLayer.r * 1.8f, ColorLayer.g * 1.8f, ColorLayer.b * 1.8f, ColorLayer.a * 1.8f};
    PercentMining = static_cast<float>(AddSat32(_startLayer, k)) * 0.3f + 1.0f;

    // Every layer of one meteor draws from the same range: it depends on the meteor's level,
    // not on which of its layers this is.
    const SpawnMeteorPoint* settings = SpawnMeteorPoint::Single();
    const int64_t square = static_cast<int64_t>(_startLayer) * _startLayer;
    const float f = settings->LayerValue * static_cast<float>(square) + 1.0f;
    const int64_t lo = SaturatingCast<int64_t>(settings->DefautMeteorValue * f);
    const int64_t hi = SaturatingCast<int64_t>(settings->DefautMeteorValue * (f + settings->RandomLayerValue));
    // A layer holds at least 1: the shrink divides by it, and an empty layer could never be
    // mined out.
    const int64_t money = std::max<int64_t>(RandomMoney(lo, hi), 1);
    CountMoney = money;
    DefaultMoney = money;

    const int32_t shrinkStep = Type == TypeMeteorit::big ? 11 : 15;
    const float p = static_cast<float>(100 - shrinkStep * (k + 1));
    const Vec3 prev = _newScale;
    _newScale = {_startScale.x * p / 100.0f, _startScale.y * p / 100.0f, _startScale.z};
    _oldScale = prev - _newScale;
    if (k == 0) {
        _oldScale = _startScale - _newScale;
        gameObject().SetLocalScale(_startScale);
    }
    SetTexture(k > 0);
    _countIteration = k + 1;
}

void MeteorController::SetTexture(bool anim) {
    Renderer* crystal = CrystallSprite.Get();
    if (crystal) MeteorTweens::Kill(*crystal);
    for (const Ref<ParticleSystem>& system : ParticleToColor)
        if (ParticleSystem* p = system.Get()) p->SetStartColor(ColorLayer);
    GameObject* particle = Particle.Get();
    if (particle) particle->SetActive(false);
    if (!anim) {
        if (crystal) crystal->SetColor(ColorLayer);
        return;
    }
    if (particle) particle->SetActive(true);
    if (crystal) MeteorTweens::ColorTo(*crystal, ColorLayer, 0.425f, 0.1f);
    if (GameObject* node = ToAnim.Get()) {
        MeteorTweens::PunchScale(*node, 1.25f, 0.25f, [self = Ref<MeteorController>(this)] {
            MeteorController* m = self.Get();
            if (m && m->_isContact && !m->isDestroy) m->CoreAnimate(true);
        });
    }
}

void MeteorController::SetScaleVolume() {
    // In percent of the layer's money. Below zero (a take larger than what was left) the rock
    // would be drawn smaller than the layer's end size, or mirrored: it stops at that size.
    float left = static_cast<float>(CountMoney) / (static_cast<float>(DefaultMoney) / 100.0f);
    if (!(left > 0)) left = 0;
    MeteorTweens::ScaleTo(gameObject(), _newScale + (_oldScale / 100.0f) * left, 0.3f);
}

int64_t MeteorController::GetMoney(int64_t money, bool haptic, bool faceXP) {
    // An exploded meteor has nothing left; taking again would explode it a second time.
    if (_exploded) return 0;
    CountMoney = SubSat(CountMoney, money);
    SetScaleVolume();
    CheckMoney(haptic, faceXP);
    return AddSat(money, std::min<int64_t>(CountMoney, 0));
}

void MeteorController::CheckMoney(bool haptic, bool faceXP) {
    if (CountMoney > 0) return;
    if (!_setLayers.empty()) {
        SafetyAction::SafeInvoke(LayerChange, this);
        LevelLayer = AddSat32(LevelLayer, 1);
        SetNewLayer();
        return;
    }
    Destruction(haptic, faceXP);
}

namespace {
bool IsBeam(const Collider2D& other) {
    const GameObject& go = other.gameObject();
    return go.CompareTag("MainLaser") || go.CompareTag("AutoLaser");
}
}  // namespace

void MeteorController::OnTriggerEnter(Collider2D& other) {
    if (!IsBeam(other)) return;
    if (CountMinings == 0) {
        _isContact = true;
        CoreAnimate(true);
        CountMinings = 1;
    } else {
        ++CountMinings;
    }
}

void MeteorController::OnTriggerExit(Collider2D& other) {
    if (!IsBeam(other)) return;
    // Becoming visible zeroes the count; a beam that was already touching then leaves without
    // a matching enter, and must not drive the count below zero.
    if (CountMinings <= 0) return;
    --CountMinings;
    if (CountMinings == 0) {
        if (!isDestroy) CoreAnimate(false);
        _isContact = false;
    }
}

void MeteorController::CoreAnimate(bool status) {
    if (!_isContact || isDestroy) return;
    Renderer* crystal = CrystallSprite.Get();
    if (!crystal) return;
    MeteorTweens::Kill(*crystal);
    if (status)
        AddAnim(*crystal, true);
    else
        MeteorTweens::ColorTo(*crystal, ColorLayer, 0.3f);
}

void MeteorController::AddAnim(Renderer& sprite, bool status) {
    const float k = status ? 0.8f : 1.0f;
    const Color to{ColorLayer.r * k, ColorLayer.g * k, ColorLayer.b * k, 1.0f};
    MeteorTweens::ColorTo(sprite, to, 0.4f, 0, Ease::Linear,
                          [self = Ref<MeteorController>(this), target = Ref<Renderer>(&sprite), status] {
                              if (self && target) self->AddAnim(*target, !status);
                          });
}

MeteorController* MeteorController::GetTaretMeteor() {
    std::vector<MeteorController*>& list = MeteorsCurrent.Get();
    if (list.empty()) return nullptr;
    auto draw = [&list] { return static_cast<std::size_t>(Rand::Range(0, static_cast<int32_t>(list.size()) - 1)); };
    std::size_t index = draw();
    while (!list[index]->isVisible && list.size() > 1) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        index = draw();
    }
    return list[index];
}

void MeteorController::Unlist(std::vector<MeteorController*>& list, MeteorController* m) {
    list.erase(std::remove(list.begin(), list.end(), m), list.end());
}

void MeteorController::Enlist(std::vector<MeteorController*>& list, MeteorController* m) {
    if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
}

}  // namespace rb::game
