#pragma once
// A dictionary from a first key to inner dictionaries from a second key to values. Reading through
// operator[] adds the first key with an empty inner dictionary; ContainsKey(key1, key2) never adds.
#include <map>

namespace Corvane {

template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::map<T1, std::map<T2, T3>> {
 public:
  using std::map<T1, std::map<T2, T3>>::contains;

  [[nodiscard]] bool ContainsKey(const T1& key1, const T2& key2) const {
    const auto inner = this->find(key1);
    return inner != this->end() && inner->second.contains(key2);
  }
};

}  // namespace Corvane
