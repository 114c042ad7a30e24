/*
 * Pins down when an event's listeners run and when they stop, with a Subscription handle ending
 * its listener once it is reset or destroyed. The last three tests change the set of listeners
 * from inside a listener and raise twice, to separate the effect on the running round from that on
 * the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Event.h"

namespace cw::engine {
namespace {

TEST(EventTest, ListenersRunInSubscriptionOrderUntilUnsubscribed) {
    Event<int> event;
    std::vector<int> calls;
    Subscription first = event.Subscribe([&](int v) { calls.push_back(v); });
    Subscription second = event.Subscribe([&](int v) { calls.push_back(v * 10); });
    event.Raise(1);
    first.Reset();
    event.Raise(2);
    // Raise(1) gives 1 and 1 * 10; with the first listener gone, Raise(2) gives only 2 * 10.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, SubscriptionEndsWhenDestroyed) {
    Event<> event;
    int calls = 0;
    {
        Subscription scoped = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ListenerDestroyedDuringRaiseIsNotCalledAfterwards) {
    Event<> event;
    std::vector<std::string> calls;
    // On the heap, so that the other listener can destroy the handle in the middle of a raise.
    auto victim = std::make_unique<Subscription>();
    Subscription killer = event.Subscribe([&] {
        calls.push_back("killer");
        victim.reset();
    });
    *victim = event.Subscribe([&] { calls.push_back("victim"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "killer"}));
}

TEST(EventTest, ListenerAddedDuringRaiseRunsFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> calls;
    Subscription late;
    Subscription adder = event.Subscribe([&] {
        calls.push_back("adder");
        // Keeps the second raise from subscribing again.
        if (!late.Active()) {
            late = event.Subscribe([&] { calls.push_back("late"); });
        }
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST(EventTest, ListenerMayUnsubscribeItselfAndSubscriptionMayOutliveEvent) {
    Subscription survivor;
    int calls = 0;
    {
        Event<> event;
        Subscription self;
        // Assigned after its declaration, so the lambda can refer to the handle of its own
        // subscription.
        self = event.Subscribe([&] {
            ++calls;
            self.Reset();
        });
        survivor = event.Subscribe([&] { ++calls; });
        event.Raise();
        event.Raise();
    }
    // The event no longer exists here, and the handle must cope with that.
    survivor.Reset();
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace cw::engine
