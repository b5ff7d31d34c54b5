// Trigger pairs: found after each step by our own pass over the broad phase, merged with the
// last step's pairs into beginnings and ends, and delivered to the components of both objects.
#include <algorithm>
#include <array>
#include <bit>

#include "platform/physics/overlap_verdict.h"
#include "platform/physics/world_impl.h"

namespace rb {

using physics::ColliderOf;
using physics::LayerOf;
using physics::TriggerEvent;
using physics::TriggerPair;
using physics::Verdict;

namespace {

// A plain answer for a circle and a polygon where there is one (overlap_verdict.h).
physics::Verdict QuickVerdict(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    if (a->GetType() == b2Shape::e_polygon && b->GetType() == b2Shape::e_circle) return QuickVerdict(b, xb, a, xa);
    if (a->GetType() != b2Shape::e_circle || b->GetType() != b2Shape::e_polygon) return physics::Verdict::Close;
    const auto* circle = static_cast<const b2CircleShape*>(a);
    const auto* polygon = static_cast<const b2PolygonShape*>(b);
    const b2Vec2 centre = b2MulT(xb, b2Mul(xa, circle->m_p));
    return physics::CircleAgainstPolygon(centre, circle->m_radius + polygon->m_radius, polygon->m_vertices,
                                         polygon->m_normals, polygon->m_count);
}

}  // namespace

bool physics::TriggerQuery::ReportFixture(b2Fixture* other) {
    Test(other, fixture->GetBody()->GetTransform(), other->GetBody()->GetTransform());
    return true;
}

void physics::TriggerQuery::Test(b2Fixture* other, const b2Transform& ownXf, const b2Transform& otherXf) {
    Collider2D* oc = ColliderOf(other);
    if (oc == self) return;
    // Colliders of one body or one object never touch each other.
    if (other->GetBody() == fixture->GetBody() || oc->owner() == self->owner()) return;
    // Between two triggers, the one with the smaller id reports the pair.
    if (other->IsSensor() && oc->GetInstanceID() < self->GetInstanceID()) return;
    if ((layerMask >> LayerOf(other) & 1u) == 0) return;
    const Verdict verdict = QuickVerdict(fixture->GetShape(), ownXf, other->GetShape(), otherXf);
    if (verdict == Verdict::Apart) return;
    if (verdict == Verdict::Close && !b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0, ownXf, otherXf))
        return;
    impl->found.push_back({PairKey(*self, *oc), self, oc, 0});
}

// A trigger reports solid colliders and triggers with a larger id than its own, on the layers its
// own touches (TriggerQuery::Test): one with none of those in the world has nothing to find, and
// is left out of the pass. Meteors, whose beams' end caps were made before them and which touch
// no other meteor, are such triggers. Worked out again only when the table changes.
void PhysicsWorld::Impl::FindSeekers() {
    seekersVersion = tableVersion;
    seekers.clear();
    uint32_t solidLayers = 0, triggerLayers = 0;
    std::array<int, kPhysicsLayerCount> largestTrigger;
    for (const physics::ColliderRec& rec : colliders) {
        if (!rec.body) continue;
        const uint32_t bit = 1u << rec.layer;
        if (!rec.collider->isTrigger()) {
            solidLayers |= bit;
            continue;
        }
        const int id = rec.collider->GetInstanceID();
        int& largest = largestTrigger[static_cast<std::size_t>(rec.layer)];
        if (!(triggerLayers & bit) || id > largest) largest = id;
        triggerLayers |= bit;
    }
    for (Collider2D* t : triggers) {
        const physics::ColliderRec& rec = Rec(*t);
        if (!rec.body || !rec.body->IsEnabled()) continue;
        const uint32_t touches = matrix[static_cast<std::size_t>(rec.layer)];
        if ((touches & solidLayers) == 0) {
            bool any = false;
            for (uint32_t m = touches & triggerLayers; m && !any; m &= m - 1)
                any = largestTrigger[static_cast<std::size_t>(std::countr_zero(m))] > t->GetInstanceID();
            if (!any) continue;
        }
        seekers.push_back(t);
    }
}

