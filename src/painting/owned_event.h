#pragma once

#include <functional>
#include <utility>

#include "platform/core/event.h"

namespace velmora {

// An event that everyone may subscribe to but only its owner may raise:
// Subscribe and Unsubscribe are public, Raise is reachable from Owner alone.
template <typename Owner, typename... Args>
class OwnedEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Appends a handler; the returned id removes exactly this subscription.
  int Subscribe(Handler handler) { return event_.Subscribe(std::move(handler)); }
  void Unsubscribe(int id) { event_.Unsubscribe(id); }
  bool empty() const { return event_.empty(); }
  std::size_t size() const { return event_.size(); }

 private:
  friend Owner;
  void Raise(Args... args) const { event_.Raise(args...); }

  Event<Args...> event_;
};

}  // namespace velmora
