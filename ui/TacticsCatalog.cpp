/*
 * Holds the fixed texts of the tactics screen as one table: five selectors, each with a caption,
 * an explanation and three or four options. Callers share the same read-only table and cannot
 * change it through the reference they get.
 */
#include "ui/TacticsCatalog.h"

namespace cw {

const std::vector<Tactic>& TacticsCatalog() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries are string views that own no text, so a new entry needs a string that
    // lives as long, as these literals do.
    static const std::vector<Tactic> tactics = {
        {"Offensive focus",
         "Where the team looks for its shots.",
         {{"Balanced", "Take what the defence gives, inside or out."},
          {"Inside game", "Feed the post and attack the rim."},
          {"Perimeter shooting", "Spread the floor and hunt for threes."},
          {"Fast break", "Run after every stop and score before the defence is set."}}},
        {"Defense",
         "How the team guards the other side.",
         {{"Man-to-man", "Every player guards one opponent."},
          {"2-3 zone", "Two guards up top, three protecting the paint."},
          {"3-2 zone", "Three across the top to stop shooters, two inside."},
          {"Full-court press", "Pressure the ball from the inbound pass on."}}},
        {"Pace",
         "How quickly the team plays its possessions.",
         {{"Normal", "An even tempo."},
          {"Slow", "Use the shot clock and keep the game low-scoring."},
          {"Fast", "Push the tempo for more possessions."}}},
        {"Rebounding",
         "What the team does when a shot goes up.",
         {{"Balanced", "Some crash, some get back."},
          {"Crash the boards", "Send everyone after the offensive rebound."},
          {"Get back on defense", "Give up the offensive board to stop the fast break."}}},
        {"Shot selection",
         "When the team lets the ball fly.",
         {{"Balanced", "Good shots when they come."},
          {"Work for the open shot", "Pass until someone is wide open."},
          {"Shoot early", "Take the first good look."}}},
    };
    return tactics;
}

}  // namespace cw
