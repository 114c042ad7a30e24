R='/work/wt/i25/'
def sub(p, old, new, count=1):
    s=open(R+p).read()
    assert old in s, (p, old[:80])
    s=s.replace(old,new,count)
    open(R+p,'w').write(s)
# Report per season in play --seasons
sub('app/sim/Career.h','''#include "app/sim/Autopilot.h"''','''#include "app/sim/Autopilot.h"
#include "app/sim/LeagueReport.h"''')
sub('app/sim/Career.h','''    LeagueFigures league;
    AutopilotTally tally;''','''    LeagueFigures league;
    // The league as outside checks read it: at the end of the regular season, and its rosters
    // once the next season has opened.
    LeagueReport report;
    LeagueReport nextSeason;
    AutopilotTally tally;''')
sub('app/sim/Career.cpp','''    report.league = TakeLeagueFigures();
}''','''    report.league = TakeLeagueFigures();
    report.report = TakeLeagueReport(_game);
}''')
sub('app/sim/Career.cpp','''void Career::TakeNextSeasonResult(SeasonReport& report) {''','''void Career::TakeNextSeasonResult(SeasonReport& report) {
    report.nextSeason = TakeLeagueReport(_game);''')
sub('app/sim/PlayCommand.cpp','''    PrintLeagueFigures(report.league);
    PrintSeasonActivity(report);''','''    PrintLeagueFigures(report.league);
    for (const std::string& line : LeagueReportLines(report.report)) {
        fmt::print("{}\\n", line);
    }
    const LeagueReport& next = report.nextSeason;
    fmt::print(
        "  Report next season: rosters {} to {}, {} missing a position; payroll {:.1f}% of the "
        "cap; age {:.1f} on average, oldest {}; rating {:.1f} on average; {} unattached\\n",
        next.smallestRoster, next.largestRoster, next.teamsMissingAPosition,
        next.salaryCap > 0 ? 100.0 * next.meanPayroll / static_cast<double>(next.salaryCap) : 0.0,
        next.meanAge, next.oldest, next.meanRating, next.unattached);
    PrintSeasonActivity(report);''')
