// Does the course teach faster? The same simulated learner practises three ways and the table
// says how many keystrokes each needs until the 500 most frequent characters reach the target.
//
//   learner_sim [--seeds N] [--first-seed N] [--cap KEYSTROKES] [--jobs N] [--app-dir DIR]
//               [--chart FILE]
//
// The table goes to standard output; the same seeds and cap give the same table.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/learner/simulation.h"
#include "learn/course_frequency.h"
#include "learn/root_chart.h"
#include "platform/files.h"
#include "platform/gbk.h"

namespace {

struct Options {
  int seeds = 5;
  std::uint64_t firstSeed = 1;
  std::int64_t cap = 2'000'000;
  int jobs = 2;
  std::string appDir = MOSUO_APP_DIR;
  std::string chart = MOSUO_CHART_PATH;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "learner_sim: %s\nusage: learner_sim [--seeds N] [--first-seed N] [--cap N] "
               "[--jobs N] [--app-dir DIR] [--chart FILE]\n",
               why);
  std::exit(2);
}

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) Usage(("no value after " + arg).c_str());
    const std::string value = argv[++i];
    // Parses value only for the options that need a number. Trailing text such as 12x is refused,
    // but 0 passes, so --seeds and --jobs are raised to 1: no seeds would divide the averages by
    // zero, and no jobs would leave every run undone.
    auto number = [&] {
      char* end = nullptr;
      const long long n = std::strtoll(value.c_str(), &end, 10);
      if (*end != '\0' || n < 0) Usage(("not a number: " + value).c_str());
      return n;
    };
    if (arg == "--seeds")
      options.seeds = static_cast<int>(std::max(1LL, number()));
    else if (arg == "--first-seed")
      options.firstSeed = static_cast<std::uint64_t>(number());
    else if (arg == "--cap")
      options.cap = number();
    else if (arg == "--jobs")
      options.jobs = static_cast<int>(std::max(1LL, number()));
    else if (arg == "--app-dir")
      options.appDir = value;
    else if (arg == "--chart")
      options.chart = value;
    else
      Usage(("unknown option " + arg).c_str());
  }
  return options;
}

// A built-in text as the trainer reads it: GBK lines, CR LF apart, blank ones left out.
std::vector<std::string> TextLines(const std::string& path) {
  const std::optional<std::string> bytes = files::ReadWhole(path);
  if (!bytes) {
    std::fprintf(stderr, "learner_sim: cannot read %s (build the program first)\n", path.c_str());
    std::exit(1);
  }
  std::vector<std::string> lines;
  // A line of blanks only is dropped, yet a kept line loses just its trailing blanks, so an indent
  // stays in the text that is typed.
  for (std::string& line : gbk::Split(gbk::ReplaceAll(*bytes, "\r\n", "\n"), "\n"))
    if (!gbk::Trim(line).empty()) lines.emplace_back(gbk::TrimRight(line));
  return lines;
}

