#pragma once
// A scene object named by a timeline asset: the asset stores a name, each director maps names to
// objects of its scene (TimelineDirector::SetReferenceValue), and the default value serves when the
// name is empty or the director has nothing under it.
#include <string>
#include <string_view>

#include "platform/engine/Object.h"

namespace timeline {

class ExposedPropertyResolver {
 public:
  // Null when nothing is stored under the name (or it has been destroyed).
  [[nodiscard]] virtual engine::Object* GetReferenceValue(std::string_view name) const = 0;

 protected:
  ~ExposedPropertyResolver() = default;
};

template <class T>
struct ExposedReference {
  std::string exposedName;
  engine::Ref<T> defaultValue;

  [[nodiscard]] T* Resolve(const ExposedPropertyResolver* resolver) const {
    if (resolver && !exposedName.empty())
      if (auto* found = dynamic_cast<T*>(resolver->GetReferenceValue(exposedName))) return found;
    return defaultValue.Get();
  }
};

}  // namespace timeline
