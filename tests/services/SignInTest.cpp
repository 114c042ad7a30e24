/*
 * Checks anonymous sign-in at two levels. SignInTest uses the embedded service and its player id
 * file, to show when an id is created, kept or refused. The start-up tests put a scripted service
 * in its place and check the order of the routine: be online, initialise, wait for the answer,
 * sign in, log the outcome. Steps given to BeforeStartUp run inside StartUp, so whatever must
 * affect the first request is set there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "services/EmbeddedSignInService.h"
#include "services/FakeSignInService.h"
#include "services/ServicesFixture.h"

namespace cw {
namespace {

using ::testing::HasSubstr;

class SignInTest : public testing::ServicesTest {
protected:
    // Starts the services as the start-up scene does and lets their answers arrive.
    void StartUp() {
        ServicesTest::StartUp();
        // Initialisation is answered in the first frame and the sign-in asked for after it in the
        // second; the third is to spare.
        Frames(3);
    }
    std::string StoredId() const {
        return engine::ReadWholeFile(DataFile(EmbeddedSignInService::kPlayerIdFileName))
            .value_or("");
    }
};

TEST_F(SignInTest, PlayerIdIsCreatedOnceAndKeptAcrossRestarts) {
    int signedIn = 0;
    engine::Subscription subscription;
    // Subscribing has to happen before the start-up signs in. The subscription is kept outside the
    // lambda so that it lasts beyond this step.
    BeforeStartUp([&](Services& hub) {
        subscription = hub.SignIn().SignedIn.Subscribe([&] { ++signedIn; });
    });
    StartUp();
    ASSERT_TRUE(services->SignIn().IsSignedIn());
    const std::string firstId = services->SignIn().GetPlayerId();
    EXPECT_EQ(firstId.size(), 32u);
    // The file holds the 32 characters of the id and a line end, so the id must be read back
    // without that line end.
    EXPECT_EQ(StoredId(), firstId + "\n");
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(log.Contains("Successfully logged in"));

    ShutDown();
    StartUp();
    EXPECT_EQ(services->SignIn().GetPlayerId(), firstId);
    EXPECT_EQ(StoredId(), firstId + "\n");
}

TEST_F(SignInTest, TwoDevicesGetDifferentIds) {
    StartUp();
    const std::string first = services->SignIn().GetPlayerId();
    // Without its id file the next start has nothing to read and must make a new id, as another
    // device would.
    std::filesystem::remove(DataFile(EmbeddedSignInService::kPlayerIdFileName));
    ShutDown();
    StartUp();
    EXPECT_NE(services->SignIn().GetPlayerId(), first);
}

TEST_F(SignInTest, SignedInNotificationComesBeforeTheCallCompletes) {
    // Offline, the start-up leaves the sign-in to the test.
    Offline();
    ServicesTest::StartUp();
    SignInService& signIn = services->SignIn();
    signIn.Initialize();
    Frames(1);
    ServiceCall<std::string> call = signIn.SignInAnonymously();
    // Starts as true so that the test also fails if the notification does not come at all.
    bool doneWhenNotified = true;
    auto subscription = signIn.SignedIn.Subscribe([&] { doneWhenNotified = call.IsDone(); });
    EXPECT_FALSE(call.IsDone());
    Frames(1);
    EXPECT_FALSE(doneWhenNotified);
    ASSERT_TRUE(call.IsDone());
    EXPECT_EQ(*call.GetResult()->Value(), signIn.GetPlayerId());
}

TEST_F(SignInTest, SignInBeforeInitialisationFails) {
    Offline();
    ServicesTest::StartUp();
    ServiceCall<std::string> call = services->SignIn().SignInAnonymously();
    Frames(1);
    ASSERT_TRUE(call.IsDone());
    EXPECT_FALSE(call.GetResult()->Succeeded());
    EXPECT_FALSE(services->SignIn().IsSignedIn());
}

TEST_F(SignInTest, DamagedIdFileIsReportedAndLeftAsItIs) {
    WriteDataFile(EmbeddedSignInService::kPlayerIdFileName, "not an id!\n");
    StartUp();
    EXPECT_FALSE(services->SignIn().IsSignedIn());
    EXPECT_EQ(StoredId(), "not an id!\n");
    EXPECT_TRUE(log.Contains(DataFile(EmbeddedSignInService::kPlayerIdFileName) + ":1:"));
    EXPECT_FALSE(log.Contains("Successfully logged in"));
}

TEST_F(SignInTest, WithoutADataDirectoryTheDeviceIsOfflineAndNothingStarts) {
    DataDirectory::Clear();
    StartUp();
    EXPECT_FALSE(services->SignIn().IsSignedIn());
    EXPECT_TRUE(log.Contains("No internet connection"));
}

// The start-up routine against a scripted service.
class SignInStartUpTest : public testing::ServicesTest {
protected:
    SignInStartUpTest() {
        BeforeStartUp([this](Services& hub) {
            auto fake = std::make_unique<FakeSignInService>(*hub.GetScene(), "player-7");
            signIn = fake.get();
            hub.SetSignIn(std::move(fake));
            // Reachability is faked as online, so that these tests do not depend on the data
            // directory; a test can switch it off.
            auto reachability = std::make_unique<FakeReachabilityService>(true);
            this->reachability = reachability.get();
            hub.SetReachability(std::move(reachability));
        });
    }

    FakeSignInService* signIn = nullptr;
    FakeReachabilityService* reachability = nullptr;
};

TEST_F(SignInStartUpTest, OfflineDeviceDoesNotSignIn) {
    // Steps run in the order they were registered. The constructor's step has therefore set
    // reachability by the time this one uses it.
    BeforeStartUp([this](Services&) { reachability->SetOnline(false); });
    StartUp();
    Frames(3);
    EXPECT_EQ(signIn->InitializeCount(), 0);
    EXPECT_EQ(signIn->SignInCount(), 0);
}

TEST_F(SignInStartUpTest, InitialisesThenSignsInEachAwaited) {
    BeforeStartUp([this](Services&) { signIn->Answers().HoldAnswers(); });
    StartUp();
    Frames(3);
    EXPECT_EQ(signIn->InitializeCount(), 1);
    // The sign-in waits for the initialisation's answer, however late it comes.
    EXPECT_EQ(signIn->SignInCount(), 0);
    signIn->Answers().ReleaseAnswers();
    // One frame delivers the initialisation and lets the routine ask for the sign-in; the next
    // delivers the sign-in.
    Frames(2);
    EXPECT_EQ(signIn->SignInCount(), 1);
    EXPECT_TRUE(signIn->IsSignedIn());
    EXPECT_EQ(signIn->GetPlayerId(), "player-7");
    EXPECT_EQ(log.Count("Successfully logged in"), 1);
}

struct FailureCase {
    int failingCall;  // 0 initialisation, 1 sign-in
    ServiceErrorKind kind;
    const char* expectedLog;
};

class SignInFailureTest : public SignInStartUpTest,
                          public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SignInFailureTest, FailureEndsTheStartUpWithTheErrorLogged) {
    const FailureCase& c = GetParam();
    // The initialisation is asked for when the component is created, the sign-in a frame later.
    if (c.failingCall == 0) {
        // StartUp already makes the initialisation request, so its failure must be scripted in a
        // step that runs before it.
        BeforeStartUp(
            [this, &c](Services&) { signIn->Answers().FailNext(c.kind, "back end down"); });
    }
    StartUp();
    if (c.failingCall == 1) {
        // The initialisation call has been made by now and keeps its success, so FailNext falls to
        // the sign-in, which is asked for during the first frame.
        signIn->Answers().FailNext(c.kind, "back end down");
    }
    Frames(4);
    // A failed initialisation ends the routine before it asks for a sign-in; a failed sign-in has
    // been asked for once and is not tried again.
    EXPECT_EQ(signIn->SignInCount(), c.failingCall == 0 ? 0 : 1);
    EXPECT_FALSE(signIn->IsSignedIn());
    EXPECT_TRUE(log.Contains(c.expectedLog));
    EXPECT_FALSE(log.Contains("Successfully logged in"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SignInFailureTest,
    ::testing::Values(
        FailureCase{0, ServiceErrorKind::Other,
                    "Cloud services initialisation failed: service error: back end down"},
        FailureCase{1, ServiceErrorKind::RateLimit,
                    "Anonymous sign-in failed: rate limit: back end down"},
        FailureCase{1, ServiceErrorKind::Validation,
                    "Anonymous sign-in failed: validation error: back end down"}));

}  // namespace
}  // namespace cw
