#include "shell/extensions_helpers.h"

#include <cmath>
#include <cstdio>

#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/text.h"

namespace rb::game::Extensions {
namespace {

constexpr int kLabelRoom = 38;

// The unsigned angle between two directions in degrees (0 when either is zero).
float Angle(Vec2 a, Vec2 b) {
    const float la = a.Length(), lb = b.Length();
    if (!(la > 0) || !(lb > 0)) return 0;
    float c = (a.x * b.x + a.y * b.y) / (la * lb);
    c = c < -1 ? -1 : (c > 1 ? 1 : c);
    return std::acos(c) * kRad2Deg;
}

}  // namespace

void ChangeNumberOnce(Text* target, int32_t newValue, float time, std::string_view endSymbol, std::string_view startsymbol) {
    if (!target) return;
    TweenSystem::Get().SetDefaultRealTime(true);
    const TweenId id(kChangeNumberId, target->GetInstanceID());
    tw::Kill(id, false);
    // The text is made now and carried by the callback, within its inline room: the symbols are
    // short by use (a unit, a sign); a longer text is cut at kLabelRoom bytes.
    struct Label {
        char text[kLabelRoom + 1];
        uint8_t size;
    } label{};
    const int n = std::snprintf(label.text, sizeof label.text, "%.*s%d%.*s", static_cast<int>(startsymbol.size()),
                                startsymbol.data(), newValue, static_cast<int>(endSymbol.size()), endSymbol.data());
    label.size = static_cast<uint8_t>(n < 0 ? 0 : (n > kLabelRoom ? kLabelRoom : n));
    GameObject* go = target->owner();
    tw::NewSequence()
        .Append(tw::Scale(go, 1.35f, 0.43f * time))
        .AppendCallback([target, label] { target->SetText(std::string_view(label.text, static_cast<std::size_t>(label.size))); })
        .Append(tw::Scale(go, 1.0f, 0.57f * time))
        .SetId(id)
        .SetTarget(target);
}

void ChangeNumberOnce(Text* target, int32_t newValue, std::string_view endSymbol, std::string_view startsymbol) {
    ChangeNumberOnce(target, newValue, kChangeNumberSeconds, endSymbol, startsymbol);
}

void LookAt2D(GameObject* me, Vec2 eye, Vec2 target) {
    if (!me) return;
    const Vec3 at = me->position();
    const Vec2 to{target.x - at.x, target.y - at.y};
    const float a = Angle(eye, to);
    // The forward axis (0, 0, 1) crossed with `to`: `to` turned a quarter anticlockwise.
    const float b = Angle({-to.y, to.x}, eye);
    me->SetLocalRotation(me->localRotation() + (b < 90 ? -a : a));
}

void LookAt2D(GameObject* me, Vec2 eye, const GameObject* target) {
    if (!target) return;
    LookAt2D(me, eye, target->position().xy());
}

GameObject* SearchChild(GameObject* target, std::string_view name) {
    if (!target) return nullptr;
    if (target->Name() == name) return target;
    for (GameObject* child : target->children())
        if (GameObject* found = SearchChild(child, name)) return found;
    return nullptr;
}

}  // namespace rb::game::Extensions