void PhysicsWorld::UpdateTriggers() {
    Impl& I = *impl_;
    I.found.clear();
    if (I.seekersVersion != I.tableVersion) I.FindSeekers();
    const bool small = I.Small();
    if (!small) I.FlushPoses();
    for (Collider2D* t : I.seekers) {
        const physics::ColliderRec& rec = I.Rec(*t);
        const uint32_t touches = I.matrix[static_cast<std::size_t>(rec.layer)];
        I.query.self = t;
        I.query.layerMask = touches;
        if (!small) {
            for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
                if (ColliderOf(f) != t) continue;
                I.query.fixture = f;
                I.world.QueryAABB(&I.query, f->GetAABB(0));
            }
            continue;
        }
        // A small world: every collider a broad-phase query could report, at its pose.
        const b2Transform& ownXf = Impl::PoseOf(rec);
        for (const physics::ColliderRec& o : I.colliders) {
            if ((touches >> o.layer & 1u) == 0 || o.collider == t || !physics::InPlay(o)) continue;
            const b2Transform& otherXf = Impl::PoseOf(o);
            if (!physics::MayTouch(ownXf.p, rec.reach, otherXf.p, o.reach)) continue;
            for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
                if (ColliderOf(f) != t) continue;
                I.query.fixture = f;
                for (b2Fixture* g = o.body->GetFixtureList(); g; g = g->GetNext())
                    if (ColliderOf(g) == o.collider) I.query.Test(g, ownXf, otherXf);
            }
        }
    }
    // A pair of multi-piece colliders can be found more than once.
    std::sort(I.found.begin(), I.found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
    I.found.erase(std::unique(I.found.begin(), I.found.end(),
                              [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                  I.found.end());

    // Merge with the current pairs: kept pairs stay as they are, new ones begin, missing ones end.
    I.merged.clear();
    I.events.clear();
    std::size_t i = 0, j = 0;
    while (i < I.pairs.size() || j < I.found.size()) {
        if (j == I.found.size() || (i < I.pairs.size() && I.pairs[i].key < I.found[j].key)) {
            const TriggerPair& gone = I.pairs[i++];
            if (gone.heard) I.events.push_back({gone.key, gone.a, gone.b, false, gone.heard});
        } else if (i == I.pairs.size() || I.found[j].key < I.pairs[i].key) {
            const TriggerPair& fresh = I.found[j++];
            I.merged.push_back(fresh);
            I.events.push_back({fresh.key, fresh.a, fresh.b, true, 0});
        } else {
            I.merged.push_back(I.pairs[i++]);
            ++j;
        }
    }
    I.pairs.swap(I.merged);
}

void PhysicsWorld::DispatchTriggerEvents() {
    Impl& I = *impl_;
    // Handlers may switch colliders off (which ends their pairs at once, see EndPairsOf), but they
    // cannot add events: the list only grows in UpdateTriggers.
    for (std::size_t e = 0; e < I.events.size(); ++e) {
        const TriggerEvent ev = I.events[e];
        if (ev.enter) {
            // Each side is marked before it hears the enter, so that a handler ending the pair
            // sends the exit to exactly the sides that heard the enter.
            auto* pair = const_cast<TriggerPair*>(I.FindPair(ev.key));
            if (!pair || pair->heard) continue;  // ended by a handler before it began
            pair->heard = 1;
            if (!DeliverTo(ev.a->gameObject(), *ev.b, true, ev.key, true)) continue;
            pair = const_cast<TriggerPair*>(I.FindPair(ev.key));
            if (!pair) continue;
            pair->heard = 3;
            DeliverTo(ev.b->gameObject(), *ev.a, true, ev.key, true);
        } else {
            DeliverExit(ev.a, ev.b, ev.heard);
        }
    }
    I.events.clear();
}

bool PhysicsWorld::DeliverTo(GameObject& go, Collider2D& other, bool enter, uint64_t key, bool watchPair) {
    Impl& I = *impl_;
    uint64_t removals = I.pairRemovals;
    // By index: a handler may add components (they hear the next call too).
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        if (go.destroyPending()) return true;
        Component* c = go.components()[i].get();
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
        if (watchPair && I.pairRemovals != removals) {
            // A handler ended this very pair (and its exit has gone out): stop the enter here.
            if (!I.FindPair(key)) return false;
            removals = I.pairRemovals;
        }
    }
    return true;
}

void PhysicsWorld::EndPairsOf(Collider2D& c, bool notify) {
    Impl& I = *impl_;
    // One pair at a time, starting over each time: exit handlers may end other pairs meanwhile.
    for (;;) {
        auto it = std::find_if(I.pairs.begin(), I.pairs.end(),
                               [&](const TriggerPair& p) { return p.a == &c || p.b == &c; });
        if (it == I.pairs.end()) return;
        const TriggerPair pair = *it;
        I.pairs.erase(it);
        ++I.pairRemovals;
        if (notify) DeliverExit(pair.a, pair.b, pair.heard);
    }
}

void PhysicsWorld::DeliverExit(Collider2D* a, Collider2D* b, uint8_t heard) {
    if (heard & 1) DeliverTo(a->gameObject(), *b, false, 0, false);
    if (heard & 2) DeliverTo(b->gameObject(), *a, false, 0, false);
}

}  // namespace rb
