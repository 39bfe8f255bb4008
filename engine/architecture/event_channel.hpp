#pragma once
// The ordered list of handlers of one event type.
//
// Handlers may subscribe and unsubscribe (themselves or others) while a publication of their own type
// runs, and publications nest. So that this stays safe, and publication stays allocation-free and close
// to the cost of calling the handlers directly:
// - a publication calls the handlers subscribed when it starts, in subscription order;
// - handlers live inline in one vector, which only changes shape while no publication of this channel
//   runs, so a running handler is never moved. Handlers subscribed during a publication wait in a side
//   list of heap entries (which do not move either) and join the vector when the last publication of
//   this channel ends; a nested publication that starts after their subscription already calls them;
// - unsubscribing during a publication only marks the entry, and the entry is skipped from then on: its
//   owner may already be gone, so calling it would be a use-after-free. Marked entries are erased when
//   the last publication of this channel ends, never under a running handler.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::detail {

class ChannelBase {
public:
    virtual ~ChannelBase() = default;
    // Unknown or already removed ids are ignored, which makes ending a subscription idempotent.
    virtual void Remove(std::uint64_t id) = 0;
};

template <class E>
class Channel final : public ChannelBase {
public:
    using Handler = std::function<void(const E&)>;

    std::uint64_t Add(Handler handler) {
        const std::uint64_t id = nextId_++;
        if (publishing_ > 0) {
            pending_.push_back(std::make_unique<Entry>(Entry{std::move(handler), id, true}));
            needsUpkeep_ = true;
        } else {
            entries_.push_back(Entry{std::move(handler), id, true});
        }
        return id;
    }

    void Remove(std::uint64_t id) override {
        if (Entry* entry = FindActive(id)) {
            entry->active = false;
            needsUpkeep_ = true;
            if (publishing_ == 0) Upkeep();
        }
    }

    void Publish(const E& event) {
        PublishingScope scope(*this);
        // The receivers are fixed here. The settled vector keeps its shape until the last publication
        // of this channel ends; the side list may grow, hence each slot is re-read.
        const std::size_t settled = entries_.size();
        const std::size_t waiting = pending_.size();
        for (std::size_t i = 0; i < settled; ++i) {
            Entry& entry = entries_[i];
            if (entry.active) entry.handler(event);
        }
        for (std::size_t i = 0; i < waiting; ++i) {
            Entry& entry = *pending_[i];
            if (entry.active) entry.handler(event);
        }
    }

    std::size_t ActiveCount() const {
        std::size_t count = 0;
        for (const Entry& entry : entries_) {
            count += entry.active ? 1 : 0;
        }
        for (const auto& entry : pending_) {
            count += entry->active ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        Handler handler;
        std::uint64_t id;
        bool active;
    };

    // Also restores the state when a handler throws.
    class PublishingScope {
    public:
        explicit PublishingScope(Channel& channel) : channel_(channel) { ++channel_.publishing_; }
        ~PublishingScope() {
            if (--channel_.publishing_ == 0 && channel_.needsUpkeep_) channel_.Upkeep();
        }
        PublishingScope(const PublishingScope&) = delete;
        PublishingScope& operator=(const PublishingScope&) = delete;

    private:
        Channel& channel_;
    };

    Entry* FindActive(std::uint64_t id) {
        for (Entry& entry : entries_) {
            if (entry.id == id && entry.active) return &entry;
        }
        for (auto& entry : pending_) {
            if (entry->id == id && entry->active) return entry.get();
        }
        return nullptr;
    }

    // Only while no publication of this channel runs: erases marked entries and settles waiting ones.
    void Upkeep() {
        needsUpkeep_ = false;
        // Destroying a handler may end further subscriptions of this channel (through its captures), so
        // the handlers are destroyed only once the lists are consistent again.
        std::vector<Entry> doomed;
        auto firstMarked = std::stable_partition(entries_.begin(), entries_.end(),
                                                 [](const Entry& entry) { return entry.active; });
        doomed.insert(doomed.end(), std::make_move_iterator(firstMarked),
                      std::make_move_iterator(entries_.end()));
        entries_.erase(firstMarked, entries_.end());
        std::vector<std::unique_ptr<Entry>> waiting = std::move(pending_);
        pending_.clear();
        for (auto& entry : waiting) {
            if (entry->active) entries_.push_back(std::move(*entry));
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Entry>> pending_;
    std::uint64_t nextId_ = 1;
    int publishing_ = 0;
    bool needsUpkeep_ = false;
};

}  // namespace engine::detail
