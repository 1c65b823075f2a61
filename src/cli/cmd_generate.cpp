// kiremo-cli generate: the generator panel from the command line. The
// courses go into rows 1..n as the student would choose them, the panel
// gets the constraints, and "Oluştur" runs.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <ostream>

#include "cli/args.h"
#include "cli/command.h"
#include "cli/constraint_options.h"
#include "cli/generate_output.h"
#include "cli/output.h"
#include "cli/plan_session.h"
#include "cli/search_stop.h"
#include "files/friend_file.h"
#include "files/plan_io.h"
#include "generator/generator.h"
#include "generator/hour_window.h"
#include "generator/preference_metrics.h"
#include "generator/sort_keys.h"
#include "text/cp1254.h"
#include "text/errors.h"
#include "text/text_helpers.h"

namespace kiremo::cli {
namespace {

constexpr char kUsage[] =
    "generate --course KOD [--course KOD ...] [--teacher N=HOCA] [--hours 9-19] [--free-days 1,5] "
    "[--avoid MKB,ISB] [--mine BÖLÜM | --all] [--lock \"KOD=CRN\"] [--exclude CRN[,CRN...]] "
    "[--busy GÜN:SAAT[-SAAT][,...]] [--sort ANAHTAR[,ANAHTAR...]] [--friend PLAN.dkf ...] [--time-limit SANİYE] "
    "[--metrics] [--json] [--apply K] [--save ÇIKTI.dkf]";

// The command line, its texts already in Windows-1254.
struct GenerateOptions {
  // Row n of the planner is courses[n - 1]; ParseOptions leaves between 1 and 10 of them.
  std::vector<std::string> courses;
  std::map<int, std::string> teachers;  // row -> teacher
  std::optional<std::pair<std::string, std::string>> hours;
  // Days run from 1, Monday, to 5, Friday. Like the other optional fields, an unset value leaves
  // the panel as the session set it up, while a set one replaces it.
  std::optional<std::vector<int>> free_days;
  std::optional<std::string> avoid;
  std::optional<std::string> mine;
  bool all = false;
  generator::SortKeys sort;          // none: the order found
  std::vector<std::string> friends;  // friends' plans, local paths
  std::optional<double> time_limit;  // seconds the search may take
  bool metrics = false;
  bool json = false;
  // Counted from 1; the upper bound is known only after the search.
  std::optional<int> apply;         // the alternative chosen in the result list
  std::optional<std::string> save;  // a local path, taken as it is
  ConstraintOptions constraints;
};

constexpr generator::HourFieldNames kHourOption{"--hours: ilk saat", "--hours: son saat"};

// Takes UTF-8 text, so messages in Windows-1254 are converted before they come here. It never
// returns, and the checks below rely on that to go on without an else.
[[noreturn]] void Usage(const std::string& why) { throw UsageError(why + "\nkullanım: kiremo-cli " + kUsage); }

generator::SortKeys ParseSortOption(const std::string& words) {
  const std::optional<generator::SortKeys> keys = generator::ParseSortKeys(words);
  if (!keys) Usage("--sort için bilinmeyen sıralama: " + words + " (kullanılabilenler: " + generator::KeyWords() + ")");
  return *keys;
}

// The whole text must be a number: "2.5" passes, "10s" stops at the "s" and is refused. The finite
// test is needed because strtod also reads "inf" and "nan", and turns an overflow such as "1e999"
// into infinity.
double ParseTimeLimit(const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0)
    Usage("--time-limit saniye olarak sıfırdan büyük bir sayı alır, örneğin 10 ya da 2.5: " + text);
  return seconds;
}

// Checks whatever can be judged from the words alone, before a session is opened. What depends on
// the catalogue, such as whether a teacher gives the course, is left to GenerateSession::Prepare.
GenerateOptions ParseOptions(const std::vector<std::string>& words) {
  const Args args = Args::Parse(words, {"--all", "--json", "--metrics"},
                                {"--course", "--teacher", "--hours", "--free-days", "--avoid", "--mine", "--sort",
                                 "--time-limit", "--apply", "--save", "--lock", "--exclude", "--busy", "--friend"});
  if (!args.Positional().empty()) Usage("fazladan sözcük: " + args.Positional()[0]);
  GenerateOptions options;
  for (const std::string& course : args.Values("--course")) options.courses.push_back(Utf8ToCp1254(course));
  if (options.courses.empty()) Usage("en az bir --course gerekli");
  if (options.courses.size() > 10) Usage("en çok 10 ders seçilebilir");
  for (const std::string& teacher : args.Values("--teacher")) {
    const auto equals = teacher.find('=');
    // Without "=" the row becomes 0, which the range check refuses, so the substr after it always
    // starts from a real position. With two courses, "2=X" passes and "3=X" does not.
    const int row = equals == std::string::npos ? 0 : StrToIntDef(teacher.substr(0, equals), 0);
    if (row < 1 || row > static_cast<int>(options.courses.size()))
      Usage("--teacher N=HOCA: N bir dersin sırası olmalı");
    // A second --teacher for the same row replaces the first. Only the first "=" splits, so the
    // name may hold another.
    options.teachers[row] = Utf8ToCp1254(teacher.substr(equals + 1));
  }
  if (args.Has("--hours")) {
    const std::string hours = Utf8ToCp1254(args.Value("--hours"));
    const auto dash = hours.find('-');
    if (dash == std::string::npos) Usage("--hours: ilk saat ile son saat İLK-SON biçiminde verilmeli, örneğin 9-19");
    // Split at the first dash: "9-19" gives "9" and "19", while "9-19-20" leaves "19-20" for the
    // window check to judge.
    options.hours = {{hours.substr(0, dash), hours.substr(dash + 1)}};
    if (auto fault = generator::HourWindowFault(options.hours->first, options.hours->second, kHourOption))
      Usage(Cp1254ToUtf8(*fault));
  }
  if (args.Has("--free-days")) {
    // Set before the loop, as the days are pushed into the held vector. When the option is
    // repeated, only its last list counts.
    options.free_days.emplace();
    for (const std::string& day : Explode(args.Value("--free-days"), ",")) {
      const int number = StrToIntDef(day, 0);
      if (number < 1 || number > 5) Usage("--free-days 1 (Pazartesi) ile 5 (Cuma) arası günler alır");
      options.free_days->push_back(number);
    }
  }
  if (args.Has("--avoid")) options.avoid = Utf8ToCp1254(args.Value("--avoid"));
  if (args.Has("--mine")) options.mine = Utf8ToCp1254(args.Value("--mine"));
  options.all = args.Has("--all");
  if (options.mine && options.all) Usage("--mine ile --all birlikte verilemez");
  if (args.Has("--sort")) options.sort = ParseSortOption(args.Value("--sort"));
  // Paths stay as typed, without the conversion to Windows-1254, because they name files on this
  // system.
  options.friends = args.Values("--friend");
  if (generator::NeedsFriends(options.sort) && options.friends.empty())
    Usage("--sort friends en az bir --friend PLAN.dkf ister");
  if (args.Has("--time-limit")) options.time_limit = ParseTimeLimit(args.Value("--time-limit"));
  options.metrics = args.Has("--metrics");
  options.json = args.Has("--json");
  if (args.Has("--apply")) {
    // Text that is no number falls back to 0 and so fails the same check as a number below 1.
    options.apply = StrToIntDef(args.Value("--apply"), 0);
    if (*options.apply < 1) Usage("--apply 1 ya da daha büyük bir alternatif numarası alır");
  }
  if (args.Has("--save")) options.save = args.Value("--save");
  try {
    options.constraints = ParseConstraintOptions(args, options.courses);
  } catch (const UsageError& e) {
    // Rethrown through Usage so that the message also carries the usage line of this command.
    Usage(e.what());
  }
  return options;
}

// The planner and the generator without a window, after start-up.
class GenerateSession {
 public:
  explicit GenerateSession(const std::string& program_folder)
      : session_(program_folder), generator_(session_.planner, session_.query1) {}

