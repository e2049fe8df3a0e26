#pragma once
// A connection component whose server envelopes are P (Msg::MS2C or BattleMsg::BS2C), one per
// concrete type T, living on the persistent scene object "NetWorkSocketManager" beside the other
// connection. The connection's contract is SocketConnection's; the component adds its lifetime and
// its frame hook:
// - Instance() makes the object (when no active one has that name) and the component on first use,
//   and again once the component has been destroyed or is about to be. Main thread, with a current
//   engine; the creation is tested again under a lock of its own.
// - Creation runs OnAwake, the first frame OnStart, every frame update Poll() (at most
//   kDispatchBudget envelopes dispatched) and then OnUpdate; destruction closes the connection
//   quietly, then runs BeforeDestroy.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>

#include "net/Envelope.h"
#include "net/PackCodec.h"
#include "net/SocketConnection.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

inline constexpr const char* kNetWorkSocketManagerName = "NetWorkSocketManager";

template <class T, MSGInterface P>
class NetWorkSocketBase : public engine::Behaviour, public SocketConnection {
 public:
  [[nodiscard]] static T* Instance() {
    if (T* current = Live(instance_.Get())) {
      return current;
    }
    std::lock_guard lock(lock_);
    if (Live(instance_.Get()) == nullptr) {
      engine::GameObject* host = engine::GameObject::Find(kNetWorkSocketManagerName);
      if (host == nullptr) {
        host = engine::GameObject::Create(kNetWorkSocketManagerName);
      }
      engine::Object::DontDestroyOnLoad(host);
      T* component = Live(host->GetComponent<T>());
      instance_ = component != nullptr ? component : host->AddComponent<T>();
    }
    return instance_.Get();
  }

  // The frame hook; public so that a connection made outside a scene can be driven by hand.
  void Update() final {
    Poll();
    OnUpdate();
  }

 protected:
  NetWorkSocketBase(std::int32_t lostCommandId, std::string_view logName, std::string_view envelopeName,
                    const std::atomic<bool>* matchPlaying, const SocketConnectionOptions& options)
      : SocketConnection(Identity{lostCommandId, logName, envelopeName, matchPlaying, &Decode}, options) {}

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void BeforeDestroy() {}

  void Awake() final { OnAwake(); }
  void Start() final { OnStart(); }
  void OnDestroy() final {
    Close();
    BeforeDestroy();
  }

 private:
  // A component being destroyed counts as missing.
  static T* Live(T* component) noexcept {
    return component != nullptr && !component->IsDestroyPending() ? component : nullptr;
  }

  static CodecResult<Received> Decode(std::span<const std::uint8_t> body) {
    auto envelope = PackCodec::Deserialize<P>(body);
    if (!envelope) {
      return CodecResult<Received>::Failure(envelope.error());
    }
    return Received{static_cast<std::int32_t>(envelope->commandid()), EnvelopeData(*envelope)};
  }

  static inline std::recursive_mutex lock_;
  static inline engine::Ref<T> instance_;
};

}  // namespace Corvane
