#pragma once
// Placeholder until asset loading lands: the manager of bundles, built-in resources and the cache.
#include "framework/facade/Base.h"

namespace Corvane {

class AssetBundleManager : public Manager {};

}  // namespace Corvane
