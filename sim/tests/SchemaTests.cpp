/*
 * Registers the components, builds the type registry from them and compares it with the four
 * schema lists. Each entry is looked up by its C++ type, then the order of the registry's own list
 * is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/simfw/frame/SimTransform.h"
#include "sim/setup/ComponentSetup.h"
#include "sim/setup/Schema.h"

namespace Sim {
namespace {

TEST(MakeTypeRegistry, ListsEverySchemaTypeWithItsSizeInNameOrderAfterTheFrameworkTypes) {
  simfw::ComponentRegistry components;
  RegisterComponents(components);
  const simfw::TypeRegistry registry = MakeTypeRegistry(components);

  const auto expectListed = [&](const auto& entry) {
    using T = typename std::remove_cvref_t<decltype(entry)>::Type;
    const simfw::TypeInfo* info = registry.Find<T>();
    // A failed ASSERT returns from this lambda alone, so a missing type skips its own name and
    // size checks but not the checks further down.
    ASSERT_NE(info, nullptr) << entry.name;
    EXPECT_EQ(info->name, entry.name);
    EXPECT_EQ(info->size, sizeof(T)) << entry.name;
  };
  ForEachSchemaEntry(kSchemaComponents, expectListed);
  ForEachSchemaEntry(kSchemaStructs, expectListed);
  ForEachSchemaEntry(kSchemaEnums, expectListed);
  ForEachSchemaEntry(kSchemaAssetRefs, expectListed);
  EXPECT_EQ(registry.FindByName("SimCollider")->size,
            components.Info(components.FindByName("SimCollider")).size);

  // The game's part is sorted by name; SimTransform stays with the framework's types before it.
  const auto types = registry.Types();
  const auto first =
      std::find_if(types.begin(), types.end(), [](const auto& t) { return t.name == "AnimationFlag"; });
  ASSERT_NE(first, types.end());
  // Compares addresses, so it relies on Find and Types pointing into the same array.
  EXPECT_LT(registry.Find<simfw::SimTransform>(), &*first);
  // The range stops one short of the end because the last entry is checked by its position
  // instead.
  EXPECT_TRUE(
      std::is_sorted(first, types.end() - 1, [](const auto& a, const auto& b) { return a.name < b.name; }));
  EXPECT_EQ(types.back().name, "FrameGlobals");
}

}  // namespace
}  // namespace Sim
