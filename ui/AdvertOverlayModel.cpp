/*
 * Gives the advert overlay its texts and passes the player's and the host's actions on to the
 * embedded advertising service. The model keeps no state of its own: each query and action looks
 * the service up again through the context. When another kind of service is installed, queries
 * return their empty values and actions do nothing.
 */
#include "ui/AdvertOverlayModel.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameContext.h"
#include "services/EmbeddedAdvertisingService.h"
#include "services/Services.h"

namespace cw {

namespace {

const std::string kTitle = "Courtwise Pro Scouting";
const std::string kMessage =
    "Every prospect, every range, every week.\nScout smarter and build the dynasty.";

}  // namespace

AdvertOverlayModel::AdvertOverlayModel(GameContext& context) : _context(context) {}

EmbeddedAdvertisingService* AdvertOverlayModel::Service() const {
    // The cast yields null for any other advertising implementation, so callers must test the
    // result before using it.
    return dynamic_cast<EmbeddedAdvertisingService*>(_context.ServiceHub().Advertising());
}

bool AdvertOverlayModel::IsShown() const {
    const EmbeddedAdvertisingService* service = Service();
    return service != nullptr && service->IsShowing();
}

int AdvertOverlayModel::GetSecondsLeft() const {
    const EmbeddedAdvertisingService* service = Service();
    // Rounds up, so 11.2 seconds left reads 12 and 0.3 still reads 1; the countdown never says 0
    // while time remains.
    return service != nullptr ? static_cast<int>(std::ceil(service->SecondsLeft())) : 0;
}

const std::string& AdvertOverlayModel::GetTitleText() const {
    return kTitle;
}

const std::string& AdvertOverlayModel::GetMessageText() const {
    return kMessage;
}

std::string AdvertOverlayModel::GetCountdownText() const {
    if (!IsShown()) {
        return {};
    }
    return fmt::format("Reward in {0} s", GetSecondsLeft());
}

bool AdvertOverlayModel::IsTestMode() const {
    const EmbeddedAdvertisingService* service = Service();
    return service != nullptr && service->IsTestMode();
}

void AdvertOverlayModel::PressClose() {
    if (EmbeddedAdvertisingService* service = Service()) {
        service->Skip();
    }
}

void AdvertOverlayModel::PressAdvert() {
    if (EmbeddedAdvertisingService* service = Service()) {
        service->Click();
    }
}

void AdvertOverlayModel::TakeAway() {
    if (EmbeddedAdvertisingService* service = Service()) {
        service->Interrupt();
    }
}

}  // namespace cw
