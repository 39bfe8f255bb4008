#pragma once
// The listeners of one notification (log lines, window events, scene loads, clicks, frame hooks, game
// events), called in ascending order, then in the order added.
//
// Listeners may add and remove listeners (themselves or others), clear the list and dispatch again from
// inside a dispatch. The rules, the same for every list:
// - a dispatch calls the listeners present when it starts; one added meanwhile waits for the next
//   dispatch (a nested dispatch that starts after the addition already calls it, after the others);
// - a listener removed meanwhile is not called again, by this dispatch or any other (its owner may
//   already be gone), and every other listener is still called;
// - removing an unknown or already removed id does nothing.
// The list itself must outlive its dispatches: owners that a listener may destroy (scene objects) are
// freed at the end of the frame, never under a running listener.
//
// Dispatching allocates nothing and moves no listener, so that it costs little more than calling the
// listeners directly. Listeners live inline in one vector that only changes shape while no dispatch of
// this list runs; those added during a dispatch wait in heap entries (which do not move either), and
// join the vector, and removed ones are erased, when the outermost dispatch ends.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerList() = default;
    ~ListenerList() { assert(dispatching_ == 0 && "a listener list destroyed by one of its listeners"); }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Ids start at 1 and are never reused by this list.
    ListenerId Add(Listener listener, int order = 0);
    void Remove(ListenerId id);
    void Clear();

    void Dispatch(Args... args);

    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

private:
    struct Entry {
        Listener listener;
        ListenerId id;
        int order;
        bool active;
    };

    // Also restores the list when a listener throws.
    class DispatchScope {
    public:
        explicit DispatchScope(ListenerList& list) : list_(list) { ++list_.dispatching_; }
        ~DispatchScope() {
            if (--list_.dispatching_ == 0 && list_.needsUpkeep_) [[unlikely]]
                list_.Upkeep();
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        ListenerList& list_;
    };

    Entry* FindActive(ListenerId id);
    void Insert(Entry entry);
    // Kept out of line so that a dispatch stays small enough to inline.
    [[gnu::noinline]] void Upkeep();

    std::vector<Entry> entries_;                   // sorted; the same buffer while a dispatch runs
    std::vector<std::unique_ptr<Entry>> waiting_;  // added during a dispatch, in the order added
    ListenerId nextId_ = 1;
    int dispatching_ = 0;
    bool needsUpkeep_ = false;
};

template <class... Args>
ListenerId ListenerList<Args...>::Add(Listener listener, int order) {
    const ListenerId id = nextId_++;
    if (dispatching_ > 0) {
        waiting_.push_back(std::make_unique<Entry>(Entry{std::move(listener), id, order, true}));
        needsUpkeep_ = true;
    } else {
        Insert(Entry{std::move(listener), id, order, true});
    }
    return id;
}

template <class... Args>
void ListenerList<Args...>::Remove(ListenerId id) {
    if (Entry* entry = FindActive(id)) {
        entry->active = false;
        needsUpkeep_ = true;
        if (dispatching_ == 0) Upkeep();
    }
}

template <class... Args>
void ListenerList<Args...>::Clear() {
    for (Entry& entry : entries_)
        entry.active = false;
    for (auto& entry : waiting_)
        entry->active = false;
    needsUpkeep_ = true;
    if (dispatching_ == 0) Upkeep();
}

// Marked inline so that the compiler inlines it as it would a body written in the class.
template <class... Args>
inline void ListenerList<Args...>::Dispatch(Args... args) {
    DispatchScope scope(*this);
    // The receivers are fixed here; the settled vector keeps its buffer until the outermost dispatch
    // ends. The waiting list may grow meanwhile, hence each of its slots is read afresh.
    const std::size_t settledCount = entries_.size();
    const std::size_t waitingCount = waiting_.size();
    for (std::size_t i = 0; i < settledCount; ++i) {
        Entry& entry = entries_[i];
        if (entry.active) entry.listener(args...);
    }
    for (std::size_t i = 0; i < waitingCount; ++i) {
        Entry& entry = *waiting_[i];
        if (entry.active) entry.listener(args...);
    }
}

template <class... Args>
std::size_t ListenerList<Args...>::Size() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_)
        count += entry.active ? 1 : 0;
    for (const auto& entry : waiting_)
        count += entry->active ? 1 : 0;
    return count;
}

template <class... Args>
typename ListenerList<Args...>::Entry* ListenerList<Args...>::FindActive(ListenerId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id && entry.active) return &entry;
    }
    for (auto& entry : waiting_) {
        if (entry->id == id && entry->active) return entry.get();
    }
    return nullptr;
}

template <class... Args>
void ListenerList<Args...>::Insert(Entry entry) {
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                               [](const Entry& a, const Entry& b) { return a.order < b.order; });
    entries_.insert(at, std::move(entry));
}

// Only while no dispatch of this list runs: erases removed entries and settles waiting ones.
template <class... Args>
void ListenerList<Args...>::Upkeep() {
    needsUpkeep_ = false;
    // Destroying a listener may remove or add listeners of this list (through its captures), so the
    // removed ones are destroyed only once the list is consistent again.
    auto firstRemoved = std::stable_partition(entries_.begin(), entries_.end(),
                                              [](const Entry& entry) { return entry.active; });
    std::vector<Entry> removed(std::make_move_iterator(firstRemoved),
                               std::make_move_iterator(entries_.end()));
    entries_.erase(firstRemoved, entries_.end());
    std::vector<std::unique_ptr<Entry>> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& entry : waiting) {
        if (entry->active) Insert(std::move(*entry));
    }
}

}  // namespace engine
