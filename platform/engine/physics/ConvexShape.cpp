/*
 * Builds world-space shapes with their bounding boxes and answers ray and overlap queries on them.
 * Raycast picks a routine by shape kind: slabs for boxes, a quadratic for spheres, and side plus
 * end spheres for capsules. Overlap first compares the bounds and then runs GJK, which sees a
 * shape only through Support, its farthest point in a direction. The constructors make sizes
 * non-negative and the capsule axis unit length, and the queries count on both.
 */
#include "platform/engine/physics/ConvexShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::convex {
namespace {

// Compared with a plain direction component in RaycastBox but with squared lengths elsewhere,
// where it stands for a length of 1e-6.
constexpr float kTiny = 1e-12f;

Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
Vector3 UnitAxis(int i, float sign) { return {i == 0 ? sign : 0.0f, i == 1 ? sign : 0.0f, i == 2 ? sign : 0.0f}; }

Shape WithBounds(Shape s, Vector3 extent) {
  s.boundsMin = s.center - extent;
  s.boundsMax = s.center + extent;
  return s;
}

// The shape's farthest point along d.
Vector3 Support(const Shape& s, Vector3 d) {
  const Vector3 unit = d.Normalized();
  switch (s.kind) {
    case Shape::Kind::Box: {
      // In the box's own frame the sign of each component of d alone picks the farthest corner,
      // which is then rotated back.
      const Vector3 local = Quaternion::Inverse(s.rotation) * d;
      const Vector3 corner{std::copysign(s.halfExtents.x, local.x), std::copysign(s.halfExtents.y, local.y),
                           std::copysign(s.halfExtents.z, local.z)};
      return s.center + s.rotation * corner;
    }
    case Shape::Kind::Sphere:
      return s.center + unit * s.radius;
    case Shape::Kind::Capsule:
      // The end of the segment lying further along d, pushed out by the radius.
      return s.center + s.axis * std::copysign(s.halfSegment, Vector3::Dot(d, s.axis)) + unit * s.radius;
  }
  return s.center;
}

// Entry of a ray into a sphere, for a ray starting outside it.
std::optional<float> EnterSphere(Vector3 center, float radius, Vector3 origin, Vector3 direction) {
  // Solves t² + 2bt + c = 0 for a unit direction and takes the smaller root. From (-5, 0, 0) along
  // +x to a unit sphere at the origin, b = -5, c = 24 and disc = 1, so t = 5 - 1 = 4.
  const Vector3 m = origin - center;
  const float b = Vector3::Dot(m, direction);
  const float c = Vector3::Dot(m, m) - radius * radius;
  const float disc = b * b - c;
  // In turn: the start is inside or on the sphere, the ray leads away from the centre, or its line
  // passes the sphere by. The root below needs disc to be non-negative.
  if (c <= 0.0f || b > 0.0f || disc < 0.0f) return std::nullopt;
  return -b - std::sqrt(disc);
}

// Works in the box's frame, where the box is three pairs of parallel planes. The ray is in the box
// from its latest entry into a pair to its earliest exit from one, and it misses when that entry
// comes after that exit.
std::optional<RayHit> RaycastBox(const Shape& s, Vector3 origin, Vector3 direction) {
  const Quaternion inverse = Quaternion::Inverse(s.rotation);
  const Vector3 o = inverse * (origin - s.center), d = inverse * direction;
  float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    const float oi = Component(o, i), di = Component(d, i), h = Component(s.halfExtents, i);
    inside = inside && std::abs(oi) <= h;
    // A ray parallel to this pair of planes never crosses them: it misses when it starts outside
    // them, and otherwise this axis sets no limit. The division below would blow up here.
    if (std::abs(di) < kTiny) {
      if (std::abs(oi) > h) return std::nullopt;
      continue;
    }
    float t0 = (-h - oi) / di, t1 = (h - oi) / di;
    if (t0 > t1) std::swap(t0, t1);
    // The axis entered last is the face that is hit; on a tie, as at an edge, the lower axis keeps
    // it.
    if (t0 > enter) {
      enter = t0;
      enterAxis = i;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  // A negative entry means that the box lies behind the origin.
  if (inside || enterAxis < 0 || enter < 0.0f) return std::nullopt;
  // The normal faces against the ray: one travelling towards +x enters through the -x face.
  return RayHit{enter, s.rotation * UnitAxis(enterAxis, Component(d, enterAxis) > 0.0f ? -1.0f : 1.0f)};
}

std::optional<RayHit> RaycastCapsule(const Shape& s, Vector3 origin, Vector3 direction) {
  const Vector3 p0 = s.center - s.axis * s.halfSegment;
  const float along = std::clamp(Vector3::Dot(origin - p0, s.axis), 0.0f, 2.0f * s.halfSegment);
  // The closest point of the segment to the origin is within the radius, so the ray starts inside.
  if ((origin - (p0 + s.axis * along)).SqrMagnitude() <= s.radius * s.radius) return std::nullopt;
  std::optional<RayHit> best;
  const auto offer = [&](float t, Vector3 normal) {
    if (t >= 0.0f && (!best || t < best->distance)) best = RayHit{t, normal};
  };
  // The side: distance to the axis line equals the radius, within the segment.
  const Vector3 m = origin - p0;
  // With the parts along the axis removed, the side becomes a circle and the quadratic gives the
  // entry into it. When `a` is near zero the ray runs along the axis and can enter only through an
  // end.
  const Vector3 dPerp = direction - s.axis * Vector3::Dot(direction, s.axis);
  const Vector3 mPerp = m - s.axis * Vector3::Dot(m, s.axis);
  const float a = Vector3::Dot(dPerp, dPerp), b = Vector3::Dot(mPerp, dPerp);
  const float c = Vector3::Dot(mPerp, mPerp) - s.radius * s.radius;
  if (a > kTiny && b * b - a * c >= 0.0f) {
    const float t = (-b - std::sqrt(b * b - a * c)) / a;
    const float at = Vector3::Dot(m + direction * t, s.axis);
    if (at >= 0.0f && at <= 2.0f * s.halfSegment) offer(t, (mPerp + dPerp * t).Normalized());
  }
  // Whole spheres can be tested, not just the outer halves: a hit on the inner half lies within
  // the capsule, so the ray has entered the capsule earlier and the smaller distance wins.
  for (const Vector3 end : {p0, p0 + s.axis * (2.0f * s.halfSegment)}) {
    if (auto t = EnterSphere(end, s.radius, origin, direction)) offer(*t, (origin + direction * *t - end).Normalized());
  }
  return best;
}

// GJK: builds simplices of the Minkowski difference a - b toward the origin; the shapes overlap
// when one encloses it. `points` holds the newest point first.
struct Simplex {
  std::array<Vector3, 4> points{};
  int count = 0;
  void PushFront(Vector3 p) {
    // Shifts from the back so that no point is overwritten before it is copied; a full simplex
    // loses its oldest point.
    for (int i = std::min(count, 3); i > 0; --i) points[static_cast<std::size_t>(i)] = points[static_cast<std::size_t>(i - 1)];
    points[0] = p;
    count = std::min(count + 1, 4);
  }
  void Set(std::initializer_list<Vector3> ps) {
    count = 0;
    for (const Vector3& p : ps) points[static_cast<std::size_t>(count++)] = p;
  }
};

bool SameDirection(Vector3 a, Vector3 b) { return Vector3::Dot(a, b) > 0.0f; }

// If the origin lies on b's side of a, the double cross product gives the direction square to ab
// that points to the origin. Otherwise b is of no use and the search restarts from a alone.
bool Line(Simplex& s, Vector3& d) {
  const Vector3 a = s.points[0], b = s.points[1], ab = b - a, ao = -a;
  if (SameDirection(ab, ao)) {
    d = Vector3::Cross(Vector3::Cross(ab, ao), ab);
  } else {
    s.Set({a});
    d = ao;
  }
  return false;
}

// Checks whether the origin lies beyond edge ac or edge ab and, if so, drops to that edge.
// Otherwise it is above or below the face, and the search goes on along the normal on that side.
bool Triangle(Simplex& s, Vector3& d) {
  const Vector3 a = s.points[0], b = s.points[1], c = s.points[2];
  const Vector3 ab = b - a, ac = c - a, ao = -a, abc = Vector3::Cross(ab, ac);
  if (SameDirection(Vector3::Cross(abc, ac), ao)) {
    if (SameDirection(ac, ao)) {
      s.Set({a, c});
      d = Vector3::Cross(Vector3::Cross(ac, ao), ac);
      return false;
    }
    s.Set({a, b});
    return Line(s, d);
  }
  if (SameDirection(Vector3::Cross(ab, abc), ao)) {
    s.Set({a, b});
    return Line(s, d);
  }
  if (SameDirection(abc, ao)) {
    d = abc;
  } else {
    // Swapping b and c turns the winding so that the face normal points to the origin. Tetrahedron
    // relies on this order for its own normals to point outwards.
    s.Set({a, c, b});
    d = -abc;
  }
  return false;
}

// Tests the three faces that meet at the newest point a. The face b, c, e is the previous
// triangle, and a was sought on the origin's side of it, so it needs no test. If the origin is
// outside none of the three, it is enclosed.
bool Tetrahedron(Simplex& s, Vector3& d) {
  const Vector3 a = s.points[0], b = s.points[1], c = s.points[2], e = s.points[3];
  const Vector3 ab = b - a, ac = c - a, ae = e - a, ao = -a;
  if (SameDirection(Vector3::Cross(ab, ac), ao)) {
    s.Set({a, b, c});
    return Triangle(s, d);
  }
  if (SameDirection(Vector3::Cross(ac, ae), ao)) {
    s.Set({a, c, e});
    return Triangle(s, d);
  }
  if (SameDirection(Vector3::Cross(ae, ab), ao)) {
    s.Set({a, e, b});
    return Triangle(s, d);
  }
  return true;
}

// A single point never arrives here, since Overlap pushes a new point before each call; the
// default case is four points.
bool NextSimplex(Simplex& s, Vector3& d) {
  switch (s.count) {
    case 2:
      return Line(s, d);
    case 3:
      return Triangle(s, d);
    default:
      return Tetrahedron(s, d);
  }
}

}  // namespace

Shape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = Abs(halfExtents);
  // The box's extent along each world axis.
  const Vector3 x = Abs(rotation * Vector3{s.halfExtents.x, 0, 0}), y = Abs(rotation * Vector3{0, s.halfExtents.y, 0}),
                z = Abs(rotation * Vector3{0, 0, s.halfExtents.z});
  return WithBounds(s, x + y + z);
}

