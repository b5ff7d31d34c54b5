#pragma once
// Small helpers of the Extensions family (number formatting lives in economy/extensions.h, the
// scene-wide lookup in frame/find_objects.h, the icon swarm in economy/icon_flight.h).
//
//   ChangeNumberOnce(label, 120, 0.7f, " XP", "+")  the label pops up, reads "+120 XP", settles
//   LookAt2D(arrow, {1, 0}, target)                 turns `arrow` so its `eye` axis faces target
//   SearchChild(root, "Glow")                       depth first, parent before children
//   FindComponentInChildWithTag<Image>(row, "Buy")  direct children only
//   Swap(list, 0, 3)                                out-of-range indices change nothing
// Main thread only.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace rb {
class Text;
}

namespace rb::game::Extensions {

inline constexpr float kChangeNumberSeconds = 0.7f;
inline constexpr const char* kChangeNumberId = "ChangeNumberOnce";

// Pops `target` up to 1.35 over 0.43 x time, sets its text to startsymbol + newValue +
// endSymbol, and settles back to 1 over the rest: a tween sequence with the id
// "ChangeNumberOnce<instance id>", which stops one still running on the same label (without
// completing it). From this call on, new tweens ignore the game clock's scale (real time).
// Nothing for an empty target.
void ChangeNumberOnce(Text* target, int32_t newValue, float time, std::string_view endSymbol = "",
                      std::string_view startsymbol = "");
void ChangeNumberOnce(Text* target, int32_t newValue, std::string_view endSymbol = "", std::string_view startsymbol = "");

// Turns `me` about z, on top of its rotation, by the angle between `eye` (a direction in me's
// frame of reference) and the direction to `target`, clockwise or not to close it. Nothing for
// an empty `me` or target.
void LookAt2D(GameObject* me, Vec2 eye, Vec2 target);
void LookAt2D(GameObject* me, Vec2 eye, const GameObject* target);

// The first object named `name` in target's tree, target included: depth first, parent before
// children, children in order. nullptr when none (or target is empty).
GameObject* SearchChild(GameObject* target, std::string_view name);

// The component T of the first direct child of target tagged `tag` (nullptr when that child has
// none, no child has the tag, or target is empty).
template <class T>
T* FindComponentInChildWithTag(GameObject* target, std::string_view tag) {
    if (!target) return nullptr;
    for (GameObject* child : target->children())
        if (child->CompareTag(tag)) return child->GetComponent<T>();
    return nullptr;
}

// Exchanges two entries. An index outside the list changes nothing (the game never throws).
template <class T>
void Swap(std::vector<T>& list, int32_t indexA, int32_t indexB) {
    const auto size = static_cast<int64_t>(list.size());
    if (indexA < 0 || indexB < 0 || indexA >= size || indexB >= size) return;
    std::swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
}

}  // namespace rb::game::Extensions
