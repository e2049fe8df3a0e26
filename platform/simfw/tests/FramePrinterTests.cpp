/*
 * Dumps a small frame as text and compares the result exactly. Custom printers handle some types,
 * the printer's own handle the transform, and a component with neither falls back to hex bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/FrameLayout.h"
#include "platform/simfw/frame/FramePrinter.h"
#include "platform/simfw/frame/SimTransform.h"

namespace simfw {
namespace {

// Has no printer, so its memory is shown as it lies. On a little-endian machine 0x1234 and 0xabcd
// come out as 3412cdab.
struct Marker {
  std::uint16_t a;
  std::uint16_t b;
};
struct Score {
  std::int32_t value;
};
enum class Colour : std::int32_t { Red, Blue };

TEST(FramePrinter, PrintsLiveEntitiesWithRegisteredPrintersAndOtherComponentsAsHex) {
  ComponentRegistry registry;
  registry.Register<Marker>("Marker");
  registry.Register<Score>("Score");
  registry.Register<SimTransform>("SimTransform");
  const FrameLayout layout(registry, FrameConfig{});
  Frame frame(layout, registry);
  const EntityHandle first = frame.CreateEntity();
  const EntityHandle gone = frame.CreateEntity();
  const EntityHandle last = frame.CreateEntity();
  // Leaves a gap between two live entities, so the dump must skip index 1 and go on to 2.
  frame.DestroyEntity(gone);
  frame.AddComponent(first, Marker{0x1234, 0xabcd});
  frame.AddComponent(first, Score{7});
  frame.AddComponent(last, Score{-2});
  frame.AddComponent(
      last, SimTransform{{SimFixed::kHalf, SimFixed{}, SimFixed::FromInt(-3)}, SimQuaternion::kIdentity});

  FramePrinter printer;
  printer.AddValuePrinter<Colour>(
      [](std::string& out, const Colour& c) { out += c == Colour::Red ? "Red" : "Blue"; });
  printer.AddComponentPrinter<Score>(
      [](std::string& out, const FramePrinter& p, const Frame&, const Score& s) {
        out += std::to_string(s.value) + " ";
        // A component printer can hand a nested value back to the printer, which picks the value
        // printer by type: 7 gives Red, -2 gives Blue.
        p.PrintValue(out, s.value < 0 ? Colour::Blue : Colour::Red);
      });
  EXPECT_EQ(printer.Dump(frame),
            "tick 0 (predicted), 2 entities\n"
            "Entity 0:1\n"
            "  Marker 3412cdab\n"
            "  Score 7 Red\n"
            "Entity 2:1\n"
            "  Score -2 Blue\n"
            "  SimTransform {position: (0.5, 0, -3), rotation: (0, 0, 0, 1)}\n");

  std::string out;
  // No value printer is registered for int, so the call reports failure and leaves the text empty.
  EXPECT_FALSE(printer.PrintValue(out, 3));
  FramePrinter::PrintAssetId(out, AssetId{});
  out += ' ';
  FramePrinter::PrintAssetId(out, AssetId{1002});
  out += ' ';
  FramePrinter::PrintEntity(out, EntityHandle::None());
  EXPECT_EQ(out, "none Asset 1002 none");
}

}  // namespace
}  // namespace simfw
