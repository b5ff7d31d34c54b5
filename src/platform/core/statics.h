#pragma once
// One place that puts every static flag, event and singleton cache back to its start value.
// Each static registers a reset function once (usually through a StaticValue or StaticEvent);
// Statics::ResetAll() runs them all. A new Engine calls it, so a test or a second launch in
// the same process starts clean.
#include <functional>

namespace rb {

namespace Statics {
void Register(void (*reset)(void*), void* target);
void ResetAll();
}  // namespace Statics

// A static variable with a start value that Statics::ResetAll restores.
//   static inline rb::StaticValue<bool> isActive{false};
template <class T>
class StaticValue {
public:
    explicit StaticValue(T initial) : initial_(initial), value_(initial) {
        Statics::Register([](void* self) {
            auto* s = static_cast<StaticValue*>(self);
            s->value_ = s->initial_;
        }, this);
    }
    StaticValue& operator=(const T& v) { value_ = v; return *this; }
    operator const T&() const { return value_; }  // NOLINT
    T& Get() { return value_; }
    const T& Get() const { return value_; }
    T* operator->() { return &value_; }

private:
    T initial_;
    T value_;
};

}  // namespace rb
