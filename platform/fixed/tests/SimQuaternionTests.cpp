/*
 * Holds rotations to exact raws in two ways: tables of literal parts for known turns, and edge and
 * random inputs compared bit for bit with the plain 128-bit forms in the reference namespace. One
 * sweep only bounds errors, for laws that rounding breaks by a few raws. Equality is part by part,
 * so q and -q differ here although they turn vectors alike, and a faster path must keep the sign
 * as well. Several tests pair inputs that suit a short path with neighbours one raw away, which
 * checks both sides of the switch.
 */
#include "platform/fixed/SimQuaternion.h"

#include "platform/fixed/testing/RotationReference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>
#include <random>
#include <string>
#include <type_traits>

namespace simfw {
namespace {

constexpr SimFixed R(std::int64_t raw) { return SimFixed::FromRaw(raw); }
constexpr SimFixed I(std::int64_t n) { return SimFixed::FromInt(n); }
// V takes whole units and Raw3 takes raws, so V(1, 0, 0) equals Raw3(65536, 0, 0).
constexpr SimVector3 V(std::int64_t x, std::int64_t y, std::int64_t z) { return {I(x), I(y), I(z)}; }
constexpr SimVector3 Raw3(std::int64_t x, std::int64_t y, std::int64_t z) { return {R(x), R(y), R(z)}; }
// Parts are raws in the order x, y, z, w and are stored as given, with no normalising, so tests
// can build rotations far from unit length.
constexpr SimQuaternion Q(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t w) { return {R(x), R(y), R(z), R(w)}; }
// Angles are whole degrees about x, y and z, in that argument order.
SimQuaternion E(std::int64_t x, std::int64_t y, std::int64_t z) { return SimQuaternion::Euler(I(x), I(y), I(z)); }

// The largest difference in any one part, in raws, so the bounds below hold for each part and not
// for the length of the error.
std::int64_t Difference(const SimVector3& a, const SimVector3& b) {
  const SimVector3 d = a - b;
  return std::max({SimFixed::Abs(d.x).raw, SimFixed::Abs(d.y).raw, SimFixed::Abs(d.z).raw});
}

// The sign matters here: q against -q gives a large difference although both are the same
// rotation.
std::int64_t Difference(const SimQuaternion& a, const SimQuaternion& b) {
  return std::max({SimFixed::Abs(a.x - b.x).raw, SimFixed::Abs(a.y - b.y).raw, SimFixed::Abs(a.z - b.z).raw,
                   SimFixed::Abs(a.w - b.w).raw});
}

// Four numbers of eight bytes and no padding.
TEST(SimQuaternion, IsPlainData) {
  static_assert(std::is_trivially_copyable_v<SimQuaternion> && std::is_standard_layout_v<SimQuaternion>);
  static_assert(sizeof(SimQuaternion) == 32);
}

// Parts hold the sine and cosine of half the angle: 90 degrees gives 65536 * sin 45 = 46340.95, so
// 46341. A yaw of 360 has a half angle of 180 and ends at w = -65536, not at the identity. For
// look 3,0,4 the half angle is 18.43 degrees, which gives 20724 and 62173.
TEST(SimQuaternion, ConstructionRawTable) {
  // Some rows pin the bits of the steps and not the ideal value: the cosine of 22.5 degrees is
  // 60547.4 raws, yet 60548 is expected. The halfway lerp blends to about (23170, 55939) in y and
  // w, and dividing by that length gives 25079 and 60548. In the short-way row the target has a
  // negative dot with the identity, so it is negated first and must end on the same parts.
  const struct {
    std::string name;
    SimQuaternion actual;
    SimQuaternion expected;
  } cases[] = {
      {"euler yaw 90", E(0, 90, 0), Q(0, 46341, 0, 46341)},
      {"euler yaw -90", E(0, -90, 0), Q(0, -46341, 0, 46341)},
      {"euler pitch 90", E(90, 0, 0), Q(46341, 0, 0, 46341)},
      {"euler roll 180", E(0, 0, 180), Q(0, 0, 65536, 0)},
      {"euler yaw 360", E(0, 360, 0), Q(0, 0, 0, -65536)},
      {"euler 30,45,60", E(30, 45, 60), Q(25684, 13144, 23621, 53894)},
      {"angle axis, long axis", SimQuaternion::AngleAxis(I(90), V(0, 2, 0)), Q(0, 46341, 0, 46341)},
      {"angle axis 120 about the diagonal", SimQuaternion::AngleAxis(I(120), V(1, 1, 1)), Q(32768, 32768, 32768, 32768)},
      {"angle axis, zero axis", SimQuaternion::AngleAxis(I(90), SimVector3::kZero), SimQuaternion::kIdentity},
      {"look forward", SimQuaternion::LookRotation(SimVector3::kForward), SimQuaternion::kIdentity},
      {"look right", SimQuaternion::LookRotation(SimVector3::kRight), Q(0, 46341, 0, 46341)},
      {"look left", SimQuaternion::LookRotation(SimVector3::kLeft), Q(0, -46341, 0, 46341)},
      {"look back", SimQuaternion::LookRotation(SimVector3::kBack), Q(0, 65536, 0, 0)},
      {"look 3,0,4", SimQuaternion::LookRotation(V(3, 0, 4)), Q(0, 20724, 0, 62173)},
      {"look zero", SimQuaternion::LookRotation(SimVector3::kZero), SimQuaternion::kIdentity},
      {"look up, parallel to up", SimQuaternion::LookRotation(SimVector3::kUp), Q(-46341, 0, 0, 46341)},
      {"look down, parallel to up", SimQuaternion::LookRotation(SimVector3::kDown), Q(46341, 0, 0, 46341)},
      {"look back with up back", SimQuaternion::LookRotation(SimVector3::kBack, SimVector3::kBack), Q(0, 65536, 0, 0)},
      {"look forward with up right", SimQuaternion::LookRotation(SimVector3::kForward, SimVector3::kRight), Q(0, 0, -46341, 46341)},
      {"multiply two quarter turns", E(0, 90, 0) * E(0, 90, 0), Q(0, 65536, 0, 0)},
      {"inverse", E(0, 90, 0).Inverse(), Q(0, -46341, 0, 46341)},
      {"rotate towards, 30 of 90", SimQuaternion::RotateTowards(SimQuaternion::kIdentity, E(0, 90, 0), I(30)), E(0, 30, 0)},
      {"rotate towards, arrives", SimQuaternion::RotateTowards(SimQuaternion::kIdentity, E(0, 90, 0), I(100)), E(0, 90, 0)},
      {"slerp half", SimQuaternion::Slerp(SimQuaternion::kIdentity, E(0, 90, 0), SimFixed::kHalf), Q(0, 25079, 0, 60548)},
      {"lerp half", SimQuaternion::Lerp(SimQuaternion::kIdentity, E(0, 90, 0), SimFixed::kHalf), Q(0, 25079, 0, 60548)},
      {"lerp takes the short way", SimQuaternion::LerpUnclamped(SimQuaternion::kIdentity, Q(0, -46341, 0, -46341), SimFixed::kHalf),
       Q(0, 25079, 0, 60548)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.name;
  }
  // Angle answers in degrees and has to be exact here, although the parts behind it are rounded.
  EXPECT_EQ(SimQuaternion::Angle(SimQuaternion::kIdentity, E(0, 90, 0)).raw, 90 * 65536);
  // Rounded parts can leave a dot product one raw below 1, where acos already returns 362 raws, so
  // an exact 0 for equal rotations is a stricter demand than it looks.
  EXPECT_EQ(SimQuaternion::Angle(E(10, 20, 30), E(10, 20, 30)).raw, 0);
  EXPECT_EQ(SimQuaternion::Dot(SimQuaternion::kIdentity, E(0, 90, 0)).raw, 46341);
}

// Fixes the handedness and the order of turns. In the 30,45,60 row the roll comes first and leaves
// forward alone, the pitch sets y to -sin 30 = -32768, and the yaw splits cos 30 evenly over x and
// z, about 40132.4 raws each. The expected 40133 and 40132 differ by one raw through rounding.
TEST(SimQuaternion, RotatesVectorsRawTable) {
  const struct {
    std::string name;
    SimVector3 actual;
    SimVector3 expected;
  } cases[] = {
      {"yaw 90 turns forward to right", E(0, 90, 0) * SimVector3::kForward, SimVector3::kRight},
      {"pitch 90 turns forward down", E(90, 0, 0) * SimVector3::kForward, SimVector3::kDown},
      {"roll 90 turns right up", E(0, 0, 90) * SimVector3::kRight, SimVector3::kUp},
      {"euler order z, x, y", E(30, 45, 60) * SimVector3::kForward, {R(40133), R(-32768), R(40132)}},
      {"look up then forward", SimQuaternion::LookRotation(SimVector3::kUp) * SimVector3::kForward, SimVector3::kUp},
      {"identity keeps a long vector", SimQuaternion::kIdentity * V(1000, -2000, 3000), V(1000, -2000, 3000)},
      {"a turn keeps the zero vector", E(30, 45, 60) * SimVector3::kZero, SimVector3::kZero},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.name;
  }
}

// The rotation of a vector against its 128-bit form: every pairing of edge parts (near-unit
// rotations, vectors on both sides of 2^24, where 64-bit words stop holding the terms, rotation parts
// on both sides of 2^17, vectors at the ends of the range), then random unit rotations and vectors of every width.
TEST(SimQuaternion, RotatingAVectorMatchesTheWideForm) {
  const std::int64_t p24 = std::int64_t{1} << 24, p17 = std::int64_t{1} << 17;
  const std::vector<std::int64_t> rotationEdges{0, 1, -46341, 65535, 65536, -65536, p17, -p17, p17 + 1, -(p17 + 1)};
  const std::vector<std::int64_t> vectorEdges{0, 1, -1, 65536, p24 - 1, -(p24 - 1), p24, -p24, std::int64_t{1} << 40,
                                              INT64_MAX, INT64_MIN};
  // The reference keeps the whole sum at 48 fraction bits and rounds once at the end, so a fast
  // form that rounds a term earlier can differ in the last bit. Parts that outgrow 64 bits must
  // wrap in the same way.
  const auto expectSame = [](const SimQuaternion& q, const SimVector3& v) {
    ASSERT_EQ(q * v, reference::Rotate(q, v)) << q.x.raw << " " << q.y.raw << " " << q.z.raw << " " << q.w.raw << " by "
                                              << v.x.raw << " " << v.y.raw << " " << v.z.raw;
  };
  for (const std::int64_t a : rotationEdges) {
    for (const std::int64_t b : rotationEdges) {
      for (const std::int64_t c : vectorEdges) {
        for (const std::int64_t d : vectorEdges) {
          // Most of these rotations are far from unit length, which is fine because only the bits
          // of the two forms are compared. The two arrangements move the edge values through
          // different parts, for 24200 comparisons in all.
          expectSame(Q(a, 46341, b, b), Raw3(c, d, 3));
          expectSame(Q(b, a, 65536, a), Raw3(d, -5, c));
        }
      }
    }
  }
  std::mt19937_64 rng(37);
  std::uniform_int_distribution<std::int64_t> degrees(-360, 360);
  // Draws a signed raw of random width. The shift of at least one keeps the magnitude below 2^63,
  // so the negation cannot overflow.
  const auto part = [&] {
    const auto magnitude = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
    return rng() % 2 == 0 ? -magnitude : magnitude;
  };
  for (int i = 0; i < 100000; ++i) {
    const SimQuaternion q = E(degrees(rng), degrees(rng), degrees(rng));
    // A shift by 36 leaves at most 2^27 raws, or 2048 units, so these vectors fall on both sides
    // of the 2^24 edge.
    expectSame(q, Raw3(part() >> 36, part() >> 36, part() >> 36));  // world-sized
    expectSame(q, Raw3(part(), part(), part()));
    // Rotation parts of up to 2^18 straddle the 2^17 edge and vector parts of up to 2^25 straddle
    // 2^24. The last part stays unshifted, so one vector can mix small and huge parts.
    expectSame(Q(part() >> 45, part() >> 45, part() >> 45, part() >> 45), Raw3(part() >> 38, part() >> 38, part()));
  }
}

// Over random directions and rotations: look rotation points forward along the direction and keeps
// right level; products compose like rotations; slerp keeps unit length.
TEST(SimQuaternion, SweepsStayWithinAFewRaws) {
  std::mt19937_64 rng(5);
  std::uniform_int_distribution<std::int64_t> unit(-65536, 65536);
  std::uniform_int_distribution<std::int64_t> degrees(-360, 360);
  std::int64_t worstLook = 0, worstLevel = 0, worstCompose = 0, worstInverse = 0, worstLength = 0;
  for (int i = 0; i < 5000; ++i) {
    const SimVector3 d{R(unit(rng)), R(unit(rng)), R(unit(rng))};
    // SqrMagnitude is compared as a raw: 4096 is 1/16, so directions shorter than a quarter unit
    // are skipped. Their few significant bits would blur the bounds below.
    if (d.SqrMagnitude().raw < 4096) {
      continue;
    }
    const SimQuaternion look = SimQuaternion::LookRotation(d);
    worstLook = std::max(worstLook, Difference(look * SimVector3::kForward, d.Normalized()));
    // With world up, the right axis must stay horizontal, so any y in the turned right vector is
    // roll that crept in.
    worstLevel = std::max(worstLevel, SimFixed::Abs((look * SimVector3::kRight).y).raw);

    const SimQuaternion a = E(degrees(rng), degrees(rng), degrees(rng));
    const SimQuaternion b = E(degrees(rng), degrees(rng), degrees(rng));
    // Integer division by 8192 gives whole units from -8 to 8.
    const SimVector3 v = V(unit(rng) / 8192, unit(rng) / 8192, unit(rng) / 8192);
    // a * b applies b first and then a, which is why the right side turns v by b inside the
    // brackets.
    worstCompose = std::max(worstCompose, Difference((a * b) * v, a * (b * v)));
    worstInverse = std::max(worstInverse, Difference(a.Inverse() * (a * v), v));
    // The mask keeps the low 16 bits, also for negative draws, so t runs from 0 to 65535 raws,
    // just short of 1.
    const SimQuaternion s = SimQuaternion::Slerp(a, b, R(unit(rng) & 0xFFFF));
    // Normalising a vector of unit length changes nothing, so the change it makes here measures
    // how far slerp strayed from that length.
    worstLength = std::max(worstLength, Difference(s.Normalized(), s));
  }
  EXPECT_LE(worstLook, 3);
  EXPECT_LE(worstLevel, 2);
  // Errors in the parts of a rotation grow with the vector they turn, so these two bounds are much
  // wider than those for unit vectors.
  EXPECT_LE(worstCompose, 64);  // vectors of up to 8 units
  EXPECT_LE(worstInverse, 64);
  EXPECT_LE(worstLength, 2);
}

// A turn about Y takes the pair's normalise: against the four parts' plain steps for edge and random
// parts of every size, both signs, with x and z zero (and one of them not, which keeps the four).
TEST(SimQuaternion, NormalizedTurnAboutYMatchesThePlainSteps) {
  const std::vector<std::int64_t> edges{0, 1, -1, 46341, -46340, 65535, 65536, -65537, 113511, (std::int64_t{1} << 31) - 1,
                                        std::int64_t{1} << 31, -(std::int64_t{1} << 40), INT64_MAX, INT64_MIN};
  // The reference returns four zeros unchanged. For y = INT64_MIN and the rest 0 it first drops
  // two bits, to -2^61, takes the root of 2^126, which is 2^63, and gets -2^61 * 2^18 / 2^63 =
  // -65536, a clean unit part.
  const auto expectSame = [](const SimQuaternion& q) {
    ASSERT_EQ(q.Normalized(), reference::Normalized(q)) << q.x.raw << " " << q.y.raw << " " << q.z.raw << " " << q.w.raw;
  };
  for (const std::int64_t y : edges) {
    for (const std::int64_t w : edges) {
      expectSame(Q(0, y, 0, w));
      // A single raw in x or z is enough to rule out the pair's steps, even when it is too small
      // to change the rounded result.
      expectSame(Q(1, y, 0, w));
      expectSame(Q(0, y, -1, w));
    }
  }
  std::mt19937_64 rng(41);
  const auto part = [&] {
    const auto magnitude = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
    return rng() % 2 == 0 ? -magnitude : magnitude;
  };
  for (int i = 0; i < 200000; ++i) {
    expectSame(Q(0, part(), 0, part()));
    // The shift by 40 leaves parts of up to 2^23 raws, or 128 units, so small lengths get as many
    // draws as huge ones.
    expectSame(Q(0, part() >> 40, 0, part() >> 40));  // a blend of two facings
  }
}

// The blend of two turns about Y takes the pair's steps: against the four parts' plain steps for
// facings around the turn, both ways round, with blends inside and past the ends, and with one part
// off Y (which keeps the four).
TEST(SimQuaternion, LerpUnclampedOfTurnsAboutYMatchesThePlainSteps) {
  // The reference takes its dot product in 128 bits and negates the target when that dot is below
  // zero. Both forms must choose the same sign, also when the dot is close to zero.
  const auto expectSame = [](const SimQuaternion& a, const SimQuaternion& b, SimFixed t) {
    ASSERT_EQ(SimQuaternion::LerpUnclamped(a, b, t), reference::LerpUnclamped(a, b, t))
        << a.y.raw << " " << a.w.raw << " to " << b.x.raw << " " << b.y.raw << " " << b.w.raw << " t " << t.raw;
  };
  std::mt19937_64 rng(47);
  // Two turns either way let the half angle pass through a full circle, so a facing turns up with
  // both signs of its quaternion.
  std::uniform_int_distribution<std::int64_t> degrees(-720, 720);
  // Raws from -65536 to 131072 make t run from -1 to 2.
  std::uniform_int_distribution<std::int64_t> blend(-65536, 2 * 65536);
  for (int i = 0; i < 100000; ++i) {
    const SimQuaternion a = E(0, degrees(rng), 0);
    const SimQuaternion b = E(0, degrees(rng), 0);
    const SimFixed t = R(blend(rng));
    expectSame(a, b, t);
    // The negated target is the same rotation with the opposite dot, so together with the call
    // above both branches of the sign choice are taken unless the dot is 0.
    expectSame(a, SimQuaternion{-b.x, -b.y, -b.z, -b.w}, t);
    expectSame(a, SimQuaternion{R(1), b.y, b.z, b.w}, t);
  }
  // The dot is near -2^126, so the target is negated, and negating INT64_MIN wraps back to itself.
  // The blend then starts from parts at both ends of the range, and both forms must wrap alike.
  expectSame(Q(0, INT64_MAX, 0, 3), Q(0, INT64_MIN, 0, -3), SimFixed::kHalf);
}

// The look rotation against its plain steps: level forwards (the short path) and the rest, with world
// up and other ups. Edge directions in every pairing, then random directions of every size.
TEST(SimQuaternion, LookRotationMatchesThePlainSteps) {
  const std::vector<std::int64_t> edges{0, 1, -1, 2, 3, 46341, -46340, 65535, 65536, -65536, 65537, 113511,
                                        std::int64_t{1} << 31, -(std::int64_t{1} << 40), INT64_MAX, INT64_MIN};
  // Up need not be a unit vector or square to forward. The last entry is a single raw away from
  // world up, so a shortcut for world up must not accept it.
  const std::vector<SimVector3> ups{SimVector3::kUp, SimVector3::kDown, SimVector3::kRight, SimVector3::kBack, V(0, 2, 0),
                                    V(1, 1, 0), SimVector3{R(1), R(65536), R(0)}};
  // A zero forward gives the identity. A forward parallel to up leaves no right axis, and the
  // reference then normalises (-f.y, f.x, 0, 1 + f.z): straight up gives (-65536, 0, 0, 65536) and
  // so (-46341, 0, 0, 46341). Straight back would make all four zero and is answered by a half
  // turn about Y.
  const auto expectSame = [](const SimVector3& forward, const SimVector3& up) {
    ASSERT_EQ(SimQuaternion::LookRotation(forward, up), reference::LookRotation(forward, up))
        << forward.x.raw << " " << forward.y.raw << " " << forward.z.raw << " up " << up.x.raw << " " << up.y.raw << " "
        << up.z.raw;
  };
  for (const std::int64_t x : edges) {
    for (const std::int64_t z : edges) {
      // The heights are level, one raw off level, one unit down, and equal to x, so the inputs
      // reach both the short path and the full one. With x and z both zero they also give the zero
      // and the vertical forward.
      for (const std::int64_t y : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-65536}, x}) {
        for (const SimVector3& up : ups) {
          expectSame({R(x), R(y), R(z)}, up);
        }
      }
    }
  }
  std::mt19937_64 rng(23);
  const auto part = [&] {
    const auto magnitude = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
    return rng() % 2 == 0 ? -magnitude : magnitude;
  };
  for (int i = 0; i < 200000; ++i) {
    const SimVector3 level{R(part()), R(0), R(part())};
    expectSame(level, SimVector3::kUp);
    expectSame({R(part() >> 40), R(0), R(part() >> 40)}, SimVector3::kUp);  // stick-sized
    // The height is at most 2^13 raws, an eighth of a unit. Even rounds use world up; odd ones
    // walk through the list, and as it has seven entries, odd indices still reach them all.
    expectSame({R(part()), R(part() >> 50), R(part())}, i % 2 == 0 ? SimVector3::kUp : ups[i % ups.size()]);
  }
}

// Every level direction of unit length, as walking and dribbling pass them: both signs of z around
// the whole turn, through the axes, the half turn and the edges where the basis changes its case.
TEST(SimQuaternion, LookRotationOfEveryLevelUnitDirectionMatchesThePlainSteps) {
  // With world up the sum of the basis diagonal is 1 + 2z, so the case changes where z passes
  // -0.5, at x near 56756 on either side. Stepping x by one raw crosses that edge and both axes.
  for (std::int64_t x = -65536; x <= 65536; ++x) {
    // Rounds z down to the unit circle: x = 39322 leaves 2748747612, whose root is 52428.5, so z
    // is 52428. At x = 65536 the difference is 0 and z is 0.
    const auto z = static_cast<std::int64_t>(reference::Isqrt(static_cast<std::uint64_t>((std::int64_t{1} << 32) - x * x)));
    // Using z and z + 1 brackets the circle, so the lengths fall at or just below one and just
    // above it.
    for (const SimVector3& forward : {Raw3(x, 0, z), Raw3(x, 0, -z), Raw3(x, 0, z + 1), Raw3(x, 0, -z - 1)}) {
      ASSERT_EQ(SimQuaternion::LookRotation(forward), reference::LookRotation(forward)) << x << " " << forward.z.raw;
    }
  }
}

}  // namespace
}  // namespace simfw