Shape Sphere(Vector3 center, float radius) {
  Shape s;
  s.kind = Shape::Kind::Sphere;
  s.center = center;
  s.radius = std::abs(radius);
  return WithBounds(s, {s.radius, s.radius, s.radius});
}

Shape Capsule(Vector3 center, Vector3 axis, float halfSegment, float radius) {
  Shape s;
  s.kind = Shape::Kind::Capsule;
  s.center = center;
  s.axis = axis.Normalized();
  s.halfSegment = std::max(halfSegment, 0.0f);
  s.radius = std::abs(radius);
  return WithBounds(s, Abs(s.axis * s.halfSegment) + Vector3{s.radius, s.radius, s.radius});
}

std::optional<RayHit> Raycast(const Shape& shape, Vector3 origin, Vector3 direction, float maxDistance) {
  std::optional<RayHit> hit;
  switch (shape.kind) {
    case Shape::Kind::Box:
      hit = RaycastBox(shape, origin, direction);
      break;
    case Shape::Kind::Sphere:
      if (auto t = EnterSphere(shape.center, shape.radius, origin, direction))
        hit = RayHit{*t, (origin + direction * *t - shape.center).Normalized()};
      break;
    case Shape::Kind::Capsule:
      hit = RaycastCapsule(shape, origin, direction);
      break;
  }
  // A hit at exactly maxDistance still counts.
  if (hit && hit->distance > maxDistance) return std::nullopt;
  return hit;
}

