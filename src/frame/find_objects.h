#pragma once
// Extensions::FindObjectsOfTypeAll<T>(): every component of class T in the scene, inactive
// objects included, roots in order and each root's children depth-first. Other helpers of the
// game add to the Extensions namespace in their own headers.
//
// It walks the whole scene and returns a new list: for start-up and lookups, not for frames.
#include <vector>

#include "platform/core/engine.h"

namespace rb::game::Extensions {

template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    return CurrentScene().FindObjectsOfTypeAll<T>();
}

}  // namespace rb::game::Extensions
