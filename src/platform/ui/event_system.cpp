/*
 * Turns each frame's touches into handler calls on interface objects. Update matches a touch to a
 * pointer slot by finger id and hands it to Press, Move or Release, which find their targets by
 * raycast and by climbing the parent chain. A slot keeps its targets as handles between frames,
 * and Refresh turns them back into object pointers at the start of Move, Release and ReleaseAll.
 * Only the current system does this work; one that is disabled first lets go of its active slots.
 */
#include "platform/ui/event_system.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/statics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/class_cast.h"
#include "platform/ui/graphic_raycaster.h"

namespace rb {
namespace {

// Enabled event systems in the order they were enabled; the last live one is current.
StaticValue<std::vector<Ref<EventSystem>>> g_systems{{}};

template <class H>
H* HandlerOf(Component* c) {
    return CastByClass<H>(c);
}

template <class H>
bool HasHandler(const GameObject& g) {
    for (auto& c : g.components())
        if (c->isActiveAndEnabled() && HandlerOf<H>(c.get())) return true;
    return false;
}

// The first object from g upwards with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* g) {
    for (; g; g = g->parent())
        if (g->activeInHierarchy() && HasHandler<H>(*g)) return g;
    return nullptr;
}

// Calls every enabled handler of kind H on g.
template <class H, class F>
void Execute(GameObject* g, F&& call) {
    if (!g || !g->activeInHierarchy()) return;
    // By index, re-reading the list: a handler may add components.
    for (std::size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = HandlerOf<H>(c)) call(*h);
    }
}

GameObject* AsObject(Handle h) { return static_cast<GameObject*>(Object::Resolve(h)); }

}  // namespace