  // The department filter first, so that the section lists are filled
  // under it as the student would see them; then the rows; then the rest
  // of the panel.
  void Prepare(const GenerateOptions& options) {
    generator::GeneratorPanel& panel = session_.panel;
    // Without --mine and --all the filter stays as the session loaded it; --all only switches it
    // off and leaves the department's name alone.
    if (options.mine) {
      panel.own_department = *options.mine;
      panel.own_department_only = true;
    }
    if (options.all) panel.own_department_only = false;
    // Rows are filled from 1 upwards without gaps, in the order of the --course options.
    for (int row = 1; row <= static_cast<int>(options.courses.size()); ++row)
      session_.ChooseCourse(row, options.courses[row - 1]);
    for (const auto& [row, teacher] : options.teachers) {
      // The teacher list of a row belongs to its chosen course, so this must come after
      // ChooseCourse. A name that is not in the list ends the command instead of searching with
      // any teacher.
      const int index = FindChoice(session_.planner.Row(row).teacher, teacher);
      if (index < 0) {
        throw Error(teacher + std::string(" bu dersin hocaları arasında yok: "_w) + options.courses[row - 1]);
      }
      session_.planner.SelectTeacher(row, index);
    }
    if (options.hours) {
      panel.first_hour = options.hours->first;
      panel.end_hour = options.hours->second;
    }
    if (options.free_days) {
      // Cleared first, so that the days given replace those already in the panel. Day 5 sets
      // free_days[4].
      panel.free_days = {};
      for (const int day : *options.free_days) panel.free_days[day - 1] = true;
    }
    if (options.avoid) panel.unwanted_buildings = *options.avoid;
    if (!options.friends.empty()) {
      std::vector<planner::PlanSnapshot> plans;
      // A friend's file that cannot be read throws here, before the search has begun.
      for (const std::string& path : options.friends) plans.push_back(files::ReadFriendFile(path).plan);
      generator_.SetFriends(generator::FriendWeeksOf(plans));
    }
    try {
      // Locks and exclusions are tied to rows through the sections the planner has loaded, so the
      // courses must be in place by now. A mismatch found here is still reported as wrong usage.
      session_.planner.SetConstraints(
          ConstraintsOfRows(options.constraints, options.courses, session_.planner.Query1()));
    } catch (const UsageError& e) {
      Usage(e.what());
    }
  }

