#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>

namespace cw {
class GameContext;
}

namespace cw::screens {

// A page that keeps a model: the main menu hands it the game context when it gets it.
class ContextPage {
public:
    virtual ~ContextPage() = default;
    virtual void AttachContext(GameContext& context) = 0;
};

// The five pages of the main menu's tab strip, in strip order.
enum class MainMenuTab { Team = 0, Trade = 1, Office = 2, League = 3, Play = 4 };

inline constexpr int kMainMenuTabCount = 5;

// The titles of the tabs, in strip order.
inline const std::array<QString, kMainMenuTabCount>& MainMenuTabTitles() {
    static const std::array<QString, kMainMenuTabCount> titles = {
        QStringLiteral("Team"), QStringLiteral("Trade"), QStringLiteral("Office"),
        QStringLiteral("League"), QStringLiteral("Play")};
    return titles;
}

// Every page registers a factory under its tab; the main menu builds one of each, and a tab
// without a page stays disabled. The main menu fills the pages each time it is filled, through
// the ISettable each page implements:
//   Team   ISettable<PlayerList>  the user's roster
//   Trade  ISettable<TeamPtr>     the user's team
//   Office ISettable<TeamPtr>     the user's team
//   League ISettable<TeamList>    the league's teams in standings order
//   Play   ISettable<TeamPtr>     the user's team
class MainMenuTabRegistry {
public:
    // Stops the program with the refused page named: a duplicate page must not ship.
    [[noreturn]] static void RefuseDuplicate(const char* pageName) {
        std::fprintf(stderr, "error: a main menu tab is taken; page %s was not registered\n",
                     pageName);
        std::abort();
    }
    using Factory = std::function<QWidget*(QWidget* parent)>;
    static std::map<MainMenuTab, Factory>& All() {
        static std::map<MainMenuTab, Factory> factories;
        return factories;
    }
    // A tab that has a page already is refused, and the first page stays.
    static bool Register(MainMenuTab tab, Factory factory) {
        if (All().contains(tab)) {
            return false;
        }
        All()[tab] = std::move(factory);
        return true;
    }
};

}  // namespace cw::screens

// Registers a page class (constructible from a parent widget) for its tab.
#define COURTWISE_REGISTER_MAIN_MENU_TAB(TAB, TYPE)                                \
    namespace {                                                                    \
    const bool kTabRegistered##TYPE =                                              \
        ::cw::screens::MainMenuTabRegistry::Register(                              \
            TAB, [](QWidget* parent) -> QWidget* { return new TYPE(parent); })     \
            ? true                                                                 \
            : (::cw::screens::MainMenuTabRegistry::RefuseDuplicate(#TYPE), false); \
    }
