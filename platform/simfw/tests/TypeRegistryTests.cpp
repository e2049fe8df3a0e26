/*
 * Builds one TypeRegistry from components and extra types that overlap each other and the
 * framework's own types, then checks the order of its entries and lookup by type and by name. A
 * type entered twice keeps its first name, and the later name finds nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/FrameGlobals.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/frame/TypeRegistry.h"

namespace simfw {
namespace {

struct Zebra {
  std::int64_t a;
};
struct Apple {
  std::int32_t b;
};
enum class Mango : std::int32_t { A };

std::vector<std::string> Names(const TypeRegistry& registry) {
  std::vector<std::string> names;
  for (const TypeInfo& info : registry.Types()) names.push_back(info.name);
  return names;
}

TEST(TypeRegistry, FrameworkTypesFirstThenTheGameByNameThenTheGlobalsAndTheFirstEntryWins) {
  ComponentRegistry components;
  components.Register<SimTransform>("Transform");  // already a framework type: keeps that entry
  components.Register<Zebra>("Zebra");
  components.Register<Apple>("Apple");
  const TypeRegistry registry(components, {TypeInfoOf<Mango>("Mango"), TypeInfoOf<Apple>("Apple again"),
                                           TypeInfoOf<EntityHandle>("Handle")});

  const auto names = Names(registry);
  ASSERT_GE(names.size(), 5U);
  EXPECT_EQ(names.front(), "EntityHandle");
  EXPECT_EQ(names.back(), "FrameGlobals");
  // FrameGlobals is last, so the three entries before it are the game's own. They were given as
  // Zebra, Apple, Mango and must come out sorted by name. The size check above keeps this iterator
  // arithmetic in range.
  const std::vector<std::string> game(names.end() - 4, names.end() - 1);
  EXPECT_EQ(game, (std::vector<std::string>{"Apple", "Mango", "Zebra"}));
  EXPECT_EQ(registry.Find<SimTransform>()->name, "SimTransform");
  EXPECT_EQ(registry.Find<EntityHandle>()->name, "EntityHandle");
  // Both lookups must return the same entry, not just equal ones.
  EXPECT_EQ(registry.FindByName("Zebra"), registry.Find<Zebra>());
  EXPECT_EQ(registry.FindByName("Handle"), nullptr);
  EXPECT_EQ(registry.FindByName("Apple again"), nullptr);
  EXPECT_EQ(registry.Find<Zebra>()->size, 8U);
  EXPECT_EQ(registry.Find<FrameGlobals>()->size, sizeof(FrameGlobals));
  EXPECT_EQ(registry.Find<double>(), nullptr);
}

}  // namespace
}  // namespace simfw
