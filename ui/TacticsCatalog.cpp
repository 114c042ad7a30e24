/*
 * Holds the fixed wording of the tactic selectors and their options as one nested table: a
 * caption, its explanation, then the options with theirs. Callers get a read-only reference to the
 * one shared table, and an entry is identified by nothing but its position.
 */
#include "ui/TacticsCatalog.h"

namespace cw {

const std::vector<Tactic>& TacticsCatalog() {
    // Built on the first call and kept until the program ends. The texts are string views, which
    // own nothing; they stay valid because they point at string literals, so a text put together
    // at run time would not do here. Moving an entry changes its index: "Fast break" is option 3
    // of selector 0, and inserting an option before it would make it 4.
    static const std::vector<Tactic> tactics = {
        {"Offensive focus",
         "Where the team looks for its shots.",
         {{"Balanced", "Take what the defence gives, inside or out."},
          {"Inside game", "Feed the post and attack the rim: more shots inside, fewer threes."},
          {"Perimeter shooting", "Spread the floor and hunt for threes: more threes, fewer shots inside."},
          {"Fast break", "Run after every stop and score at the rim before the defence is set, at the cost of a few turnovers."}}},
        {"Defense",
         "How the team guards the other side.",
         {{"Man-to-man", "Every player guards one opponent."},
          {"2-3 zone", "Two guards up top, three protecting the paint: fewer inside shots allowed, more threes."},
          {"3-2 zone", "Three across the top to stop shooters, two inside: fewer threes allowed, more inside shots."},
          {"Full-court press", "Pressure the ball from the inbound pass on: more turnovers and steals, more fouls."}}},
        {"Pace",
         "How quickly the team plays its possessions.",
         {{"Normal", "An even tempo."},
          {"Slow", "Use the shot clock and keep the game low-scoring."},
          {"Fast", "Push the tempo for more possessions."}}},
        {"Rebounding",
         "What the team does when a shot goes up.",
         {{"Balanced", "Some crash, some get back."},
          {"Crash the boards", "Send everyone after the offensive rebound; the other side gets more fast breaks."},
          {"Get back on defense", "Give up the offensive board to stop the other side's fast breaks."}}},
        {"Shot selection",
         "When the team lets the ball fly.",
         {{"Balanced", "Good shots when they come."},
          {"Work for the open shot", "Pass until someone is wide open: better shots, longer possessions, a few more turnovers."},
          {"Shoot early", "Take the first good look: quicker possessions and fewer turnovers, but harder shots."}}},
    };
    return tactics;
}

}  // namespace cw