EventSystem* EventSystem::current() {
    const auto& list = g_systems.Get();
    // Searched from the back, so the latest enabled system wins and an earlier one takes over
    // again once that one is gone.
    for (std::size_t i = list.size(); i-- > 0;)
        if (EventSystem* s = list[i].Get(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::Awake() {
    // Both buffers are members reused by each raycast, so a lookup allocates only when it outgrows
    // this room.
    hits_.reserve(32);
    canvases_.reserve(32);  // every root canvas the game has, open windows and all
}

void EventSystem::OnEnable() { g_systems->push_back(Ref<EventSystem>(this)); }

void EventSystem::OnDisable() {
    ReleaseAll();
    auto& list = g_systems.Get();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == this) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void EventSystem::RaycastAll(Vec2 point, std::vector<RaycastResult>& results) {
    Canvas::GetActiveCanvases(canvases_);
    // The canvas list runs from bottom to top, so it is read backwards. Each raycaster appends its
    // own hits top-most first, which keeps the joined list in order.
    for (std::size_t i = canvases_.size(); i-- > 0;) {
        auto* r = canvases_[i]->gameObject().GetComponent<GraphicRaycaster>();
        if (r && r->isActiveAndEnabled()) r->Raycast(point, results);
    }
}

RaycastResult EventSystem::RaycastTop(Vec2 point) {
    hits_.clear();
    Canvas::GetActiveCanvases(canvases_);
    // Ends at the first canvas that adds a hit. The result is returned by value because the next
    // call clears hits_.
    for (std::size_t i = canvases_.size(); i-- > 0 && hits_.empty();) {
        auto* r = canvases_[i]->gameObject().GetComponent<GraphicRaycaster>();
        if (r && r->isActiveAndEnabled()) r->Raycast(point, hits_);
    }
    return hits_.empty() ? RaycastResult{} : hits_[0];
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    Vec2 at = Input::mousePosition();
    if (fingerId >= 0) {
        bool found = false;
        for (int i = 0; i < Input::touchCount() && !found; ++i) {
            const Touch t = Input::GetTouch(i);
            if (t.fingerId == fingerId) at = t.position, found = true;
        }
        // A finger that is not among this frame's touches is over nothing; it does not fall back
        // to the mouse position.
        if (!found) return false;
    }
    return RaycastTop(at).gameObject != nullptr;
}

bool EventSystem::IsPointerOverUI() {
    EventSystem* s = current();
    if (!s) return false;
    const int n = Input::touchCount();
    if (n == 0) return s->IsPointerOverGameObject(-1);
    for (int i = 0; i < n; ++i)
        if (s->IsPointerOverGameObject(Input::GetTouch(i).fingerId)) return true;
    return false;
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    for (Pointer& p : pointers_)
        if (p.active && p.ev.pointerId == fingerId) return &p;
    return nullptr;
}

EventSystem::Pointer* EventSystem::Claim(int fingerId) {
    if (Pointer* p = Find(fingerId)) return p;  // a stale press of a reused id: start over
    for (Pointer& p : pointers_)
        if (!p.active) return &p;
    // With every slot taken the new touch gets none, and Update then ignores it until it lifts,
    // because Find has no slot for its id.
    return nullptr;
}

void EventSystem::Refresh(Pointer& p) {
    p.ev.pointerPress = AsObject(p.press);
    p.ev.pointerDrag = AsObject(p.drag);
}

void EventSystem::Press(Pointer& p, const Touch& t) {
    p = Pointer{};
    p.active = true;
    PointerEvent& e = p.ev;
    e.pointerId = t.fingerId;
    e.position = e.pressPosition = t.position;
    e.pressTime = static_cast<float>(Engine::Current().realtime());
    e.eligibleForClick = true;

    const RaycastResult hit = RaycastTop(t.position);
    e.pointerCurrentRaycast = e.pointerPressRaycast = hit;
    if (!hit.gameObject) return;

    GameObject* down = FindHandler<IPointerDownHandler>(hit.gameObject);
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // A down handler wins the press even if it takes no clicks. With such a child inside a
    // clickable parent, Release finds the parent as click handler, sees that it is not the pressed
    // object and sends no click.
    GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit.gameObject);
    p.press = press ? press->GetHandle() : Handle{};
    GameObject* drag = FindHandler<IDragHandler>(hit.gameObject);
    p.drag = drag ? drag->GetHandle() : Handle{};
    // Puts both targets into the event before the drag target is told; OnPointerDown above ran
    // before they were set.
    Refresh(p);
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(Pointer& p, const Touch& t) {
    Refresh(p);
    PointerEvent& e = p.ev;
    e.position = t.position;
    e.delta = t.deltaPosition;
    GameObject* drag = e.pointerDrag;
    if (!drag) return;
    if (!e.dragging) {
        const float thr = dragThreshold_;
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins; (6, 7) gives 85 and waits.
        if (e.useDragThreshold && (e.position - e.pressPosition).SqrLength() < thr * thr) return;
        e.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    // A finger held still sends no OnDrag, and a press held by another object is kept until the
    // finger moves again.
    if (e.delta == Vec2{}) return;
    if (e.pointerPress != drag) {
        // The drag takes the finger over: the pressed button lets go and will not click.
        Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        // The handle must go as well as the pointer, or the next Refresh would bring the press
        // back and Release would send a second OnPointerUp.
        p.press = {};
        e.pointerPress = nullptr;
    }
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, const Touch& t, bool canceled) {
    Refresh(p);
    PointerEvent& e = p.ev;
    e.position = t.position;
    e.delta = t.deltaPosition;
    GameObject* press = e.pointerPress;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });

    // Cast again after OnPointerUp, so the click is judged by what lies under the finger now,
    // including changes the up handlers made.
    e.pointerCurrentRaycast = RaycastTop(t.position);
    GameObject* over = e.pointerCurrentRaycast.gameObject;
    // Climbs from the hit just as Press did, so lifting over a button's label still finds the
    // button.
    GameObject* clickHandler = over ? FindHandler<IPointerClickHandler>(over) : nullptr;
    if (!canceled && press && press == clickHandler && e.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging)
        Execute<IEndDragHandler>(AsObject(p.drag), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    p = Pointer{};
}

void EventSystem::ReleaseAll() {
    for (Pointer& p : pointers_) {
        if (!p.active) continue;
        Refresh(p);
        PointerEvent& e = p.ev;
        // There is no touch to read here, so handlers get the event with the position from its
        // last phase.
        Execute<IPointerUpHandler>(e.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (e.dragging) Execute<IEndDragHandler>(e.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        p = Pointer{};
    }
}

void EventSystem::Update() {
    if (current() != this) return;
    const int n = Input::touchCount();
    for (int i = 0; i < n; ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            if (Pointer* p = Claim(t.fingerId)) Press(*p, t);
            continue;
        }
        Pointer* p = Find(t.fingerId);
        // No slot means the touch began while this system was not handling input, or found every
        // slot taken.
        if (!p) continue;
        if (t.phase == TouchPhase::Ended) Release(*p, t, false);
        else if (t.phase == TouchPhase::Canceled) Release(*p, t, true);
        else Move(*p, t);
    }
}

}  // namespace rb
