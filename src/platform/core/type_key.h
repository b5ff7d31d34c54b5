#pragma once
// TypeKeyOf<T>(): one address per class, compared as a pointer. Lookups by class that run every
// frame (a component of a final class, an engine system) use it instead of typeid, whose
// comparisons end in strcmp of the mangled names whenever two classes differ.

namespace rb {

template <class T>
inline constexpr char kTypeKeyTag = 0;

template <class T>
constexpr const void* TypeKeyOf() {
    return &kTypeKeyTag<T>;
}

}  // namespace rb
