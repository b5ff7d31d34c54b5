#include "platform/ui/graphic.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rb {
namespace {
// Names live for the whole run (ids do not depend on the engine), in a deque so that views into
// them stay put while more are added.
struct SpriteNames {
    std::deque<std::string> names{std::string{}};
    std::unordered_map<std::string_view, int32_t> ids;
};
SpriteNames& names() {
    static SpriteNames n;
    return n;
}
}  // namespace

SpriteId SpriteId::Named(std::string_view name) {
    if (name.empty()) return {};
    SpriteNames& n = names();
    auto it = n.ids.find(name);
    if (it != n.ids.end()) return {it->second};
    const auto id = static_cast<int32_t>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string_view(n.names.back()), id);
    return {id};
}

std::string_view SpriteId::name() const {
    SpriteNames& n = names();
    if (value <= 0 || static_cast<std::size_t>(value) >= n.names.size()) return {};
    return n.names[static_cast<std::size_t>(value)];
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    const Color before = color_;
    color_ = c;
    ColorChanged(before);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace rb
