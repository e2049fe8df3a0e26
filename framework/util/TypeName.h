#pragma once
// Readable names of C++ types, for logs and for objects named after their type.
#include <string>
#include <typeinfo>

namespace Corvane {

// The demangled name, namespaces included ("Corvane::PanelManager").
[[nodiscard]] std::string QualifiedTypeName(const std::type_info& type);
// The name without namespaces or enclosing classes ("PanelManager").
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);

}  // namespace Corvane
