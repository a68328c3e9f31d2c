// SPDX-License-Identifier: GPL-3.0-or-later
// WEvent: a list of handlers bound to one event of one object; WLifetime: whether that
// object still exists after its handlers ran.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class WLifeWatch;

// Held by an object whose handlers may delete it. Whoever fires one of its events and goes on
// using it afterwards takes a watch first and asks it after firing.
class WLifetime {
 public:
  WLifetime() = default;
  // A copy is a new life: it is not watched by the watches of the original.
  WLifetime(const WLifetime&) {}
  WLifetime& operator=(const WLifetime&) { return *this; }
  WLifeWatch watch() const;

 private:
  std::shared_ptr<char> token_ = std::make_shared<char>();
};

class WLifeWatch {
 public:
  // False once the watched object is destroyed.
  bool is_alive() const { return !token_.expired(); }

 private:
  friend class WLifetime;
  explicit WLifeWatch(std::weak_ptr<char> token) : token_(std::move(token)) {}
  std::weak_ptr<char> token_;
};

inline WLifeWatch WLifetime::watch() const {
  return WLifeWatch(token_);
}

// Handlers return whether they handled the event. Firing calls the newest handler first and
// stops at the first that returns true. A handler may remove handlers, or even destroy the
// object that owns the event: firing notices and stops.
template <typename... Args>
class WEvent {
 public:
  using Handler = std::function<bool(Args...)>;
  using HandlerId = std::uint64_t;

  WEvent() = default;
  WEvent(const WEvent&) = delete;
  WEvent& operator=(const WEvent&) = delete;

  // Binds `handler`; the id serves to remove it again.
  HandlerId add(Handler handler) {
    handlers_.emplace_back(next_id_, std::make_shared<Handler>(std::move(handler)));
    return next_id_++;
  }

  // Unbinds the handler with this id; false if it was not bound.
  bool remove(HandlerId id) {
    const auto before = handlers_.size();
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    return handlers_.size() != before;
  }

  void remove_all() { handlers_.clear(); }
  bool is_empty() const { return handlers_.empty(); }

  // Calls the handlers, newest first, until one returns true; returns whether one did. A
  // handler that destroyed this event's owner ends the firing too, reported as handled:
  // nothing more may be done to the owner.
  bool fire(Args... args) {
    const WLifeWatch alive = lifetime_.watch();
    const auto snapshot = handlers_;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
      if (!is_bound(entry->first)) continue;  // removed by an earlier handler of this firing
      const bool handled = (*entry->second)(args...);
      if (!alive.is_alive()) return true;
      if (handled) return true;
    }
    return false;
  }

 private:
  bool is_bound(HandlerId id) const {
    for (const auto& entry : handlers_)
      if (entry.first == id) return true;
    return false;
  }

  std::vector<std::pair<HandlerId, std::shared_ptr<Handler>>> handlers_;
  HandlerId next_id_ = 1;
  WLifetime lifetime_;
};

// Where the mouse is, in pixels relative to the object that reports the event.
struct WMouseEvent {
  int x = 0;
  int y = 0;
};
