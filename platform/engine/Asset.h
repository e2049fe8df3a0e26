#pragma once
// Loaded assets: shared, immutable after loading, kept alive by whoever holds them (the caches of
// the caller, the bundle they came from). Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/PropertyMap.h"
#include "platform/engine/Quaternion.h"

namespace engine {

class GameObject;
class Transform;

class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;
  [[nodiscard]] const std::string& GetName() const noexcept { return name_; }

 private:
  std::string name_;
};

// Raw bytes (text in UTF-8, or any binary payload).
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}
  [[nodiscard]] const std::string& Text() const noexcept { return bytes_; }
  [[nodiscard]] std::string_view Bytes() const noexcept { return bytes_; }

 private:
  std::string bytes_;
};

// A component of a template: its registered type name (ComponentTypes) and its settings.
struct PrefabComponent {
  std::string type;
  PropertyMap properties;
};

// One object of a template: its name, state, transform, components and children.
struct PrefabNode {
  std::string name;
  bool active = true;
  std::string tag = "Untagged";
  int layer = 0;
  std::string transformType;  // empty: Transform; else a registered transform type
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();
  PropertyMap transformProperties;  // read by the transform (a RectTransform's anchors ...)
  std::vector<PrefabComponent> components;
  std::vector<PrefabNode> children;
};

// A template of objects, instantiated into the scene.
class Prefab final : public Asset {
 public:
  Prefab(std::string name, PrefabNode root) : Asset(std::move(name)), root_(std::move(root)) {}
  [[nodiscard]] const PrefabNode& Root() const noexcept { return root_; }
  // Builds the whole tree under `parent` (null: a root of the active scene); every component
  // reads its properties, then Awake/OnEnable run once the tree is complete, parents first.
  // Unknown component names are logged and skipped.
  GameObject* Instantiate(Transform* parent = nullptr) const;

 private:
  static GameObject* Build(const PrefabNode& node, Transform* parent, bool isRoot);
  PrefabNode root_;
};

}  // namespace engine
