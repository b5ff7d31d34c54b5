/*
 * Checks the form of an advertising key and passes event texts, synchronously and in component
 * order, to the listeners on a named scene object.
 */
#include "platform/services/advertising.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rb {

static_assert(kDesktopAdvertisingSdkKey.size() == kAdvertisingSdkKeyLength);

bool IsWellFormedAdvertisingSdkKey(std::string_view key) {
    if (key.size() != kAdvertisingSdkKeyLength) return false;
    for (char c : key) {
        // Explicit ranges keep the result independent of the locale, unlike std::isalnum.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void SendAdvertisingEvent(std::string_view objectName, std::string_view text) {
    if (objectName.empty() || !Engine::HasCurrent()) return;
    GameObject* target = CurrentScene().Find(objectName);
    if (!target) return;
    // Held by handle: a listener may destroy the object (or add components) while it hears.
    const Handle handle = target->GetHandle();
    // The index and size are checked afresh each pass: if the first of two components appends a
    // third, i reaches 2 and it hears this text too.
    for (std::size_t i = 0;; ++i) {
        auto* object = static_cast<GameObject*>(Object::Resolve(handle));
        if (!object || i >= object->components().size()) break;
        // Components that are not listeners cast to null and are skipped.
        if (auto* listener = dynamic_cast<AdvertisingListener*>(object->components()[i].get()))
            listener->OnAdvertisingEvent(text);
    }
}

}  // namespace rb
