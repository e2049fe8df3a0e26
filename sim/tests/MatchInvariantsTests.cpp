/*
 * Checks that the invariant finder reports exactly what was broken. Each table row corrupts a
 * freshly started two-role match by writing straight into its frame and returns the entity
 * expected to be blamed. The finder runs before the corruption, where it must find nothing, and
 * again after it.
 */
#include "sim/checks/MatchInvariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/simfw/physics/PhysicsContacts.h"
#include "sim/tests/RoleTestMatch.h"

namespace Sim {
namespace {

using Testing::Dec;
using Testing::RoleTestMatch;

// Each invariant broken on its own in a match's frame: the breach names the tick, the entity and the
// value found.
TEST(MatchInvariants, EachBreachNamesTheTickTheEntityAndTheValue) {
  struct Case {
    const char* name;
    std::function<EntityHandle(RoleTestMatch&)> breakIt;  // answers the entity to blame
    // Matched as a substring, so a row can leave out text it can't predict, such as the id of the
    // collider's entity.
    std::string found;                                    // in the description
  };
  const Case cases[] = {
      {"ball below the ground",
       [](RoleTestMatch& m) {
         // Released first, so that moving the ball doesn't also pull it away from a holder.
         m.LooseBall();
         m.Ball().position = {Dec(3), Dec(-2), Dec(4)};
         return m.Game().football;
       },
       "ball outside the pitch at (3.000, -2.000, 4.000)"},
      {"ball put back by the physics",
       [](RoleTestMatch& m) {
         // Only the counter is set and no body moves; the breach is still expected to blame the
         // ball.
         m.Frame().GetSingleton<simfw::PhysicsContacts>()->bodiesPutBack = 2;
         return m.Game().football;
       },
       "a body was put back into the world box (2 so far)"},
      {"role off the ground",
       [](RoleTestMatch& m) {
         m.Place(1, {Dec(4), Dec(2), Dec(-6)});
         return m.Role(1);
       },
       "role off the ground at (4.000, 2.000, -6.000)"},
      {"role inside a penalty area's blocker",
       [](RoleTestMatch& m) {
         m.Place(1, {Dec(4), {}, Dec(-25)});
         return m.Role(1);
       },
       "deep in the collider of entity"},
      {"holder away from its ball",
       [](RoleTestMatch& m) {
         // The ball stays at z -0.4, so the gap is -0.4 - (-3.4) = 3.000.
         m.Place(0, {{}, {}, Dec(-3.4)});  // the ball at its foot, 0.6 ahead of the kick-off spot
         return m.Role(0);
       },
       "holder 3.000 from the ball"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoleTestMatch m(2);
    m.Start();
    ASSERT_FALSE(Checks::FindInvariantBreach(m.Frame())) << "the kick-off is sound";
    const EntityHandle blamed = c.breakIt(m);
    // No tick is stepped after the corruption, so the simulation can't correct or shift the values
    // before they are read.
    const auto breach = Checks::FindInvariantBreach(m.Frame());
    ASSERT_TRUE(breach);
    EXPECT_EQ(breach->tick, m.Frame().Tick());
    EXPECT_EQ(breach->entity, blamed);
    EXPECT_NE(breach->what.find(c.found), std::string::npos) << breach->what;
    EXPECT_NE(breach->Describe().find("tick " + std::to_string(m.Frame().Tick())), std::string::npos);
  }
}

}  // namespace
}  // namespace Sim
