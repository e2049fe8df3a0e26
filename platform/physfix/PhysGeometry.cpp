/*
 * Places colliders in the world, then derives bounds, pair contacts and ray hits from the placed
 * shapes. Place comes first, because the other routines read only the axes, half extents, segment
 * ends and radius it fills in. A sphere is a capsule whose segment has no length, so one rounded
 * path serves both kinds. Collide and CastRay choose a routine by shape; box against sphere or
 * capsule is solved in the box's own space, where faces are plain coordinate limits, and the
 * result is turned back to world space.
 */
#include "platform/physfix/PhysGeometry.h"

namespace physfix {
namespace {

constexpr PhysFixed kZero = PhysFixed::kZero;
constexpr PhysFixed kOne = PhysFixed::kOne;
constexpr PhysFixed kTwo = PhysFixed::FromInt(2);
// Directions shorter than this are treated as parallel / degenerate (about 2^-20).
constexpr PhysFixed kTiny = PhysFixed::FromRaw(std::int64_t{1} << 12);

PhysFixed Clamp01(PhysFixed t) noexcept { return PhysFixed::Clamp(t, kZero, kOne); }

PhysFixed Component(const PhysVector3& v, int axis) noexcept { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

void SetComponent(PhysVector3& v, int axis, PhysFixed value) noexcept { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }

// Dot products with the three axes undo the box's rotation, which holds only while the axes are
// orthonormal. ToWorld is the inverse, up to truncation.
PhysVector3 ToLocal(const PhysWorldShape& box, const PhysVector3& point) noexcept {
  const PhysVector3 d = point - box.center;
  return {PhysVector3::Dot(box.axes[0], d), PhysVector3::Dot(box.axes[1], d), PhysVector3::Dot(box.axes[2], d)};
}

PhysVector3 DirectionToWorld(const PhysWorldShape& box, const PhysVector3& local) noexcept {
  return box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}

PhysVector3 ToWorld(const PhysWorldShape& box, const PhysVector3& local) noexcept { return box.center + DirectionToWorld(box, local); }

// A point already inside comes back bit for bit the same; BallInBoxSpace relies on that equality
// to recognise a centre inside the box.
PhysVector3 ClampToBox(const PhysVector3& local, const PhysVector3& half) noexcept {
  return {PhysFixed::Clamp(local.x, -half.x, half.x), PhysFixed::Clamp(local.y, -half.y, half.y),
          PhysFixed::Clamp(local.z, -half.z, half.z)};
}

PhysVector3 ClosestOnSegment(const PhysVector3& a, const PhysVector3& b, const PhysVector3& point) noexcept {
  const PhysVector3 ab = b - a;
  const PhysFixed lengthSquared = ab.SqrMagnitude();
  // kTiny is held against a squared length here, so a segment up to about 2^-10 (0.001) long
  // counts as the point a. This also keeps a zero length out of the division below.
  if (lengthSquared <= kTiny) {
    return a;
  }
  return a + ab * Clamp01(PhysVector3::Dot(point - a, ab) / lengthSquared);
}

// Closest points of segments p1q1 and p2q2 (either may be a point).
std::array<PhysVector3, 2> ClosestOnSegments(const PhysVector3& p1, const PhysVector3& q1, const PhysVector3& p2,
                                             const PhysVector3& q2) noexcept {
  // Minimises the distance between p1 + d1 * s and p2 + d2 * t with s and t held to [0, 1]. With
  // p1 = (0,0,0), q1 = (4,0,0), p2 = (6,1,0), q2 = (6,5,0): a = e = 16, b = 0, c = -24, f = -4, so
  // s = 384 / 256 is clamped to 1, t = -0.25 is clamped to 0, and s is solved again as 24 / 16,
  // clamped to 1. The points are (4,0,0) and (6,1,0).
  const PhysVector3 d1 = q1 - p1;
  const PhysVector3 d2 = q2 - p2;
  const PhysVector3 r = p1 - p2;
  const PhysFixed a = d1.SqrMagnitude();
  const PhysFixed e = d2.SqrMagnitude();
  const PhysFixed f = PhysVector3::Dot(d2, r);
  PhysFixed s = kZero;
  PhysFixed t = kZero;
  if (a <= kTiny && e <= kTiny) {
    return {p1, p2};
  }
  if (a <= kTiny) {
    t = Clamp01(f / e);
  } else {
    const PhysFixed c = PhysVector3::Dot(d1, r);
    if (e <= kTiny) {
      s = Clamp01(-c / a);
    } else {
      const PhysFixed b = PhysVector3::Dot(d1, d2);
      const PhysFixed denominator = a * e - b * b;
      // Parallel segments make the denominator zero and have no single closest pair, so s starts
      // at p1 and t follows from it.
      s = denominator > kZero ? Clamp01((b * f - c * e) / denominator) : kZero;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment, so s must be solved again for that fixed
      // end; the earlier s belonged to the unclamped t.
      if (t < kZero) {
        t = kZero;
        s = Clamp01(-c / a);
      } else if (t > kOne) {
        t = kOne;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return {p1 + d1 * s, p2 + d2 * t};
}

// Unit direction of d, or up when d is (nearly) zero so coincident centres still get a normal.
PhysVector3 DirectionOr(const PhysVector3& d, PhysFixed length) noexcept {
  return length.raw > 0 ? d / length : PhysVector3::kUp;
}

// Reduces the pair to two points with radii. Two balls of radius 1 whose centres are 1.5 apart
// give separation -0.5 and a point 1 - 0.25 = 0.75 from A's centre, midway between the overlapping
// surfaces.
PhysContactGeometry RoundedPair(const PhysWorldShape& a, const PhysWorldShape& b) noexcept {
  const auto [onA, onB] = ClosestOnSegments(a.segmentA, a.segmentB, b.segmentA, b.segmentB);
  const PhysVector3 d = onB - onA;
  const PhysFixed distance = d.Magnitude();
  const PhysVector3 normal = DirectionOr(d, distance);
  const PhysFixed separation = distance - a.radius - b.radius;
  return {normal, separation, onA + normal * (a.radius + separation / 2)};
}

// A sphere of `radius` at `local` (box space) against the box: normal from box to sphere.
PhysContactGeometry BallInBoxSpace(const PhysWorldShape& box, const PhysVector3& local, PhysFixed radius) noexcept {
  const PhysVector3 clamped = ClampToBox(local, box.halfExtents);
  PhysVector3 surface = clamped;
  PhysVector3 normal;
  PhysFixed separation;
  // Equality also covers a centre exactly on a face, where local - clamped would be zero and give
  // no direction.
  if (clamped == local) {
    // Centre inside: leave through the nearest face.
    int axis = 0;
    PhysFixed depth = PhysFixed::kMax;
    for (int i = 0; i < 3; ++i) {
      const PhysFixed inside = Component(box.halfExtents, i) - PhysFixed::Abs(Component(local, i));
      // The strict comparison keeps the lowest axis when faces are equally near, so a centred ball
      // always leaves along +x of a cube.
      if (inside < depth) {
        depth = inside;
        axis = i;
      }
    }
    const PhysFixed side = Component(local, axis) < kZero ? -kOne : kOne;
    SetComponent(normal, axis, side);
    SetComponent(surface, axis, Component(box.halfExtents, axis) * side);
    // The ball must travel the depth to the face plus its own radius. With half extents 1, local
    // (0.9, 0, 0) and radius 0.5: depth 0.1, separation -0.6, and the contact point lies at x = 1
    // - 0.3 = 0.7.
    separation = -depth - radius;
  } else {
    const PhysVector3 d = local - clamped;
    const PhysFixed distance = d.Magnitude();
    normal = DirectionOr(d, distance);
    separation = distance - radius;
  }
  const PhysVector3 worldNormal = DirectionToWorld(box, normal);
  return {worldNormal, separation, ToWorld(box, surface) + worldNormal * (separation / 2)};
}

PhysContactGeometry BoxAndRounded(const PhysWorldShape& box, const PhysWorldShape& round) noexcept {
  const PhysVector3 a = ToLocal(box, round.segmentA);
  const PhysVector3 b = ToLocal(box, round.segmentB);
  PhysContactGeometry best = BallInBoxSpace(box, a, round.radius);
  // Place gives a sphere two identical ends and ToLocal maps them identically, so exact comparison
  // is enough to stop here.
  if (a == b) {
    return best;
  }
  // The segment's point nearest the box by alternating projections, beside both ends: the deepest
  // of the three stands for the capsule.
  PhysVector3 s = (a + b) / kTwo;
  // Each pass clamps s into the box and projects the result back onto the segment, so the distance
  // shrinks step by step. The fixed count bounds the work; the result is an approximation.
  for (int i = 0; i < 4; ++i) {
    s = ClosestOnSegment(a, b, ClampToBox(s, box.halfExtents));
  }
  for (const PhysVector3& candidate : {b, s}) {
    const PhysContactGeometry contact = BallInBoxSpace(box, candidate, round.radius);
    // Only a strictly deeper candidate replaces the current one, so on a tie end A stands before
    // end B and the ends before s.
    if (contact.separation < best.separation) {
      best = contact;
    }
  }
  return best;
}

// Half the length of the box's shadow on the axis. The axis must be of unit length for the result
// to be a distance.
PhysFixed ProjectedRadius(const PhysWorldShape& box, const PhysVector3& axis) noexcept {
  return box.halfExtents.x * PhysFixed::Abs(PhysVector3::Dot(box.axes[0], axis)) +
         box.halfExtents.y * PhysFixed::Abs(PhysVector3::Dot(box.axes[1], axis)) +
         box.halfExtents.z * PhysFixed::Abs(PhysVector3::Dot(box.axes[2], axis));
}

// Separating axes: the 3 + 3 face normals and the 9 edge crossings; the axis of largest gap (least
// overlap) wins, faces before edges on a tie.
PhysContactGeometry BoxPair(const PhysWorldShape& a, const PhysWorldShape& b) noexcept {
  const PhysVector3 d = b.center - a.center;
  PhysFixed bestGap = PhysFixed::kMin;
  PhysVector3 bestAxis = PhysVector3::kUp;
  // The gap between the two shadows is positive when the axis separates the boxes and negative by
  // the overlap otherwise. The winning axis is turned to point from a to b, as the contact normal
  // requires.
  const auto test = [&](const PhysVector3& axis, PhysFixed margin) {
    const PhysFixed along = PhysVector3::Dot(d, axis);
    const PhysFixed gap = PhysFixed::Abs(along) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
    if (gap > bestGap + margin) {
      bestGap = gap;
      bestAxis = along < kZero ? -axis : axis;
    }
  };
  for (const PhysVector3& axis : a.axes) test(axis, kZero);
  for (const PhysVector3& axis : b.axes) test(axis, kZero);
  // An edge axis must beat the best gap so far by more than 0.001. Against a face gap of -0.2, an
  // edge gap of -0.1995 loses and -0.198 wins, which keeps the normal from switching to an edge
  // over tiny differences.
  const PhysFixed edgeBias = PhysFixed::FromRatio(1, 1000);
  for (const PhysVector3& edgeA : a.axes) {
    for (const PhysVector3& edgeB : b.axes) {
      const PhysVector3 cross = PhysVector3::Cross(edgeA, edgeB);
      const PhysFixed length = cross.Magnitude();
      // Nearly parallel edges give a cross product too short to normalise with useful precision,
      // and their directions are already covered by the face axes.
      if (length > PhysFixed::FromRatio(1, 1000)) {
        test(cross / length, edgeBias);
      }
    }
  }
  // B's corner (or edge / face middle) deepest toward A.
  PhysVector3 support = b.center;
  for (int i = 0; i < 3; ++i) {
    // Sign is 0 when an axis is exactly perpendicular to the normal, leaving support in the middle
    // along it. For upright boxes of half extent 1 with B 1.8 above A, support is B's bottom
    // centre at 0.8, the gap is -0.2 and the point ends at 0.9.
    const int side = PhysFixed::Sign(PhysVector3::Dot(b.axes[static_cast<std::size_t>(i)], bestAxis));
    support -= b.axes[static_cast<std::size_t>(i)] * (Component(b.halfExtents, i) * side);
  }
  return {bestAxis, bestGap, support - bestAxis * (bestGap / 2)};
}

std::optional<PhysFixed> RaySphere(const PhysVector3& origin, const PhysVector3& direction, const PhysVector3& center,
                                   PhysFixed radius) noexcept {
  const PhysVector3 m = origin - center;
  // With a unit direction the crossing solves t^2 + 2bt + c = 0, so there is no leading factor to
  // divide by. From 5 away toward radius 1: b = -5, c = 24, discriminant 1, t = 5 - 1 = 4.
  const PhysFixed b = PhysVector3::Dot(m, direction);
  const PhysFixed c = m.SqrMagnitude() - radius * radius;
  if (c <= kZero || b > kZero) {
    return std::nullopt;  // starts inside, or points away
  }
  const PhysFixed discriminant = b * b - c;
  if (discriminant < kZero) {
    return std::nullopt;
  }
  return -b - PhysFixed::Sqrt(discriminant);
}

// Cuts the ray against the three pairs of faces: it is inside the box from the latest entry to the
// earliest exit. The distance needs no conversion back, since rotation keeps lengths.
std::optional<PhysRayShapeHit> RayBox(const PhysWorldShape& box, const PhysVector3& origin, const PhysVector3& direction) noexcept {
  const PhysVector3 o = ToLocal(box, origin);
  const PhysVector3 d{PhysVector3::Dot(box.axes[0], direction), PhysVector3::Dot(box.axes[1], direction),
                      PhysVector3::Dot(box.axes[2], direction)};
  PhysFixed enter = PhysFixed::kMin;
  PhysFixed exit = PhysFixed::kMax;
  PhysVector3 normal;
  for (int i = 0; i < 3; ++i) {
    const PhysFixed h = Component(box.halfExtents, i);
    const PhysFixed oi = Component(o, i);
    const PhysFixed di = Component(d, i);
    // A ray parallel to these faces never crosses them: it misses when outside them, and otherwise
    // they set no limit. Skipping them also avoids dividing by almost nothing.
    if (PhysFixed::Abs(di) <= kTiny) {
      if (PhysFixed::Abs(oi) > h) {
        return std::nullopt;
      }
      continue;
    }
    // For h = 1, oi = -3, di = 1 this gives near 2 and far 4 through the negative face. With oi =
    // 3, di = -1 it gives 4 and 2, so they are swapped and the entry is the positive face.
    PhysFixed near = (-h - oi) / di;
    PhysFixed far = (h - oi) / di;
    PhysFixed side = -kOne;
    if (near > far) {
      std::swap(near, far);
      side = kOne;
    }
    if (near > enter) {
      enter = near;
      normal = PhysVector3{};
      SetComponent(normal, i, side);
    }
    exit = PhysFixed::Min(exit, far);
  }
  // An entry at exactly 0, a start on the face looking inward, still counts as a hit.
  if (enter > exit || enter < kZero) {
    return std::nullopt;  // misses, or starts inside
  }
  return PhysRayShapeHit{enter, DirectionToWorld(box, normal)};
}

std::optional<PhysRayShapeHit> RayRounded(const PhysWorldShape& shape, const PhysVector3& origin, const PhysVector3& direction) noexcept {
  const PhysVector3 nearest = ClosestOnSegment(shape.segmentA, shape.segmentB, origin);
  // Tested against the whole capsule first, because a start inside the side part can be outside
  // both end balls and would otherwise hit one from within.
  if ((origin - nearest).SqrMagnitude() <= shape.radius * shape.radius) {
    return std::nullopt;  // starts inside
  }
  std::optional<PhysFixed> best;
  const auto consider = [&](std::optional<PhysFixed> t) {
    // Parts of the end balls buried in the capsule need no filter: a ray from outside crosses the
    // outer surface earlier, and the smallest t wins.
    if (t && (!best || *t < *best)) best = t;
  };
  consider(RaySphere(origin, direction, shape.segmentA, shape.radius));
  if (shape.segmentA != shape.segmentB) {
    consider(RaySphere(origin, direction, shape.segmentB, shape.radius));
    // The side: distance to the axis equals the radius, between the two ends.
    const PhysVector3 axisVector = shape.segmentB - shape.segmentA;
    const PhysFixed height = axisVector.Magnitude();
    const PhysVector3 axis = axisVector / height;
    const PhysVector3 m = origin - shape.segmentA;
    const PhysVector3 dPerp = direction - axis * PhysVector3::Dot(direction, axis);
    const PhysVector3 mPerp = m - axis * PhysVector3::Dot(m, axis);
    const PhysFixed a = dPerp.SqrMagnitude();
    // Removing the components along the axis leaves a ray against a circle. When almost nothing of
    // the direction remains, the ray runs along the axis and only the end balls can be hit.
    if (a > kTiny) {
      const PhysFixed b = PhysVector3::Dot(mPerp, dPerp);
      const PhysFixed c = mPerp.SqrMagnitude() - shape.radius * shape.radius;
      const PhysFixed discriminant = b * b - a * c;
      if (discriminant >= kZero) {
        const PhysFixed t = (-b - PhysFixed::Sqrt(discriminant)) / a;
        const PhysFixed along = PhysVector3::Dot(m + direction * t, axis);
        // The formula describes an endless cylinder, so crossings behind the origin or beyond
        // either end are dropped.
        if (t >= kZero && along >= kZero && along <= height) consider(t);
      }
    }
  }
  if (!best) {
    return std::nullopt;
  }
  const PhysVector3 hit = origin + direction * *best;
  const PhysVector3 out = hit - ClosestOnSegment(shape.segmentA, shape.segmentB, hit);
  return PhysRayShapeHit{*best, out.Normalized()};
}

}  // namespace

// Fills only the fields its shape uses; the others keep their defaults.
PhysWorldShape PhysWorldShape::Place(const PhysColliderState& collider, const PhysBodyState& body) noexcept {
  PhysWorldShape placed;
  placed.shape = collider.shape;
  placed.center = body.position + body.rotation * collider.center;
  switch (collider.shape) {
    case PhysShape::Box:
      placed.axes = {body.rotation * PhysVector3::kRight, body.rotation * PhysVector3::kUp, body.rotation * PhysVector3::kForward};
      // A box's size holds full edge lengths.
      placed.halfExtents = collider.size / kTwo;
      break;
    case PhysShape::Capsule: {
      placed.radius = collider.size.x;
      // size.y is half the total height including the caps. Radius 0.5 with size.y 1 gives a half
      // segment of 0.5 and a total height of 2; a size.y at or below the radius collapses the
      // capsule to a sphere.
      const PhysFixed half = PhysFixed::Max(collider.size.y - placed.radius, kZero);
      const PhysVector3 up = body.rotation * PhysVector3::kUp;
      placed.segmentA = placed.center - up * half;
      placed.segmentB = placed.center + up * half;
      break;
    }
    case PhysShape::Sphere:
      placed.radius = collider.size.x;
      placed.segmentA = placed.center;
      placed.segmentB = placed.center;
      break;
  }
  return placed;
}

PhysBounds PhysBounds::Grown(PhysFixed margin) const noexcept {
  const PhysVector3 m{margin, margin, margin};
  return {min - m, max + m};
}

// Bounds that merely touch count as overlapping.
bool PhysBounds::Overlaps(const PhysBounds& other) const noexcept {
  return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
         min.z <= other.max.z && other.min.z <= max.z;
}

PhysBounds BoundsOf(const PhysWorldShape& shape) noexcept {
  if (shape.shape == PhysShape::Box) {
    PhysVector3 extent;
    for (int j = 0; j < 3; ++j) {
      PhysFixed sum;
      for (int i = 0; i < 3; ++i) {
        // Each box axis adds its absolute share of this world direction. A cube of half extent 1
        // turned 45 degrees about Y reaches about 0.707 + 0.707 = 1.414 along X and Z.
        sum += PhysFixed::Abs(Component(shape.axes[static_cast<std::size_t>(i)], j)) * Component(shape.halfExtents, i);
      }
      SetComponent(extent, j, sum);
    }
    return {shape.center - extent, shape.center + extent};
  }
  const PhysVector3 r{shape.radius, shape.radius, shape.radius};
  const PhysVector3 low{PhysFixed::Min(shape.segmentA.x, shape.segmentB.x), PhysFixed::Min(shape.segmentA.y, shape.segmentB.y),
                        PhysFixed::Min(shape.segmentA.z, shape.segmentB.z)};
  const PhysVector3 high{PhysFixed::Max(shape.segmentA.x, shape.segmentB.x), PhysFixed::Max(shape.segmentA.y, shape.segmentB.y),
                         PhysFixed::Max(shape.segmentA.z, shape.segmentB.z)};
  return {low - r, high + r};
}

PhysContactGeometry Collide(const PhysWorldShape& a, const PhysWorldShape& b) noexcept {
  const bool boxA = a.shape == PhysShape::Box;
  const bool boxB = b.shape == PhysShape::Box;
  if (boxA && boxB) {
    return BoxPair(a, b);
  }
  if (boxA) {
    return BoxAndRounded(a, b);
  }
  if (boxB) {
    PhysContactGeometry flipped = BoxAndRounded(b, a);
    // BoxAndRounded's normal runs from box to round shape, while here the round shape is first.
    // Separation and midpoint do not depend on the order.
    flipped.normal = -flipped.normal;
    return flipped;
  }
  return RoundedPair(a, b);
}

std::optional<PhysRayShapeHit> CastRay(const PhysWorldShape& shape, const PhysVector3& origin, const PhysVector3& direction,
                                       PhysFixed maxDistance) noexcept {
  std::optional<PhysRayShapeHit> hit;
  if (shape.shape == PhysShape::Box) {
    hit = RayBox(shape, origin, direction);
  } else {
    hit = RayRounded(shape, origin, direction);
  }
  // The helpers return the first crossing, so if that lies too far no nearer one exists. A hit
  // exactly at maxDistance is kept.
  if (hit && hit->distance > maxDistance) {
    return std::nullopt;
  }
  return hit;
}

}  // namespace physfix
