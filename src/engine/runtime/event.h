#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Keeps one handler subscribed for as long as it lives. It may outlive its event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> live) : live(std::move(live)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        End();
        live = std::move(other.live);
        return *this;
    }
    ~Subscription() { End(); }

    void End() noexcept {
        if (live) *live = false;
        live.reset();
    }

private:
    std::shared_ptr<bool> live;
};

// Calls its handlers in the order of subscription. A handler may subscribe, unsubscribe or destroy
// the event while it is being raised: one that was added waits for the next raise, one that was
// removed is not called any more.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto next = slots ? std::make_shared<Slots>(*slots) : std::make_shared<Slots>();
        std::erase_if(*next, [](const auto& slot) { return !slot->live; });
        const auto slot = std::make_shared<Slot>(std::move(handler));
        next->push_back(slot);
        slots = std::move(next);
        return Subscription({slot, &slot->live});
    }

    void Raise(Args... args) const {
        const auto current = slots;
        if (!current) return;
        for (const auto& slot : *current) {
            if (slot->live) slot->handler(args...);
        }
    }

    bool HasListeners() const {
        if (!slots) return false;
        for (const auto& slot : *slots) {
            if (slot->live) return true;
        }
        return false;
    }

private:
    struct Slot {
        explicit Slot(Handler handler) : handler(std::move(handler)) {}
        Handler handler;
        bool live = true;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;

    // Replaced, never changed, so that a raise in progress keeps the list it began with.
    std::shared_ptr<const Slots> slots;
};

}  // namespace engine
