#pragma once
// Per-engine asset state: the built-in resources by path and the bundles open by file.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Asset;
class AssetBundle;

class AssetRegistry {
 public:
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> resources;
  std::map<std::filesystem::path, std::weak_ptr<AssetBundle>> openBundles;
};

}  // namespace engine