std::string Thousands(std::int64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: 1234567 gets one at i = 1 (6
    // left) and i = 4 (3 left), giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Cell(const sim::Outcome& o) {
  char share[32];
  std::snprintf(share, sizeof share, "%.1f %%", 100 * o.Share());
  // A finished run shows the keystrokes at which the last character got there, which is the back
  // because Simulate sorts the list. An unfinished one shows how far it came, such as 62.5 % by
  // 2,000,000.
  if (o.masteredAt.size() == o.goalSize) return Thousands(o.masteredAt.back());
  return std::string(share) + " by " + Thousands(o.keystrokes);
}

// The course against the articles at the share the slower of the two reached.
std::string Ratio(const sim::Outcome& course, const sim::Outcome& articles) {
  // Both must have reached the share, or KeystrokesAt would give -1. With 400 of 500 characters
  // against 300 the share is 0.6, and each side is read at its 300th character; 180,000 against
  // 240,000 keystrokes gives 0.75 at 60.0 %, so below 1 the course needed fewer.
  const double share = std::min(course.Share(), articles.Share());
  const std::int64_t c = course.KeystrokesAt(share), a = articles.KeystrokesAt(share);
  // A share of 0 needs 0 keystrokes, which would be a division by zero.
  if (share <= 0 || c <= 0 || a <= 0) return "n/a";
  char cell[64];
  std::snprintf(cell, sizeof cell, "%.2f at %.1f %%", static_cast<double>(c) / a, 100 * share);
  return cell;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  const std::optional<CodeTable> table = ReadCodeTableFile(options.appDir + "/ktq.wb");
  if (!table) {
    std::fprintf(stderr, "learner_sim: cannot read %s/ktq.wb\n", options.appDir.c_str());
    return 1;
  }
  const learn::ChartRead chart = learn::ReadRootChart(options.chart);
  const learn::CourseLadder ladder =
      learn::BuildCourseLadder(*table, chart.chart ? &*chart.chart : nullptr,
                               learn::CourseCharsByFrequency(), learn::CourseWordsByFrequency());
  sim::World world;
  // The world holds pointers to the table and the ladder, so both must stay in place until the
  // workers are joined.
  world.table = &*table;
  world.ladder = &ladder;
  world.ways = sim::CharacterWays(*table);
  // The Chinese articles in the order of the "测试文章" menu.
  for (const char* name : {"dj.ktq", "yy.ktq"})
    world.articles.push_back(TextLines(options.appDir + "/" + name));
  const std::string_view frequent = learn::CourseCharsByFrequency();
  // Two bytes make a character; the i + 1 test keeps an odd last byte from being taken as one.
  for (std::size_t i = 0; i + 1 < frequent.size() && world.goal.size() < learn::kFirstCommon;
       i += 2)
    world.goal.emplace_back(frequent.substr(i, 2));

  // Every seed and strategy on its own: the runs share nothing but the world.
  struct Run {
    std::uint64_t seed;
    sim::Strategy strategy;
    sim::Outcome outcome;
  };
  std::vector<Run> runs;
  // Runs lie in threes, one seed after another, and the tables below depend on it: they step by 3
  // and take offset 0 as articles, 1 as articles with drill and 2 as the course. With first seed
  // 1, runs[5] is the course of seed 2. kStrategies must keep that order and length.
  for (int s = 0; s < options.seeds; ++s)
    for (sim::Strategy strategy : sim::kStrategies)
      runs.push_back({options.firstSeed + static_cast<std::uint64_t>(s), strategy, {}});
  // Workers claim runs through this counter, and each writes just the outcome of the run it
  // claimed, so no lock is needed and the number of jobs does not change the table. The vector
  // must not grow from here on, since that could move the runs under the workers.
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < options.jobs; ++j)
    workers.emplace_back([&] {
      for (std::size_t r = next++; r < runs.size(); r = next++)
        runs[r].outcome = sim::Simulate(world, runs[r].strategy, runs[r].seed, options.cap);
    });
  // The outcomes may be read only after this.
  for (std::thread& worker : workers) worker.join();

  std::printf(
      "Keystrokes until each of the %zu most frequent characters reached %d characters "
      "per minute and %d %% right (cap %s):\n\n",
      world.goal.size(), world.target.charsPerMinute, world.target.rightPercent,
      Thousands(options.cap).c_str());
  std::printf("| seed | (a) articles | (b) articles + 弱字练习 | (c) course | (c) ÷ (a) |\n");
  std::printf("|---|---|---|---|---|\n");
  for (std::size_t r = 0; r < runs.size(); r += 3)
    std::printf("| %llu | %s | %s | %s | %s |\n", static_cast<unsigned long long>(runs[r].seed),
                Cell(runs[r].outcome).c_str(), Cell(runs[r + 1].outcome).c_str(),
                Cell(runs[r + 2].outcome).c_str(),
                Ratio(runs[r + 2].outcome, runs[r].outcome).c_str());

  std::printf("\nPer strategy, averaged over the seeds:\n\n");
  std::printf(
      "| strategy | share mastered | practice hours | days | tests | keystrokes off the "
      "500 | recalled at the end (≥ 95 %%) |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (std::size_t k = 0; k < 3; ++k) {
    double share = 0, hours = 0, days = 0, tests = 0, off = 0, retained = 0;
    for (std::size_t r = k; r < runs.size(); r += 3) {
      const sim::Outcome& o = runs[r].outcome;
      share += o.Share();
      hours += o.practisedHours;
      days += o.days;
      tests += o.tests;
      // The mean is taken over each run's own share, so a long run weighs no more than a short
      // one. The floor of 1 covers a cap of 0, where no key is pressed.
      off += static_cast<double>(o.offGoalKeystrokes) / std::max<std::int64_t>(1, o.keystrokes);
      retained += static_cast<double>(o.retained) / std::max<std::size_t>(1, o.goalSize);
    }
    const double n = options.seeds;
    std::printf("| %s | %.1f %% | %.1f | %.0f | %.0f | %.1f %% | %.1f %% |\n",
                sim::StrategyName(runs[k].strategy), 100 * share / n, hours / n, days / n,
                tests / n, 100 * off / n, 100 * retained / n);
  }

  std::printf("\nThe course's keystrokes by ladder stage, averaged over the seeds:\n\n");
  std::printf("| stage | items | keystrokes |\n|---|---|---|\n");
  for (std::size_t s = 0; s < ladder.Stages().size(); ++s) {
    double keys = 0;
    for (std::size_t r = 2; r < runs.size(); r += 3) {
      const auto& by = runs[r].outcome.keystrokesByStage;
      // A stage that a run never practised has no entry and adds nothing, yet the sum is still
      // divided by all seeds.
      if (auto found = by.find(static_cast<int>(s)); found != by.end())
        keys += static_cast<double>(found->second);
    }
    std::printf("| %d %s | %zu | %s |\n", ladder.Stages()[s].step, ladder.Stages()[s].name.c_str(),
                ladder.Stages()[s].items.size(),
                Thousands(static_cast<std::int64_t>(keys / options.seeds)).c_str());
  }
  std::printf("\nWhere the course stood at the end:\n\n");
  std::printf(
      "| seed | stage | items in play | below the target | too slow | under %d %% right |\n",
      world.target.rightPercent);
  std::printf("|---|---|---|---|---|---|\n");
  // Starts at 2 to visit the course runs alone; a stage of -1 prints as an empty cell.
  for (std::size_t r = 2; r < runs.size(); r += 3) {
    const sim::Outcome& o = runs[r].outcome;
    std::printf("| %llu | %s | %zu | %zu | %zu | %zu |\n",
                static_cast<unsigned long long>(runs[r].seed),
                o.stage >= 0 ? ladder.Stages()[static_cast<std::size_t>(o.stage)].name.c_str() : "",
                o.inPlay, o.behind, o.tooSlow, o.tooWrong);
  }
  return 0;
}
