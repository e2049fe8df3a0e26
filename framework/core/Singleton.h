#pragma once
// Base of plain single-instance classes: the instance is made with T's default constructor on first
// use. Not locked: main thread only. Dispose releases what the instance holds but keeps the instance,
// so Instance() keeps returning the same object.
#include <memory>

namespace Corvane {

template <typename T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
  virtual ~Singleton() = default;

  [[nodiscard]] static T& Instance() {
    std::unique_ptr<T>& instance = Storage();
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

  virtual void Dispose() {}

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& Storage() {
    static std::unique_ptr<T> m_Instance;
    return m_Instance;
  }
};

}  // namespace Corvane
