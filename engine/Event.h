#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cw::engine {

namespace detail {

// The listener list lives behind a shared pointer so that a subscription may outlive its event
// (static events are destroyed at exit in no particular order) without dangling.
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(uint64_t id) = 0;
};

}  // namespace detail

// Ends its listener's subscription when destroyed or reset. Move-only.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id)
        : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_id != 0) {
            if (auto state = _state.lock()) {
                state->Remove(_id);
            }
            _id = 0;
            _state.reset();
        }
    }
    bool Active() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    uint64_t _id = 0;
};

// An observer list. Listeners run synchronously in subscription order. A listener added while
// the event is being raised first runs at the next raise; a listener removed while it is being
// raised is not called afterwards, not even later in the same raise.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        const uint64_t id = ++_state->nextId;
        _state->slots.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Subscription(_state, id);
    }

    void Raise(Args... args) {
        // Most events have nobody listening most of the time (a match redraws each lineup every
        // two minutes of play); they cost a look at the list and no count on the state.
        if (_state->slots.empty()) {
            return;
        }
        // Keep the state alive even if the raising object goes away in a listener.
        std::shared_ptr<State> state = _state;
        ++state->raiseDepth;
        const uint64_t lastId = state->nextId;
        for (size_t i = 0; i < state->slots.size(); ++i) {
            if (state->slots[i].id > lastId || !state->slots[i].listener) {
                continue;
            }
            std::shared_ptr<Listener> listener = state->slots[i].listener;
            (*listener)(args...);
        }
        if (--state->raiseDepth == 0) {
            state->Compact();
        }
    }

    size_t ListenerCount() const {
        size_t count = 0;
        for (const auto& slot : _state->slots) {
            count += slot.listener ? 1 : 0;
        }
        return count;
    }

private:
    struct Slot {
        uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State : detail::EventStateBase {
        std::vector<Slot> slots;
        uint64_t nextId = 0;
        int raiseDepth = 0;

        void Remove(uint64_t id) override {
            for (auto& slot : slots) {
                if (slot.id == id) {
                    slot.listener.reset();
                }
            }
            if (raiseDepth == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& slot) { return !slot.listener; });
        }
    };

    std::shared_ptr<State> _state;
};

}  // namespace cw::engine
