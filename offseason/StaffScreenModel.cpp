/*
 * Turns the state of StaffSystem into names, texts and rows for the staff screen, and forwards the
 * user's presses back to it. Posts and candidates stay in StaffSystem and are read again on each
 * call; the role whose candidates are listed is the model's own state. A press on a vacant tile
 * sets that role and has candidates generated, and a press on a hire button tries to buy that row.
 * StaffSystem's events come back through the constructor's subscriptions as OnChanged, the signal
 * to read everything again.
 */
#include "offseason/StaffScreenModel.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "core/GameContext.h"
#include "core/GameManager.h"
#include "ui/Navigation.h"
#include "ui/Notification.h"

namespace cw {

namespace {

constexpr std::array<std::string_view, 16> kFirstNames = {
    "Dana", "Marcus", "Elena", "Theo",  "Rosa",  "Idris", "Nora",  "Callum",
    "Vera", "Jonah",  "Amara", "Felix", "Sadie", "Tomas", "Lydia", "Omar"};
constexpr std::array<std::string_view, 16> kLastNames = {
    "Whitlock", "Okafor", "Brandt",  "Salazar", "Lindqvist", "Moreau", "Hale",   "Kowalski",
    "Achebe",   "Ferris", "Nakamura", "Quinlan", "Duarte",   "Holm",   "Rourke", "Pellegrini"};
constexpr float kNoticeSeconds = 2.5f;

}  // namespace

// Hashes portrait, boost type and strength into one number; the unsigned products may wrap, which
// is well defined. Names are not stored, so changing a factor, a shift or a name table renames
// staff already hired. Two members can share a name, as there are just 16 * 16 = 256 pairs.
std::string StaffScreenModel::NameOf(const StaffMember& member) {
    // Whole percent points, so that the float's last bits never change a name.
    const auto strength = static_cast<uint32_t>(member.GetTruePercentage());
    const auto boost = static_cast<uint32_t>(member.GetBoostType());
    const auto portrait = static_cast<uint32_t>(member.GetPortraitID());
    uint32_t mix = portrait * 2654435761u ^ (boost + 1) * 40503u ^ (strength + 7) * 2246822519u;
    mix ^= mix >> 15;
    mix *= 2246822519u;
    mix ^= mix >> 13;
    // The remainder picks the first name and the next base-16 digit the last name: a mix of 83
    // gives indexes 3 and 5.
    return std::string(kFirstNames[mix % kFirstNames.size()]) + " " +
           std::string(kLastNames[(mix / kFirstNames.size()) % kLastNames.size()]);
}

std::string StaffScreenModel::SalaryText(int price) {
    // Entry-level candidates end up here: a strength of 1.02 is worth 0.4 gems, which rounds to 0.
    if (price <= 0) {
        return "Salary\n<color=\"White\">Free this season";
    }
    return fmt::format("Salary\n<color=\"White\">{0} <sprite name=\"Gem\"> this season", price);
}

StaffScreenModel::StaffScreenModel(GameContext& context, ScreenAvailability hasScreen)
    : _context(context), _hasScreen(std::move(hasScreen)) {
    _subscriptions.push_back(StaffSystem::OnStaffPostsRefreshed.Subscribe([this] {
        // A post filled (or every post emptied at a new season) makes the old list stale.
        if (_listedRole && _context.Staff().GetPost(*_listedRole)->IsSet()) {
            _listedRole.reset();
        }
        OnChanged.Raise();
    }));
    _subscriptions.push_back(
        StaffSystem::OnStaffListGenerated.Subscribe([this] { OnChanged.Raise(); }));
}

std::array<StaffPostTile, StaffSystem::kRoleCount> StaffScreenModel::PostTiles() const {
    std::array<StaffPostTile, StaffSystem::kRoleCount> tiles;
    for (int role = 0; role < StaffSystem::kRoleCount; ++role) {
        const StaffMemberHired* tile = _context.Staff().GetPostTile(role);
        StaffPostTile& shown = tiles[static_cast<size_t>(role)];
        shown.roleName = kRoleNames[static_cast<size_t>(role)];
        if (tile == nullptr) {
            continue;
        }
        shown.hired = tile->IsHired();
        shown.pressable = tile->IsPressable();
        if (const StaffMember* holder = _context.Staff().GetPost(role);
            holder != nullptr && holder->IsSet()) {
            shown.name = NameOf(*holder);
        }
        shown.portrait = tile->GetPortrait();
        shown.boostText = tile->GetBoostText(_context.Staff());
    }
    return tiles;
}

std::vector<StaffCandidateRow> StaffScreenModel::CandidateRows() const {
    std::vector<StaffCandidateRow> rows;
    if (!_listedRole) {
        return rows;
    }
    for (const StaffMemberItem& item : _context.Staff().GetCandidateRows()) {
        // Shown rows come first in the list, so stopping at the first hidden one keeps row numbers
        // equal to StaffSystem's, which PressHire relies on.
        if (!item.IsShown()) {
            break;
        }
        const int price = StaffMemberItem::CalculatePrice(item.GetMember());
        rows.push_back({NameOf(item.GetMember()), item.GetPortrait(),
                        item.GetBoostText(_context.Staff()),
                        item.GetPriceText(), price, SalaryText(price)});
    }
    return rows;
}

std::string StaffScreenModel::ListTitle() const {
    if (!_listedRole) {
        return "Choose a vacant post to see its candidates";
    }
    return fmt::format("Candidates for {0}", kRoleNames[static_cast<size_t>(*_listedRole)]);
}

void StaffScreenModel::PressPostTile(int role) {
    const StaffMemberHired* tile = _context.Staff().GetPostTile(role);
    if (tile == nullptr || !tile->IsPressable()) {
        return;
    }
    // Set before the press is forwarded: generating the list raises OnChanged, and a listener
    // reading CandidateRows then would otherwise get the old role or no rows.
    _listedRole = role;
    _context.Staff().PressPostTile(role);
    OnChanged.Raise();
}

void StaffScreenModel::PressHire(int row) {
    // Rows and role are copied before the press, because a successful hire clears _listedRole and
    // with it the rows.
    const std::vector<StaffCandidateRow> rows = CandidateRows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return;
    }
    const StaffCandidateRow& candidate = rows[static_cast<size_t>(row)];
    const int role = _listedRole.value_or(0);
    // Compared before the press, since the purchase changes the balance.
    const bool affordable = _context.Game().GetGems() >= candidate.price;
    _context.Staff().PressHireButton(row);
    if (!affordable) {
        ExplainShortBalance(_context, _hasScreen, candidate.price, "hire this candidate");
        return;
    }
    // The press returns no result, so a filled post is the sign that the hire went through.
    const StaffMember* post = _context.Staff().GetPost(role);
    if (post == nullptr || !post->IsSet()) {
        return;
    }
    // The hire leads back to the main menu; the staff screen opens over it again, so that the
    // user can fill the other posts where he was.
    Navigation& navigator = _context.Navigator();
    if (navigator.HasCanvas(CanvasKey::Staff)) {
        navigator.GoToScreen(Presentation::Overlay, CanvasKey::Staff);
    }
    _context.Notifications().ShowNotification(
        fmt::format("{0} is your new {1}", candidate.name, kRoleNames[static_cast<size_t>(role)]),
        NotificationType::Success, kNoticeSeconds);
    OnChanged.Raise();
}

void StaffScreenModel::ClearCandidates() {
    _listedRole.reset();
    OnChanged.Raise();
}

}  // namespace cw
