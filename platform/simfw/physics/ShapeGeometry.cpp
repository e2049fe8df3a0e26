#include "platform/simfw/physics/ShapeGeometry.h"

#include <array>
#include <utility>

namespace simfw {
namespace {

using detail::Int128;

constexpr SimFixed kZero = SimFixed::kZero;

// The inner part of a shape: a point, a segment or a box; the radius is added on top.
struct Core {
  ColliderShape kind;
  SimVector3 a;  // point, segment start or box centre
  SimVector3 b;  // segment end
  const SimQuaternion& rotation;  // the shape's own, which outlives its core
  const SimVector3& halfExtents;
  SimFixed radius;
  bool turned;  // rotation is not the identity (which turns nothing: the rotations below skip it)

  [[nodiscard]] SimVector3 Turn(const SimVector3& v) const noexcept { return turned ? rotation * v : v; }
};

Core CoreOf(const WorldShape& s) noexcept {
  Core core{s.kind, s.center, s.center, s.rotation, s.halfExtents, s.radius, s.rotation != SimQuaternion::kIdentity};
  if (s.kind == ColliderShape::Capsule) {
    const SimVector3 axis = TurnedUp(s.rotation, s.halfSegment);
    core.a = s.center - axis;
    core.b = s.center + axis;
  } else if (s.kind == ColliderShape::Box) {
    core.radius = kZero;
  }
  return core;
}

[[gnu::always_inline]] inline SimVector3 ToLocal(const Core& box, const SimVector3& p) noexcept {
  return box.turned ? box.rotation.Inverse() * (p - box.a) : p - box.a;
}

Int128 DotQ32(const SimVector3& a, const SimVector3& b) noexcept {
  return detail::Dot3(detail::Widen(a.Raws()), detail::Widen(b.Raws()));
}

// Point of segment [a, b] nearest to p.
SimVector3 ClosestOnSegment(const SimVector3& a, const SimVector3& b, const SimVector3& p) noexcept {
  const SimVector3 ab = b - a;
  const Int128 length2 = DotQ32(ab, ab);
  if (length2 == 0) {
    return a;
  }
  Int128 t = DotQ32(p - a, ab);
  t = t < 0 ? 0 : (t > length2 ? length2 : t);
  const auto along = [&](SimFixed c) { return SimFixed{detail::Wrap64(detail::RoundDiv(Int128{c.raw} * t, length2))}; };
  return a + SimVector3{along(ab.x), along(ab.y), along(ab.z)};
}

// The length and the direction of a vector along one axis only (a shape on a floor or at the face of
// an upright box), without roots: what Magnitude and Normalized give for it. None otherwise.
[[gnu::always_inline]] inline std::optional<Separation> AlongOneAxis(const SimVector3& v, bool withNormal) noexcept {
  const bool x = v.x != kZero;
  const bool y = v.y != kZero;
  const bool z = v.z != kZero;
  if (int{x} + int{y} + int{z} != 1) return std::nullopt;
  const SimFixed along = x ? v.x : (y ? v.y : v.z);
  if (along.raw == INT64_MIN) return std::nullopt;  // its length saturates
  const SimFixed unit = along.raw < 0 ? -SimFixed::kOne : SimFixed::kOne;
  const SimVector3 n{x ? unit : kZero, y ? unit : kZero, z ? unit : kZero};
  return Separation{SimFixed::Abs(along), withNormal ? n : SimVector3::kZero};
}

// Where p lies against a core: inside a box (the signed distance and the unit way out through the
// nearest face, in the box's frame) or outside at `away` from the core's nearest point.
struct CoreOffset {
  bool inside;
  Separation insideBox;  // distance < 0 or 0, normal in the box's frame
  SimVector3 away;
};

// The way out of a box for a point inside it, given in the box's frame: through the face of the
// smallest gap, the first of equal ones.
[[gnu::always_inline]] inline Separation NearestFace(const SimVector3& local, const SimVector3& h) noexcept {
  const auto out = [](SimFixed c) { return c.raw < 0 ? -SimFixed::kOne : SimFixed::kOne; };
  Separation face{h.x - SimFixed::Abs(local.x), {out(local.x), kZero, kZero}};
  if (const SimFixed gap = h.y - SimFixed::Abs(local.y); gap < face.distance) {
    face = {gap, {kZero, out(local.y), kZero}};
  }
  if (const SimFixed gap = h.z - SimFixed::Abs(local.z); gap < face.distance) {
    face = {gap, {kZero, kZero, out(local.z)}};
  }
  face.distance = -face.distance;
  return face;
}

// Inline: each caller reads only part of the answer.
[[gnu::always_inline]] inline CoreOffset OffsetFromCore(const Core& core, const SimVector3& p) noexcept {
  SimVector3 nearest = core.a;
  if (core.kind == ColliderShape::Capsule) {
    nearest = ClosestOnSegment(core.a, core.b, p);
  } else if (core.kind == ColliderShape::Box) {
    const SimVector3 local = ToLocal(core, p);
    const SimVector3& h = core.halfExtents;
    const SimVector3 clamped{SimFixed::Clamp(local.x, -h.x, h.x), SimFixed::Clamp(local.y, -h.y, h.y),
                             SimFixed::Clamp(local.z, -h.z, h.z)};
    if (clamped == local) {  // inside: leave through the nearest face
      return {true, NearestFace(local, h), {}};
    }
    nearest = core.a + core.Turn(clamped);
  }
  return {false, {}, p - nearest};
}

// AwayFromCore off the axes. Out of line: a floor or a face is met along one axis.
[[gnu::noinline]] Separation AwayAtAnAngle(const SimVector3& away, bool withNormal) noexcept {
  return {away.Magnitude(), withNormal ? away.Normalized() : SimVector3::kZero};
}

// The separation from a core's nearest point at `away` from it (normalising is the costly part).
[[gnu::always_inline]] inline Separation AwayFromCore(const SimVector3& away, bool withNormal) noexcept {
  if (away == SimVector3::kZero) {
    return {kZero, SimVector3::kUp};  // on the core itself: any direction frees it; take up
  }
  if (const std::optional<Separation> straight = AlongOneAxis(away, withNormal)) {
    return *straight;
  }
  return AwayAtAnAngle(away, withNormal);
}

// Signed distance from p to a core (negative inside a box) and, when asked for, the unit direction
// away from it.
Separation PointToCore(const Core& core, const SimVector3& p, bool withNormal = true) noexcept {
  const CoreOffset offset = OffsetFromCore(core, p);
  if (offset.inside) {
    return {offset.insideBox.distance, withNormal ? core.Turn(offset.insideBox.normal) : SimVector3::kZero};
  }
  return AwayFromCore(offset.away, withNormal);
}

// The offset's distance > limit, without the root.
[[gnu::always_inline]] inline bool OffsetBeyond(const CoreOffset& offset, SimFixed limit) noexcept {
  return offset.inside ? offset.insideBox.distance > limit : offset.away.MagnitudeExceeds(limit);
}

// PointToCore(core, p).distance > limit, without the root.
bool PointBeyond(const Core& core, const SimVector3& p, SimFixed limit) noexcept {
  return OffsetBeyond(OffsetFromCore(core, p), limit);
}

// How deep p lies in a core, as an order key without roots: the squared distance outside, minus
// the squared gap to the nearest face inside a box. Box cores take p in the box's own frame.
Int128 DepthKey(const Core& core, const SimVector3& p) noexcept {
  SimVector3 nearest = core.a;
  if (core.kind == ColliderShape::Capsule) {
    nearest = ClosestOnSegment(core.a, core.b, p);
  } else if (core.kind == ColliderShape::Box) {
    const SimVector3& h = core.halfExtents;
    nearest = {SimFixed::Clamp(p.x, -h.x, h.x), SimFixed::Clamp(p.y, -h.y, h.y), SimFixed::Clamp(p.z, -h.z, h.z)};
    if (nearest == p) {
      const SimFixed gap = SimFixed::Min(SimFixed::Min(h.x - SimFixed::Abs(p.x), h.y - SimFixed::Abs(p.y)), h.z - SimFixed::Abs(p.z));
      return -(Int128{gap.raw} * gap.raw);
    }
  }
  const SimVector3 d = p - nearest;
  return DotQ32(d, d);
}

// The point of segment [a, b] deepest in a core, from the segment `along` from `from` in the core's
// frame. Signed distance to a convex core is convex along a segment, so a ternary search on the
// segment parameter finds it to the parameter's resolution. Out of line: the usual case does not
// search (below).
[[gnu::noinline]] SimVector3 SearchDeepest(const SimVector3& a, const SimVector3& b, const Core& core, const SimVector3& from,
                                           const SimVector3& along) noexcept {
  const auto key = [&](std::int64_t s) { return DepthKey(core, from + along * SimFixed{s}); };
  std::int64_t lo = 0;
  std::int64_t hi = SimFixed::kOneRaw;
  while (hi - lo > 2) {
    const std::int64_t m1 = lo + (hi - lo) / 3;
    const std::int64_t m2 = hi - (hi - lo) / 3;
    if (key(m1) <= key(m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  std::int64_t best = lo;
  for (std::int64_t s = lo + 1; s <= hi; ++s) {
    best = key(s) < key(best) ? s : best;
  }
  return a + (b - a) * SimFixed{best};
}

// The point of segment [a, b] deepest in a core.
SimVector3 DeepestOnSegment(const SimVector3& a, const SimVector3& b, const Core& core) noexcept {
  if (a == b) {
    return a;
  }
  if (core.kind != ColliderShape::Box) {
    return SearchDeepest(a, b, core, a, b - a);
  }
  const SimVector3 from = ToLocal(core, a);
  const SimVector3 along = ToLocal(core, b) - from;
  // A segment parallel to a box axis (an upright capsule on the ground or at a wall): its point
  // nearest the box's middle plane across that axis is the deepest one.
  const std::array<SimFixed, 3> f{from.x, from.y, from.z};
  const std::array<SimFixed, 3> d{along.x, along.y, along.z};
  constexpr std::int64_t kAcross = 4;  // raws of rounding from the box's rotation
  for (std::size_t k = 0; k < 3; ++k) {
    const std::size_t i = (k + 1) % 3;
    const std::size_t j = (k + 2) % 3;
    if (d[k] != kZero && SimFixed::Abs(d[i]).raw <= kAcross && SimFixed::Abs(d[j]).raw <= kAcross) {
      const SimFixed t = ClampedRatio(-f[k], d[k]);
      return t == kZero ? a : (t == SimFixed::kOne ? b : a + (b - a) * t);
    }
  }
  return SearchDeepest(a, b, core, from, along);
}

// Entry of a segment m + t d (relative to a centre) into a ball of radius r: fraction Q32, or
// nullopt for a miss; `inside` when the start already lies within.
struct Entry {
  std::int64_t fraction;
  bool inside;
};
std::optional<Entry> EnterBall(const SimVector3& m, const SimVector3& d, SimFixed r) noexcept {
  const Int128 c = DotQ32(m, m) - Int128{r.raw} * r.raw;
  if (c <= 0) {
    return Entry{0, true};
  }
  const Int128 a = DotQ32(d, d);
  const Int128 b = DotQ32(m, d);
  if (a == 0 || b >= 0) {
    return std::nullopt;  // not moving, or moving away
  }
  const Int128 disc = b * b - a * c;
  if (disc < 0) {
    return std::nullopt;
  }
  const Int128 root = detail::Isqrt(static_cast<detail::Uint128>(disc));
  const Int128 fraction = (-b - root) * detail::Pow2(32) / a;
  if (fraction > kFractionOne) {
    return std::nullopt;
  }
  return Entry{static_cast<std::int64_t>(fraction), false};
}

SimVector3 PointAt(const SimVector3& from, const SimVector3& d, std::int64_t fraction) noexcept {
  const auto part = [fraction](SimFixed c) { return SimFixed{detail::Wrap64((Int128{c.raw} * fraction) >> 32)}; };
  return from + SimVector3{part(d.x), part(d.y), part(d.z)};
}

std::optional<SegmentHit> BallHit(const SimVector3& from, const SimVector3& d, const SimVector3& center, SimFixed r) noexcept {
  const std::optional<Entry> entry = EnterBall(from - center, d, r);
  if (!entry) {
    return std::nullopt;
  }
  if (entry->inside) {
    return SegmentHit{0, from, (-d).Normalized()};
  }
  const SimVector3 point = PointAt(from, d, entry->fraction);
  return SegmentHit{entry->fraction, point, (point - center).Normalized()};
}

std::optional<SegmentHit> CapsuleHit(const Core& core, const SimVector3& from, const SimVector3& d) noexcept {
  std::optional<SegmentHit> best;
  const auto keep = [&best](const std::optional<SegmentHit>& hit) {
    if (hit && (!best || hit->fraction < best->fraction)) {
      best = hit;
    }
  };
  keep(BallHit(from, d, core.a, core.radius));
  keep(BallHit(from, d, core.b, core.radius));
  const SimVector3 axis = core.b - core.a;
  const SimFixed length = axis.Magnitude();
  if (length == kZero) {
    return best;
  }
  // The side: a ball entry in the plane across the axis, kept when it lands between the caps.
  const SimVector3 u = axis.Normalized();
  const SimVector3 m = from - core.a;
  const SimVector3 mAcross = m - u * SimVector3::Dot(m, u);
  const SimVector3 dAcross = d - u * SimVector3::Dot(d, u);
  const std::optional<Entry> entry = EnterBall(mAcross, dAcross, core.radius);
  if (entry) {
    const SimVector3 point = PointAt(from, d, entry->fraction);
    const SimFixed along = SimVector3::Dot(point - core.a, u);
    if (along >= kZero && along <= length) {
      if (entry->inside) {
        return SegmentHit{0, from, (-d).Normalized()};
      }
      const SimVector3 onAxis = core.a + u * along;
      keep(SegmentHit{entry->fraction, point, (point - onAxis).Normalized()});
    }
  }
  return best;
}

// Slab test in the box's frame. Entries round down and exits up, so grazing contacts stay hits.
std::optional<SegmentHit> BoxHit(const Core& box, const SimVector3& from, const SimVector3& to) noexcept {
  const SimVector3 p = ToLocal(box, from);
  const SimVector3 d = ToLocal(box, to) - p;
  const std::array<SimFixed, 3> ps{p.x, p.y, p.z};
  const std::array<SimFixed, 3> ds{d.x, d.y, d.z};
  const std::array<SimFixed, 3> hs{box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
  std::int64_t enter = INT64_MIN;
  std::int64_t exit = INT64_MAX;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (ds[k] == kZero) {
      if (SimFixed::Abs(ps[k]) > hs[k]) {
        return std::nullopt;  // parallel to the slab and outside it
      }
      continue;
    }
    const Int128 den = ds[k].raw;
    const Int128 nearNum = (den > 0 ? -hs[k].raw : hs[k].raw) - Int128{ps[k].raw};
    const Int128 farNum = (den > 0 ? hs[k].raw : -hs[k].raw) - Int128{ps[k].raw};
    const auto floorDiv = [](Int128 n, Int128 q) { return n / q - ((n % q != 0) && ((n < 0) != (q < 0)) ? 1 : 0); };
    const auto tNear = static_cast<std::int64_t>(floorDiv(nearNum * detail::Pow2(32), den));
    const auto tFar = static_cast<std::int64_t>(-floorDiv(-farNum * detail::Pow2(32), den));
    if (tNear > enter) {
      enter = tNear;
      enterAxis = i;
    }
    exit = tFar < exit ? tFar : exit;
  }
  if (enter > exit || exit < 0 || enter > kFractionOne) {
    return std::nullopt;
  }
  if (enter <= 0) {
    return SegmentHit{0, from, (from - to).Normalized()};
  }
  std::array<SimFixed, 3> n{};
  const auto axis = static_cast<std::size_t>(enterAxis);
  n[axis] = ds[axis].raw > 0 ? -SimFixed::kOne : SimFixed::kOne;
  return SegmentHit{enter, PointAt(from, to - from, enter), box.Turn(SimVector3{n[0], n[1], n[2]})};
}

std::array<SimVector3, 3> Axes(const SimQuaternion& q) noexcept {
  return {q * SimVector3::kRight, q * SimVector3::kUp, q * SimVector3::kForward};
}

// Separating-axis test of two boxes; touching counts as overlapping.
bool BoxesOverlap(const Core& a, const Core& b) noexcept {
  const std::array<SimVector3, 3> ua = Axes(a.rotation);
  const std::array<SimVector3, 3> ub = Axes(b.rotation);
  const std::array<SimFixed, 3> ha{a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
  const std::array<SimFixed, 3> hb{b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
  const SimVector3 offset = b.a - a.a;
  const auto separated = [&](const SimVector3& axis) {
    SimFixed reach = kZero;
    for (std::size_t i = 0; i < 3; ++i) {
      reach += ha[i] * SimFixed::Abs(SimVector3::Dot(axis, ua[i])) + hb[i] * SimFixed::Abs(SimVector3::Dot(axis, ub[i]));
    }
    return SimFixed::Abs(SimVector3::Dot(axis, offset)) > reach;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    if (separated(ua[i]) || separated(ub[i])) {
      return false;
    }
  }
  constexpr std::int64_t kParallel = 64;  // edge pairs closer than about 0.06 degrees give no axis
  for (const SimVector3& i : ua) {
    for (const SimVector3& j : ub) {
      const SimVector3 axis = SimVector3::Cross(i, j);
      const bool degenerate = SimFixed::Abs(axis.x).raw < kParallel && SimFixed::Abs(axis.y).raw < kParallel &&
                              SimFixed::Abs(axis.z).raw < kParallel;
      if (!degenerate && separated(axis)) {
        return false;
      }
    }
  }
  return true;
}

// Raws this small add up without wrapping, so a comparison of sums is one of the exact values.
constexpr bool Small(SimFixed v) noexcept {
  constexpr std::int64_t kLimit = std::int64_t{1} << 56;
  return v.raw > -kLimit && v.raw < kLimit;
}

}  // namespace

namespace detail {

Separation PlainSeparate(const WorldShape& a, const WorldShape& b, bool withNormal) noexcept {
  const Core ca = CoreOf(a);
  const Core cb = CoreOf(b);
  Separation s = PointToCore(cb, a.center, withNormal);
  // Every point of a's core lies within halfSegment of its centre: farther than that plus both
  // radii, the centre's answer already proves the shapes apart.
  if (a.kind == ColliderShape::Capsule) {
    if (s.distance <= a.halfSegment + ca.radius + cb.radius) {
      s = PointToCore(cb, DeepestOnSegment(ca.a, ca.b, cb), withNormal);
    } else {
      s.distance -= a.halfSegment;
    }
  }
  s.distance = s.distance - ca.radius - cb.radius;
  return s;
}

bool PlainSeparatedBeyond(const WorldShape& a, const WorldShape& b, SimFixed gap) noexcept {
  const Core ca = CoreOf(a);
  const Core cb = CoreOf(b);
  const bool small = Small(gap) && Small(ca.radius) && Small(cb.radius) && Small(a.halfSegment) &&
                     ca.radius >= kZero && cb.radius >= kZero && a.halfSegment >= kZero &&
                     Small(cb.halfExtents.x) && Small(cb.halfExtents.y) && Small(cb.halfExtents.z);
  if (!small) {
    return PlainSeparate(a, b, false).distance > gap;
  }
  const SimFixed rims = gap + ca.radius + cb.radius;
  if (a.kind != ColliderShape::Capsule) {
    return PointBeyond(cb, a.center, rims);
  }
  // The centre farther than this from b's core keeps the answer to the centre's distance.
  const SimFixed reach = a.halfSegment + ca.radius + cb.radius;
  if (PointBeyond(cb, a.center, reach)) {
    return gap < kZero || PointBeyond(cb, a.center, rims + a.halfSegment);
  }
  return PointBeyond(cb, DeepestOnSegment(ca.a, ca.b, cb), rims);
}

}  // namespace detail

namespace {

// An upright capsule (turned by a heading at most) at a box of identity rotation, as a mover stands
// on the ground and walks at walls: the plain forms' steps on the capsule's offset in the box's
// frame, without their dispatch. The raws are the same because
// - the box's rotation is the identity: its frame is its centre moved (ToLocal and Turn skip the
//   rotation), and p - (centre + clamped) is (p - centre) - clamped in wrapping arithmetic;
// - TurnedUp leaves the capsule's axis vertical: its core's ends have the centre's x and z, so the
//   segment runs (0, 2 x halfSegment, 0) in the box's frame, the deepest point's search takes its
//   branch along y, and that point keeps x and z (a zero difference times t is zero);
// - a box core's radius is zero, which the plain forms add and subtract.
class UprightCapsuleAtBox {
 public:
  [[nodiscard]] static bool Fits(const WorldShape& a, const WorldShape& b) noexcept {
    return a.kind == ColliderShape::Capsule && b.kind == ColliderShape::Box && a.rotation.x == kZero &&
           a.rotation.z == kZero && b.rotation == SimQuaternion::kIdentity;
  }

  // Separate's distance, for a pair that fits, when the capsule's core lies wholly above the box's
  // top with its axis over the box (a mover on its floor) and sizes that add up without wrapping;
  // none otherwise. There the centre and the deepest point (the core's lower end) are both straight
  // above the top, so both of Separate's branches come to the lower end's height over the top less
  // the radius, with the normal up, and Beyond's compare that with the gap. Tested before the
  // constructor's offsets are made: the axis is over the box where they are zero.
  [[nodiscard]] static std::optional<SimFixed> AboveTop(const WorldShape& capsule, const WorldShape& box) noexcept {
    const SimVector3& h = box.halfExtents;
    const SimFixed x = capsule.center.x - box.center.x;
    const SimFixed z = capsule.center.z - box.center.z;
    // Heights in [-2^55, 2^55) raw and sizes in [0, 2^56): a few of them add up without wrapping.
    // One test of all: each height moved up by 2^55, and each size as it is, lies below 2^56 exactly
    // when the or of them all does.
    constexpr std::uint64_t kNarrow = std::uint64_t{1} << 55;
    const auto height = [](SimFixed v) { return static_cast<std::uint64_t>(v.raw) + kNarrow; };
    const auto size = [](SimFixed v) { return static_cast<std::uint64_t>(v.raw); };
    const SimFixed hs = capsule.halfSegment;
    if (x < -h.x || h.x < x || z < -h.z || h.z < z ||
        (height(capsule.center.y) | height(box.center.y) | height(capsule.radius) | size(hs) | size(h.y)) >=
            2 * kNarrow) {
      return std::nullopt;
    }
    const SimFixed lowerEnd = (capsule.center.y - hs) - box.center.y;
    if (lowerEnd <= h.y) {
      return std::nullopt;
    }
    return lowerEnd - h.y - capsule.radius;
  }

  UprightCapsuleAtBox(const WorldShape& capsule, const WorldShape& box) noexcept
      : capsule_(capsule),
        box_(box),
        lower_(capsule.center.y - capsule.halfSegment),
        upper_(capsule.center.y + capsule.halfSegment),
        x_(capsule.center.x - box.center.x),
        z_(capsule.center.z - box.center.z),
        awayX_(x_ - SimFixed::Clamp(x_, -box.halfExtents.x, box.halfExtents.x)),
        awayZ_(z_ - SimFixed::Clamp(z_, -box.halfExtents.z, box.halfExtents.z)) {}

  [[nodiscard]] Separation Separate(bool withNormal) const noexcept {
    Separation s = At(capsule_.center.y, withNormal);
    if (s.distance <= capsule_.halfSegment + capsule_.radius) {
      s = At(DeepestY(), withNormal);
    } else {
      s.distance -= capsule_.halfSegment;
    }
    s.distance = s.distance - capsule_.radius;
    return s;
  }

  [[nodiscard]] bool Beyond(SimFixed gap) const noexcept {
    const SimFixed r = capsule_.radius;
    const SimFixed hs = capsule_.halfSegment;
    const SimVector3& h = box_.halfExtents;
    if (!(Small(gap) && Small(r) && Small(hs) && r >= kZero && hs >= kZero && Small(h.x) && Small(h.y) && Small(h.z))) {
      return Separate(false).distance > gap;
    }
    const SimFixed rims = gap + r;
    if (BeyondAt(capsule_.center.y, hs + r)) {
      return gap < kZero || BeyondAt(capsule_.center.y, rims + hs);
    }
    return BeyondAt(DeepestY(), rims);
  }

 private:
  // The point of the capsule's axis at height y in the box's frame, and its offset from the box
  // (zero where inside).
  [[nodiscard]] SimVector3 Local(SimFixed y) const noexcept { return {x_, y - box_.center.y, z_}; }
  [[nodiscard]] SimVector3 Away(const SimVector3& local) const noexcept {
    const SimFixed hy = box_.halfExtents.y;
    return {awayX_, local.y - SimFixed::Clamp(local.y, -hy, hy), awayZ_};
  }

  // PointToCore of the box for that point. Inline, as BeyondAt: the shape's fields stay in registers.
  [[nodiscard, gnu::always_inline]] Separation At(SimFixed y, bool withNormal) const noexcept {
    const SimVector3 local = Local(y);
    const SimVector3 away = Away(local);
    if (away == SimVector3::kZero) {
      const Separation face = NearestFace(local, box_.halfExtents);
      return {face.distance, withNormal ? face.normal : SimVector3::kZero};
    }
    return AwayFromCore(away, withNormal);
  }

  // PointBeyond of the box for that point.
  [[nodiscard, gnu::always_inline]] bool BeyondAt(SimFixed y, SimFixed limit) const noexcept {
    const SimVector3 local = Local(y);
    const SimVector3 away = Away(local);
    if (away == SimVector3::kZero) {
      return NearestFace(local, box_.halfExtents).distance > limit;
    }
    // Along one axis (above a floor, at a face) its length is the Magnitude that MagnitudeExceeds
    // compares, without the squares.
    if (const std::optional<Separation> straight = AlongOneAxis(away, false)) {
      return straight->distance > limit;
    }
    return away.MagnitudeExceeds(limit);
  }

  // The height of DeepestOnSegment's point, from its branch along y.
  [[nodiscard]] SimFixed DeepestY() const noexcept {
    if (lower_ == upper_) {
      return lower_;
    }
    const SimFixed from = lower_ - box_.center.y;
    const SimFixed t = ClampedRatio(-from, (upper_ - box_.center.y) - from);
    return t == kZero ? lower_ : (t == SimFixed::kOne ? upper_ : lower_ + (upper_ - lower_) * t);
  }

  const WorldShape& capsule_;
  const WorldShape& box_;
  SimFixed lower_;  // the core's ends' heights
  SimFixed upper_;
  SimFixed x_;  // the centre's x and z in the box's frame
  SimFixed z_;
  SimFixed awayX_;  // and their parts of the offset from the box
  SimFixed awayZ_;
};

}  // namespace

std::optional<SegmentHit> CastSegment(const WorldShape& shape, const SimVector3& from, const SimVector3& to) noexcept {
  const Core core = CoreOf(shape);
  switch (shape.kind) {
    case ColliderShape::Box:
      return BoxHit(core, from, to);
    case ColliderShape::Capsule:
      return CapsuleHit(core, from, to - from);
    case ColliderShape::Sphere:
      break;
  }
  return BallHit(from, to - from, core.a, core.radius);
}

Separation Separate(const WorldShape& a, const WorldShape& b, bool withNormal) noexcept {
  if (!UprightCapsuleAtBox::Fits(a, b)) {
    return detail::PlainSeparate(a, b, withNormal);
  }
  if (const std::optional<SimFixed> above = UprightCapsuleAtBox::AboveTop(a, b)) {
    return {*above, withNormal ? SimVector3::kUp : SimVector3::kZero};
  }
  return UprightCapsuleAtBox(a, b).Separate(withNormal);
}

bool SeparatedBeyond(const WorldShape& a, const WorldShape& b, SimFixed gap) noexcept {
  if (!UprightCapsuleAtBox::Fits(a, b)) {
    return detail::PlainSeparatedBeyond(a, b, gap);
  }
  if (const std::optional<SimFixed> above = UprightCapsuleAtBox::AboveTop(a, b)) {
    return *above > gap;
  }
  return UprightCapsuleAtBox(a, b).Beyond(gap);
}

bool Overlaps(const WorldShape& a, const WorldShape& b) noexcept {
  if (SimVector3::DistanceExceeds(a.center, b.center, a.BroadRadius() + b.BroadRadius())) {
    return false;
  }
  if (a.kind == ColliderShape::Box && b.kind == ColliderShape::Box) {
    return BoxesOverlap(CoreOf(a), CoreOf(b));
  }
  const bool swap = a.kind == ColliderShape::Box;
  return !SeparatedBeyond(swap ? b : a, swap ? a : b, kZero);
}

SimFixed DistanceToPoint(const WorldShape& shape, const SimVector3& point) noexcept {
  return SimFixed::Max(kZero, Separate(WorldShape::Sphere(point, kZero), shape, false).distance);
}

WorldShape Inflated(const WorldShape& shape, SimFixed by) noexcept {
  switch (shape.kind) {
    case ColliderShape::Box:
      return WorldShape::Box(shape.center, shape.halfExtents + SimVector3{by, by, by}, shape.rotation);
    case ColliderShape::Capsule:
      return WorldShape::Capsule(shape.center, shape.radius + by, (shape.halfSegment + shape.radius + by) * 2,
                                 shape.rotation);
    case ColliderShape::Sphere:
      break;
  }
  return WorldShape::Sphere(shape.center, shape.radius + by);
}

}  // namespace simfw
