// A trigger of one piece on a body of its own that only changed scale (a meteor shrinking as it
// is mined, over a few frames) gets its shape changed in place instead of a new fixture: the
// same numbers BuildFixtures would give the new fixture, without taking the old one out of the
// broad phase and putting a new one in. Solid colliders and bodies shared by several colliders
// are rebuilt as before, as is anything whose piece count or layer changes with it. A polygon's
// hull is rescaled without Box2D's hull search where that gives the same bits (hull_rescale.h).
#include <cassert>
#include <cmath>
#include <cstring>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::ColliderRec;

namespace {

#ifndef NDEBUG
// Debug builds check every rescaled hull against Set's, to the bit.
bool SameBits(const b2PolygonShape& a, const b2PolygonShape& b) {
    const auto n = static_cast<std::size_t>(a.m_count);
    return a.m_count == b.m_count && std::memcmp(a.m_vertices, b.m_vertices, n * sizeof(b2Vec2)) == 0 &&
           std::memcmp(a.m_normals, b.m_normals, n * sizeof(b2Vec2)) == 0 &&
           std::memcmp(&a.m_centroid, &b.m_centroid, sizeof(b2Vec2)) == 0;
}
#endif

}  // namespace

bool PhysicsWorld::Impl::Reshape(ColliderRec& rec) {
    if (rec.rb || !rec.body || !rec.collider->isTrigger()) return false;
    b2Fixture* fixture = rec.body->GetFixtureList();
    if (!fixture || fixture->GetNext()) return false;  // its own body: every fixture is its own
    const Collider2D& c = *rec.collider;
    const GameObject& go = c.gameObject();
    if (physics::ClampLayer(go.layer()) != rec.layer) return false;
    const Vec2 s = physics::ScaleOf(go);
    const b2Vec2 offset(c.offset().x * s.x, c.offset().y * s.y);
    b2Shape* shape = fixture->GetShape();
    switch (c.shape()) {
        case Collider2D::Shape::Circle: {
            const float r = static_cast<const CircleCollider2D&>(c).radius() * std::max(std::fabs(s.x), std::fabs(s.y));
            if (!(r > 0) || !std::isfinite(r) || shape->GetType() != b2Shape::e_circle) return false;
            auto* circle = static_cast<b2CircleShape*>(shape);
            circle->m_p = offset;
            circle->m_radius = r;
            break;
        }
        case Collider2D::Shape::Box: {
            const Vec2 size = static_cast<const BoxCollider2D&>(c).size();
            const float hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
            if (!(hx >= physics::kMinExtent && hy >= physics::kMinExtent) || !std::isfinite(hx * hy) ||
                shape->GetType() != b2Shape::e_polygon)
                return false;
            static_cast<b2PolygonShape*>(shape)->SetAsBox(hx, hy, offset, 0);
            break;
        }
        case Collider2D::Shape::Polygon: {
            const physics::ConvexPieces& pieces = static_cast<const PolygonCollider2D&>(c).pieces();
            if (pieces.size() != 1 || shape->GetType() != b2Shape::e_polygon) return false;
            scratchPoints.clear();
            for (int i = 0; i < pieces.counts[0]; ++i) {
                const Vec2 p = pieces.points[static_cast<std::size_t>(i)];
                scratchPoints.emplace_back(p.x * s.x + offset.x, p.y * s.y + offset.y);
            }
            auto* polygon = static_cast<b2PolygonShape*>(shape);
            const physics::HullStudy& study = static_cast<const PolygonCollider2D&>(c).hullStudy();
            if (physics::RescaledHull(study, s, {offset.x, offset.y}, scratchPoints, *polygon)) {
#ifndef NDEBUG
                b2PolygonShape searched;
                searched.Set(scratchPoints.data(), static_cast<int32>(scratchPoints.size()));
                assert(SameBits(searched, *polygon));
#endif
                break;
            }
            if (!physics::UsablePolygon(scratchPoints)) return false;
            ++hullSearches;
            polygon->Set(scratchPoints.data(), static_cast<int32>(scratchPoints.size()));
            break;
        }
    }
    rec.scale = s;
    rec.syncedVersion = go.transformVersion();
    return true;
}

}  // namespace rb
