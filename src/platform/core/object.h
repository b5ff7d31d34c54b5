#pragma once
// Object: the base of everything that lives in the scene (game objects and components), and
// Ref<T>, the weak reference to one.
//
// Every Object takes a slot in one process-wide table. A Ref stores (slot, generation); when the
// object is destroyed its slot's generation moves on, so every Ref to it reads as empty from then
// on, and a freed slot goes to the back of a FIFO free list so it is not handed out again soon.
// Nothing ever dereferences a stale pointer through a Ref.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const Handle&) const = default;
    constexpr bool IsEmpty() const { return generation == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }
    // Unique for the run, positive for game objects and components alike; used in tween ids.
    int GetInstanceID() const { return instanceId_; }
    Handle GetHandle() const { return handle_; }

    // Resolves a handle to the live object, or nullptr if it was destroyed. Inline: every Ref
    // read in a frame comes through here.
    static Object* Resolve(Handle h);
    // Number of live objects (for tests and the headless summary).
    static std::size_t LiveCount();

private:
    std::string name_;
    Handle handle_;
    int instanceId_ = 0;
};

// A weak reference. Copyable, comparable, cheap; empty when never set or after the object died.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}  // NOLINT

    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Two refs are equal when they name the same slot and generation. Like the engine the game
    // was made for, an empty ref equals another empty one, and a ref to a destroyed object
    // equals nullptr.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    Handle handle_;
};

namespace detail {
// Clears the object table; only for a fresh engine with no live objects.
void ResetObjectTable();

// The table's slots: the object in each, and the generation a handle must carry to reach it.
// A plain global (constant-initialised, so no start-up order to worry about) that object.cpp
// fills; slot 0 is never used.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
inline std::vector<ObjectSlot> g_objectSlots;
}  // namespace detail

inline Object* Object::Resolve(Handle h) {
    const std::vector<detail::ObjectSlot>& slots = detail::g_objectSlots;
    if (h.generation == 0 || h.index >= slots.size()) return nullptr;
    const detail::ObjectSlot& s = slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace rb
