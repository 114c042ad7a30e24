#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "offseason/StaffSystem.h"
#include "ui/StoreFallback.h"

namespace cw {

class GameContext;

struct StaffPostTile {
    std::string roleName;
    // The holder's name; empty while the post is vacant.
    std::string name;
    bool hired = false;
    bool pressable = false;
    std::string portrait;
    std::string boostText;
};

struct StaffCandidateRow {
    std::string name;
    std::string portrait;
    std::string boostText;
    std::string priceText;
    int price = 0;
    // What he is paid: the hire price buys his work until the next season starts.
    std::string salaryText;
};

// The staff screen: the four posts, and the candidates for the vacant post the user chose.
class StaffScreenModel {
public:
    static constexpr std::array<const char*, StaffSystem::kRoleCount> kRoleNames = {
        "Coach", "Scout", "Mascot", "Negotiator"};

    StaffScreenModel(GameContext& context, ScreenAvailability hasScreen);

    // A staff member's name, worked out from what makes him (portrait, boost and strength) so
    // that a candidate keeps it once hired and no save needs it.
    static std::string NameOf(const StaffMember& member);
    // "Salary\n12 <gem> this season"; a candidate who costs nothing works for free.
    static std::string SalaryText(int price);

    engine::Event<> OnChanged;

    std::array<StaffPostTile, StaffSystem::kRoleCount> PostTiles() const;
    // The role whose candidates are listed; none before a vacant post was chosen.
    std::optional<int> ListedRole() const { return _listedRole; }
    std::vector<StaffCandidateRow> CandidateRows() const;
    // A hint over the list: which post the candidates are for, or what to do.
    std::string ListTitle() const;

    void PressPostTile(int role);
    // Hires the row's candidate; the user stays on the staff screen, told whom he hired.
    void PressHire(int row);
    // The screen was opened anew: no candidates until a post is chosen.
    void ClearCandidates();

private:
    GameContext& _context;
    ScreenAvailability _hasScreen;
    std::optional<int> _listedRole;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace cw