bool Overlap(const Shape& a, const Shape& b) {
  const auto apart = [](float minA, float maxA, float minB, float maxB) { return maxA < minB || maxB < minA; };
  // Bounds that merely touch go on to the exact test.
  if (apart(a.boundsMin.x, a.boundsMax.x, b.boundsMin.x, b.boundsMax.x) ||
      apart(a.boundsMin.y, a.boundsMax.y, b.boundsMin.y, b.boundsMax.y) ||
      apart(a.boundsMin.z, a.boundsMax.z, b.boundsMin.z, b.boundsMax.z))
    return false;
  // The farthest point of a - b along d is a's farthest along d less b's farthest along -d.
  const auto support = [&](Vector3 d) { return Support(a, d) - Support(b, -d); };
  Vector3 d = b.center - a.center;
  // Shapes with the same centre give no direction to start from, so an arbitrary axis is used.
  if (d.SqrMagnitude() < kTiny) d = {1, 0, 0};
  Simplex simplex;
  simplex.PushFront(support(d));
  d = -simplex.points[0];
  // Convex pairs settle in a handful of steps; the cap stops float ties from cycling.
  for (int step = 0; step < 32; ++step) {
    if (d.SqrMagnitude() < kTiny) return true;  // the origin lies on the simplex
    const Vector3 p = support(d);
    // The farthest point along d does not get past the origin, so d separates the shapes.
    if (Vector3::Dot(p, d) <= 0.0f) return false;
    simplex.PushFront(p);
    if (NextSimplex(simplex, d)) return true;
  }
  // A pair still undecided after the last step counts as apart.
  return false;
}

}  // namespace engine::convex
