/*
 * Current returns the SDK last given to SetCurrent, or, while that is null, a static fake built on
 * the first call.
 */
#include "platform/store/StoreSdk.h"

#include "platform/store/FakeStoreSdk.h"

namespace store {
namespace {

StoreSdk* current = nullptr;

}  // namespace

StoreSdk& Current() {
  static FakeStoreSdk builtIn;
  return current != nullptr ? *current : builtIn;
}

void SetCurrent(StoreSdk* sdk) noexcept { current = sdk; }

}  // namespace store
