#pragma once
// CastByClass<T>(component): the component as a T, or nullptr, like dynamic_cast. A dynamic_cast
// walks the class's type information each time, and the interface asks it of many components
// per press and per fade-group change (handler interfaces, selectables). Where T sits inside an
// object depends only on the object's class, so the answer is found once per class (typeid) and
// kept; classes beyond the table's room are cast every time, as before.
#include <cstddef>
#include <typeinfo>

#include "platform/core/component.h"

namespace rb {

template <class T>
T* CastByClass(Component* c) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    static constexpr std::size_t kRoom = 64;
    static Known known[kRoom];
    static std::size_t count = 0;
    const std::type_info* type = &typeid(*c);
    for (std::size_t i = 0; i < count; ++i)
        if (known[i].type == type)
            return known[i].is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + known[i].offset) : nullptr;
    T* t = dynamic_cast<T*>(c);
    if (count < kRoom)
        known[count++] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
    return t;
}

}  // namespace rb
