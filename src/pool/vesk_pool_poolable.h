#pragma once
// VeskPoolPoolable: a component a template may carry so that others can react to its copy being
// taken out of or handed back to a pool.
//
// The pool itself never raises OnSpawn or OnDespawn; whoever spawns or despawns the copy decides
// whether to. The pool only finds this component for a copy on request
// (VeskPoolGameObject::Clone::GetOrCachePoolable).
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace VeskPoolObject {

class VeskPoolPoolable : public rb::Component {
public:
    rb::Event<> OnSpawn;
    rb::Event<> OnDespawn;
};

}  // namespace VeskPoolObject
