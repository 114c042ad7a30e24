/*
 * Checks how service calls deliver their answers, with a fake cloud store, a fake advertising
 * service and the embedded defaults on a test scene. A call only queues its answer and Frames runs
 * the queue, so the tests make calls, advance frames and then read results. Answers() on a fake
 * scripts failures or holds answers back, and a release queues them for the next frame. The
 * fixtures keep raw pointers to fakes owned by the service hub, so a test can script the one in
 * use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/EmbeddedRemoteConfigService.h"
#include "services/FakeAdvertisingService.h"
#include "services/FakeCloudKeyValueStore.h"
#include "services/FakeRemoteConfigService.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

class ServicesCallTest : public testing::ServicesTest {
protected:
    // Offline, the start-up leaves the store to the test.
    ServicesCallTest() {
        Offline();
        BeforeStartUp([this](Services& hub) {
            auto fake = std::make_unique<FakeCloudKeyValueStore>(*hub.GetScene());
            // The pointer is taken before the move, because the hub owns the store from then on.
            store = fake.get();
            hub.SetCloudStore(std::move(fake));
        });
        StartUp();
    }

    FakeCloudKeyValueStore* store = nullptr;
};

TEST_F(ServicesCallTest, AnswersArriveAtTheNextFrameNeverInsideTheCall) {
    bool continued = false;
    // The write itself waits in the queue with its answer, which is why Stored() is still empty
    // until the frame has run.
    ServiceCall<CloudKeyValueStore::WriteLocks> call = store->Save({{"player_data", "{}"}});
    call.Then([&](const auto&) { continued = true; });
    EXPECT_FALSE(call.IsDone());
    EXPECT_FALSE(continued);
    EXPECT_THAT(store->Stored(), IsEmpty());
    Frames(1);
    ASSERT_TRUE(call.IsDone());
    EXPECT_TRUE(continued);
    EXPECT_THAT(*call.GetResult()->Value(), ElementsAre(Pair("player_data", "lock-1")));
}

TEST_F(ServicesCallTest, HeldAnswersArriveOnlyAfterTheirRelease) {
    store->SetStored("player_data", "{\"GemAmount\":3}");
    store->Answers().HoldAnswers();
    ServiceCall<CloudKeyValueStore::Values> load = store->Load({"player_data", "free_spin_timer"});
    Frames(5);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(store->Answers().HeldCount(), 1u);
    // Releasing only moves the held answer to the queue, so the call stays open until one more
    // frame has run.
    store->Answers().ReleaseAnswers();
    EXPECT_FALSE(load.IsDone());
    Frames(1);
    ASSERT_TRUE(load.IsDone());
    // free_spin_timer was asked for but has no value; it is left out and the load still succeeds.
    EXPECT_THAT(*load.GetResult()->Value(), ElementsAre(Pair("player_data", "{\"GemAmount\":3}")));
}

struct FailureCase {
    ServiceErrorKind kind;
    const char* described;
};

class ServicesFailureTest : public ServicesCallTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ServicesFailureTest, ScriptedFailureIsReportedOnceAndStoresNothing) {
    // FailNext is spent by the first save alone. The second, made before a frame has passed,
    // succeeds, so two answers of one frame differ.
    store->Answers().FailNext(GetParam().kind, "nope");
    ServiceCall<CloudKeyValueStore::WriteLocks> failed = store->Save({{"player_data", "{}"}});
    ServiceCall<CloudKeyValueStore::WriteLocks> next = store->Save({{"player_data", "{\"a\":1}"}});
    EXPECT_FALSE(failed.IsDone());
    Frames(1);
    ASSERT_TRUE(failed.IsDone());
    EXPECT_FALSE(failed.GetResult()->Succeeded());
    EXPECT_EQ(failed.GetResult()->Value(), nullptr);
    EXPECT_EQ(failed.GetResult()->Error().Kind, GetParam().kind);
    EXPECT_EQ(failed.GetResult()->Error().Describe(), GetParam().described);
    EXPECT_TRUE(next.GetResult()->Succeeded());
    EXPECT_EQ(store->StoredValue("player_data"), "{\"a\":1}");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ServicesFailureTest,
    ::testing::Values(FailureCase{ServiceErrorKind::Validation, "validation error: nope"},
                      FailureCase{ServiceErrorKind::RateLimit, "rate limit: nope"},
                      FailureCase{ServiceErrorKind::Other, "service error: nope"}));

TEST_F(ServicesCallTest, LastingFailureHoldsUntilSucceed) {
    store->Answers().FailWith(ServiceErrorKind::RateLimit, "busy");
    auto first = store->Load({"player_data"});
    auto second = store->Load({"player_data"});
    // The outcome is chosen when a call is made, not when it is answered: the two loads already
    // waiting still fail, though Succeed() comes before the frame.
    store->Answers().Succeed();
    auto third = store->Load({"player_data"});
    Frames(1);
    EXPECT_FALSE(first.GetResult()->Succeeded());
    EXPECT_FALSE(second.GetResult()->Succeeded());
    EXPECT_TRUE(third.GetResult()->Succeeded());
    EXPECT_EQ(store->LoadCount(), 3);
}

TEST_F(ServicesCallTest, StoreRejectsBadKeysAndNonJsonValuesAsValidationErrors) {
    auto badKey = store->Save({{"player data", "{}"}});
    auto badValue = store->Save({{"player_data", "{GemAmount: 3}"}});
    Frames(1);
    EXPECT_EQ(badKey.GetResult()->Error().Kind, ServiceErrorKind::Validation);
    EXPECT_EQ(badValue.GetResult()->Error().Kind, ServiceErrorKind::Validation);
    EXPECT_THAT(store->Stored(), IsEmpty());
}

TEST_F(ServicesCallTest, LoadAnswersOnlyTheKeysThatExist) {
    store->Save({{"player_data", "{}"}, {"free_spin_timer", "{\"FreeSpinTimeString\":\"x\"}"}});
    Frames(1);
    auto saved = store->Save({{"player_data", "{\"GemAmount\":1}"}});
    // Made in the same frame as the save above. Queued work runs in call order, so the load
    // already sees the new value.
    auto load = store->Load({"player_data", "missing"});
    Frames(1);
    // The fake numbers its locks across keys: the first save used lock-1 and lock-2 for its two
    // entries, so this one gets lock-3 although player_data was written only once before.
    EXPECT_THAT(*saved.GetResult()->Value(), ElementsAre(Pair("player_data", "lock-3")));
    EXPECT_THAT(*load.GetResult()->Value(),
                UnorderedElementsAre(Pair("player_data", "{\"GemAmount\":1}")));
}

// Traces the frame of the request and the frame of the answer. The coroutine holds references, not
// copies, so store, trace and scene must last until it ends or is stopped.
engine::Routine AwaitLoad(FakeCloudKeyValueStore& store, std::vector<std::string>& trace,
                          engine::Scene& scene) {
    trace.push_back("asked at " + std::to_string(scene.FrameCount()));
    // g++ 12 cannot build a braced key set inside a co_await expression.
    std::set<std::string> keys{"player_data"};
    const auto result = co_await store.Load(std::move(keys));
    trace.push_back("resumed at " + std::to_string(scene.FrameCount()) +
                    (result.Succeeded() ? " ok" : " failed"));
}

TEST_F(ServicesCallTest, AwaitingRoutineResumesInTheFrameTheLateAnswerArrives) {
    std::vector<std::string> trace;
    store->Answers().HoldAnswers();
    // StartRoutine runs the body at once up to its co_await, which gives "asked at 0". Three held
    // frames and the one after the release make 4, and the routine also ends in that frame.
    scene->StartRoutine(AwaitLoad(*store, trace, *scene));
    Frames(3);
    store->Answers().ReleaseAnswers();
    Frames(1);
    EXPECT_THAT(trace, ElementsAre("asked at 0", "resumed at 4 ok"));
    EXPECT_EQ(scene->RunningRoutineCount(), 0u);
}

TEST_F(ServicesCallTest, StoppedRoutineIsNotResumedByALateAnswer) {
    std::vector<std::string> trace;
    store->Answers().HoldAnswers();
    const engine::RoutineId id = scene->StartRoutine(AwaitLoad(*store, trace, *scene));
    // The routine stops while its load is still held. The answer is released later all the same
    // and must find nothing to resume.
    scene->StopRoutine(id);
    Frames(1);
    store->Answers().ReleaseAnswers();
    Frames(2);
    EXPECT_THAT(trace, ElementsAre("asked at 0"));
}

TEST_F(ServicesCallTest, AnAnswerLeftInTheQueueDiesWithItsScene) {
    store->Answers().HoldAnswers();
    auto load = store->Load({"player_data"});
    // The answer is now queued, but no frame follows before ShutDown takes the queue away. The
    // call handle belongs to the test and can still be asked afterwards.
    store->Answers().ReleaseAnswers();
    ShutDown();
    EXPECT_FALSE(load.IsDone());
}

TEST_F(ServicesCallTest, OnlyTheFirstAnswerCountsAndLateContinuationsRunAtOnce) {
    ServiceCall<Done> call;
    call.Complete(ServiceResult<Done>::Failure(ServiceErrorKind::Other, "first"));
    call.Complete(ServiceResult<Done>::Success(Done{}));
    std::string seen;
    // The call is already done, so Then runs the continuation before it returns; seen is set
    // without a frame.
    call.Then([&](const ServiceResult<Done>& result) { seen = result.Error().Message; });
    EXPECT_EQ(seen, "first");
}

TEST_F(ServicesCallTest, ReplacingAServiceWithAnAnswerPendingIsSafe) {
    WriteDataFile(EmbeddedRemoteConfigService::kFileName, "{\"forcewin_cost\": 60}");
    // The embedded service takes this fetch and is replaced while the answer is pending, so the
    // answer must not depend on the service still being there.
    auto pending = services->RemoteConfig().FetchConfigs({}, {});
    services->SetRemoteConfig(std::make_unique<FakeRemoteConfigService>(*scene));
    Frames(1);
    ASSERT_TRUE(pending.IsDone());
    EXPECT_TRUE(pending.GetResult()->Succeeded());
    // The answer belonged to the replaced service; the one in use has fetched nothing.
    EXPECT_EQ(services->RemoteConfig().AppConfig().GetInt("forcewin_cost", 78), 78);
}

TEST_F(ServicesCallTest, EmbeddedDefaultsAreInPlace) {
    // Drops what the constructor registered, the fake store and the offline state, so that the
    // restart puts the embedded services in place.
    ForgetStepsBeforeStartUp();
    Restart();
    EXPECT_NE(services->CloudStore(), nullptr);
    EXPECT_NE(services->Advertising(), nullptr);
    EXPECT_TRUE(services->Reachability().IsOnline());
    // The embedded reachability follows the data directory at the time it is asked, so no restart
    // is needed here.
    DataDirectory::Clear();
    EXPECT_FALSE(services->Reachability().IsOnline());
}

// Records the advertising callbacks in order.
class RecordingAdsListener final : public AdsInitializationListener,
                                   public AdsLoadListener,
                                   public AdsShowListener {
public:
    void OnInitializationComplete() override { calls.push_back("initialized"); }
    void OnInitializationFailed(AdsInitializationError error, const std::string& message) override {
        calls.push_back("init failed " + std::string(AdsInitializationErrorName(error)) + " " +
                        message);
    }
    void OnAdLoaded(const std::string& unit) override { calls.push_back("loaded " + unit); }
    void OnAdFailedToLoad(const std::string& unit, AdsLoadError error,
                          const std::string& message) override {
        calls.push_back("load failed " + unit + " " + std::string(AdsLoadErrorName(error)) + " " +
                        message);
    }
    void OnShowFailure(const std::string& unit, AdsShowError error,
                       const std::string& message) override {
        calls.push_back("show failed " + unit + " " + std::string(AdsShowErrorName(error)) + " " +
                        message);
    }
    void OnShowStart(const std::string& unit) override { calls.push_back("start " + unit); }
    void OnShowClick(const std::string& unit) override { calls.push_back("click " + unit); }
    void OnShowComplete(const std::string& unit, AdsShowCompletionState state) override {
        // The state's number is the index, so the names must keep the order of the enumerators,
        // with Skipped at 0. A further state needs a name here, or the lookup runs past the array.
        const char* names[] = {"skipped", "completed", "unknown"};
        calls.push_back("complete " + unit + " " + names[static_cast<int>(state)]);
    }

    std::vector<std::string> calls;
};

class ServicesAdvertisingTest : public testing::ServicesTest {
protected:
    // The start-up's advertising start-up would start the fake; the test drives it by hand.
    ServicesAdvertisingTest() {
        StartUp();
        auto fake = std::make_unique<FakeAdvertisingService>(*scene);
        ads = fake.get();
        services->SetAdvertising(std::move(fake));
    }

    FakeAdvertisingService* ads;
    RecordingAdsListener listener;
};

TEST_F(ServicesAdvertisingTest, CycleRunsThroughThePostQueue) {
    ads->Initialize("1234", true, &listener);
    EXPECT_FALSE(ads->IsInitialized());
    Frames(1);
    EXPECT_TRUE(ads->IsInitialized());
    ads->Load("Rewarded_Android", &listener);
    // Show is called before the load has been answered. Both wait in the queue, and one frame then
    // delivers the load and the whole show in call order.
    ads->Show("Rewarded_Android", &listener);
    EXPECT_THAT(listener.calls, ElementsAre("initialized"));
    Frames(1);
    EXPECT_THAT(listener.calls,
                ElementsAre("initialized", "loaded Rewarded_Android", "start Rewarded_Android",
                            "click Rewarded_Android", "complete Rewarded_Android completed"));
    EXPECT_EQ(ads->GameId(), "1234");
    EXPECT_TRUE(ads->TestMode());
}

TEST_F(ServicesAdvertisingTest, ScriptedOutcomesReachTheListeners) {
    ads->FailInitialization(AdsInitializationError::InternalError, "no sdk");
    ads->Initialize("1234", false, &listener);
    ads->FailNextLoad(AdsLoadError::NoFill, "empty");
    // The fake does not insist on a successful initialisation: this load takes the scripted NoFill
    // and the next one succeeds.
    ads->Load("Rewarded_Android", &listener);
    ads->Load("Rewarded_Android", &listener);
    ads->FailNextShow(AdsShowError::NotReady, "wait");
    ads->Show("Rewarded_Android", &listener);
    ads->SetCompletionState(AdsShowCompletionState::Skipped);
    // Changes the unit named by the completion only; start and click still carry Rewarded_Android,
    // which lets a test send a completion for a different unit.
    ads->ReportNextCompletionFor("Rewarded_iOS");
    ads->Show("Rewarded_Android", &listener);
    Frames(1);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_THAT(listener.calls,
                ElementsAre("init failed INTERNAL_ERROR no sdk",
                            "load failed Rewarded_Android NO_FILL empty", "loaded Rewarded_Android",
                            "show failed Rewarded_Android NOT_READY wait", "start Rewarded_Android",
                            "click Rewarded_Android", "complete Rewarded_iOS skipped"));
}

TEST_F(ServicesAdvertisingTest, HeldCallbacksArriveLate) {
    ads->Answers().HoldAnswers();
    ads->Initialize("1234", true, &listener);
    Frames(3);
    EXPECT_THAT(listener.calls, IsEmpty());
    ads->Answers().ReleaseAnswers();
    Frames(1);
    EXPECT_THAT(listener.calls, ElementsAre("initialized"));
}

}  // namespace
}  // namespace cw
