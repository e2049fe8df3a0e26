#pragma once
// A plain account record that scripts create and read ("TestAccount": id, name, sex).
#include <cstdint>
#include <string>
#include <utility>

namespace DevTools {

struct TestAccount {
  std::int32_t id = 0;
  std::string name;
  std::int32_t sex = 0;

  TestAccount() = default;
  TestAccount(std::int32_t id, std::string name, std::int32_t sex) : id(id), name(std::move(name)), sex(sex) {}
};

}  // namespace DevTools
