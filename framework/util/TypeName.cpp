/*
 * Turns a type's mangled name into readable text, and shortens it by cutting off the enclosing
 * scopes.
 */
#include "framework/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Corvane {

std::string QualifiedTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its buffer with malloc, so it is released with free.
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
  std::string name = QualifiedTypeName(type);
  // Template arguments may hold "::" of their own; cut at the last separator outside them.
  int depth = 0;
  // For "Corvane::Box<Corvane::Item>" this ends at 9, which leaves "Box<Corvane::Item>"; a name
  // without a separator stays whole.
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace Corvane
