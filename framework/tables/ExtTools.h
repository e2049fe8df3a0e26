#pragma once
// Cell parsing for the config tables, and the get-or-add component helper. Numbers are parsed in
// one fixed format (optional sign, '.' as the decimal separator, blanks around) whatever the device's
// language, so a table reads the same on every device. A missing cell (nullopt) fails every parse.
#include <optional>
#include <string_view>

#include "framework/util/Result.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

class ExtTools {
 public:
  [[nodiscard]] static Result<int> ToInt(const std::optional<std::string_view>& text);
  [[nodiscard]] static Result<float> ToFloat(const std::optional<std::string_view>& text);
  // The words true or false in any letter case, blanks around allowed; nothing else.
  [[nodiscard]] static Result<bool> ToBool(const std::optional<std::string_view>& text);

  template <class T>
  static T* GetOrAddComponent(engine::GameObject& gameObject) {
    if (T* found = gameObject.GetComponent<T>()) return found;
    return gameObject.AddComponent<T>();
  }
};

}  // namespace Corvane
