#pragma once
// The global lists that hold short-lived effects. Members take themselves out while
// the list is being walked, and some add others; a walk therefore runs over a copy of
// the list taken when it starts, skips members that left meanwhile, and leaves members
// added during the walk for the next one.
#include <algorithm>
#include <memory>
#include <vector>

// Base of every listed effect: remembers which list holds it (at most one).
class TListedEffect {
 public:
  virtual ~TListedEffect() = default;
  const void* listedIn = nullptr;
};

template <class T>
class TEffectList {
 public:
  using Ptr = std::shared_ptr<T>;

  void add(const Ptr& item) {
    if (!item || item->listedIn == this) return;
    item->listedIn = this;
    items.push_back(item);
  }
  // Takes the member out and hands back the list's reference, so a member removing
  // itself can stay alive to the end of what it is doing; removing what is not listed
  // does nothing.
  [[nodiscard]] Ptr remove(const T* item) {
    if (!item || item->listedIn != this) return nullptr;
    auto it = std::find_if(items.begin(), items.end(), [item](const Ptr& p) { return p.get() == item; });
    if (it == items.end()) return nullptr;
    Ptr kept = *it;
    items.erase(it);
    kept->listedIn = nullptr;
    return kept;
  }
  bool contains(const T* item) const { return item && item->listedIn == this; }
  void clear() {
    for (auto& p : items) p->listedIn = nullptr;
    items.clear();
  }
  bool empty() const { return items.empty(); }
  size_t size() const { return items.size(); }
  const std::vector<Ptr>& all() const { return items; }

  // Calls f on every member present when the walk started and still listed.
  template <class F>
  void forEach(F f) {
    const std::vector<Ptr> snapshot = items;
    for (const Ptr& p : snapshot)
      if (p->listedIn == this) f(*p);
  }

  TEffectList() = default;
  TEffectList(const TEffectList&) = delete;
  TEffectList& operator=(const TEffectList&) = delete;
  ~TEffectList() { clear(); }

 private:
  std::vector<Ptr> items;
};
