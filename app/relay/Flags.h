#pragma once
// The command line of the relay programs: "--name value" pairs and bare "--name" switches, each
// name one of those the program knows; a later one replaces an earlier one. Errors are texts for
// the usage line, never exceptions.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace app {

class Flags {
 public:
  // `valued`: names that take a value; `switches`: names that do not.
  Flags(const std::vector<std::string>& args, const std::set<std::string>& valued, const std::set<std::string>& switches);

  [[nodiscard]] bool Has(const std::string& name) const { return values_.contains(name); }
  [[nodiscard]] std::optional<std::string> Text(const std::string& name) const;
  // The value as a whole number in [min, max]; none when absent or bad (a bad one is an error).
  [[nodiscard]] std::optional<std::int64_t> Number(const std::string& name, std::int64_t min, std::int64_t max);
  // The first error met, empty when none.
  [[nodiscard]] const std::string& Error() const noexcept { return error_; }

 private:
  std::map<std::string, std::string> values_;
  std::string error_;
};

}  // namespace app