  // "Oluştur", listing in the order of the keys.
  generator::Generation Generate(const generator::SortKeys& keys) {
    // The keys must be in place before the click, which runs the search and makes the list.
    generator_.SetSortKeys(keys);
    return generator_.btnYerlestirClick(session_.panel);
  }

  PlanSession& Session() { return session_; }
  generator::Generator& Generator() { return generator_; }

 private:
  // Declared before generator_, which is built from its planner and query: members are constructed
  // in this order and destroyed in reverse, so the generator never outlives what it was given.
  PlanSession session_;
  generator::Generator generator_;
};

// Chooses alternative K in the result list, as the student does, then
// saves the plan as "Kaydet" does.
void ApplyAndSave(const GenerateOptions& options, GenerateSession& run, std::ostream& err) {
  // Remembers how many notices there were, so that only those raised by choosing and saving are
  // reported below.
  const std::size_t first = run.Session().shown.notices.size();
  if (options.apply) {
    const int count = run.Generator().ResultCount;
    // With 3 alternatives, --apply 4 throws here, before anything is saved.
    if (*options.apply > count) {
      throw Error(std::to_string(*options.apply) + std::string(". alternatif yok: "_w) + std::to_string(count) +
                  std::string(" farklı program var."_w));
    }
    run.Generator().ComboBox31Change(*options.apply);
  }
  // Comes after the choice, so that the saved plan is the chosen alternative. Without --apply it
  // is the plan as the search left it in the planner.
  if (options.save) files::WritePlanFile(*options.save, run.Session().planner.Snapshot());
  ReportNotices(run.Session().shown.notices, first, err);
}

// Checks the options, prepares the session, searches, applies and saves, then prints. The exit
// code is 0 when something is listed, 1 when nothing is, and 128 plus the signal number when a
// signal was noted.
int Generate(Context& context, const std::vector<std::string>& words) {
  const GenerateOptions options = ParseOptions(words);
  // Ctrl-C and SIGTERM stop the search; what it found is still printed.
  const StopSignals signals;
  // Declared before run because the generator keeps its address: it is destroyed after the session
  // that uses it.
  SearchStop stop(options.time_limit);
  GenerateSession run(context.program_folder);
  run.Generator().SetSearchMonitor(&stop);
  const std::size_t first = run.Session().shown.notices.size();
  run.Prepare(options);
  // Notices from the preparation are told before the search, which may take long.
  ReportNotices(run.Session().shown.notices, first, context.err);
  const generator::Generation generation = run.Generate(options.sort);
  // Done before printing, so a refused --apply or a failed save throws and no result reaches
  // standard output.
  ApplyAndSave(options, run, context.err);
  // A total held at the largest count it can say is no longer exact.
  const bool complete = run.Generator().LastSearchEnd() != generator::SearchEnd::Stopped &&
                        run.Generator().Total < std::numeric_limits<std::int64_t>::max();
  const GenerateReport report{run.Generator(), generation, options.metrics, complete};
  if (options.json) {
    PrintJsonResult(context.out, report);
  } else {
    PrintTextResult(context.out, report);
  }
  // Tested before the listed count, so an interrupted search reports the signal even when it found
  // timetables: SIGINT gives 130, SIGTERM 143.
  if (StopSignals::Noted() != 0) {
    context.out.flush();
    return 128 + StopSignals::Noted();
  }
  // No timetable listed is a failure, whichever box says why; like every
  // failure it is said on standard error too.
  if (generation.listed > 0) return 0;
  PrintLine(context.err, "Hiçbir program listelenmedi."_w);
  return 1;
}

// Makes Generate known under its command name; nothing else in this namespace calls it.
const CommandRegistration registration{{"generate", kUsage, Generate}};

}  // namespace
}  // namespace kiremo::cli
