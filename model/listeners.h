#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// Callbacks that many may subscribe to. A callback may subscribe or
// unsubscribe others, or itself, while being called: each call walks a copy.
class Listeners {
public:
    using Id = std::size_t;

    Id Add(std::function<void()> callback) {
        entries_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }
    void Notify() const {
        const std::vector<Entry> current = entries_;
        for (const Entry& entry : current)
            if (IsSubscribed(entry.id)) entry.callback();
    }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        Id id;
        std::function<void()> callback;
    };
    bool IsSubscribed(Id id) const {
        for (const Entry& entry : entries_)
            if (entry.id == id) return true;
        return false;
    }

    std::vector<Entry> entries_;
    Id lastId_ = 0;
};
