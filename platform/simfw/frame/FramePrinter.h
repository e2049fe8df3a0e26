#pragma once
// Text dump of a frame, for diagnostics (determinism reports, tools, tests): a header line with the
// tick, then every live entity in slot order with its components in type order. A component prints
// through the printer registered for its type, field by field; values of a type with a registered
// value printer (a game's enums and typed asset references) print through it. The framework's
// SimTransform has its printer from the start; a component without a printer prints as its bytes in
// hexadecimal. Printers are registered once at set-up; a dump only reads the frame.
#include <functional>
#include <map>
#include <string>

#include "platform/fixed/SimFixed.h"
#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector2.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/frame/ComponentRegistry.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/TypeKey.h"

namespace simfw {

class Frame;

class FramePrinter {
 public:
  FramePrinter();

  template <class T>
  using ValuePrinter = std::function<void(std::string& out, const T& value)>;
  template <class T>
  using ComponentPrinter = std::function<void(std::string& out, const FramePrinter& printer,
                                              const Frame& frame, const T& component)>;

  // A later registration for the same type replaces the earlier one.
  template <class T>
  void AddValuePrinter(ValuePrinter<T> print) {
    values_[TypeKeyOf<T>()] = [print = std::move(print)](std::string& out, const void* value) {
      print(out, *static_cast<const T*>(value));
    };
  }
  template <SimComponent T>
  void AddComponentPrinter(ComponentPrinter<T> print) {
    components_[TypeKeyOf<T>()] = [print = std::move(print)](std::string& out, const FramePrinter& printer,
                                                             const Frame& frame, const void* component) {
      print(out, printer, frame, *static_cast<const T*>(component));
    };
  }

  // Appends the registered form of `value`; false (nothing appended) when T has no value printer.
  template <class T>
  bool PrintValue(std::string& out, const T& value) const {
    const auto found = values_.find(TypeKeyOf<T>());
    if (found == values_.end()) return false;
    found->second(out, &value);
    return true;
  }

  [[nodiscard]] std::string Dump(const Frame& frame) const;

  // The framework's forms: "Asset 1002" ("none" for id 0), "Entity 3:1" ("none"), a SimFixed as its
  // shortest exact decimal ("0.5"), vectors and rotations as "(x, y, z)" and "(x, y, z, w)".
  static void PrintAssetId(std::string& out, AssetId id);
  static void PrintEntity(std::string& out, EntityHandle entity);
  static void PrintFixed(std::string& out, SimFixed value);
  static void PrintVector(std::string& out, const SimVector2& value);
  static void PrintVector(std::string& out, const SimVector3& value);
  static void PrintRotation(std::string& out, const SimQuaternion& value);

 private:
  std::map<TypeKey, std::function<void(std::string&, const void*)>> values_;
  std::map<TypeKey, std::function<void(std::string&, const FramePrinter&, const Frame&, const void*)>>
      components_;
};

}  // namespace simfw
