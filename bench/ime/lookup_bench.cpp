// The code lookup window's step over the real code table: one full step (hint, lookup, first
// code) for the character found last in the table, a whole search that finds nothing, and the time
// until every code of a character is listed, as bare steps and in the window with its timer.
// Usage: lookup_bench [benchmark flags] [path of ktq.wb]; or the path in MOSUO_KTQ_WB.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "ime/code_lookup.h"
#include "ime/code_lookup_window.h"
#include "ime/table_file.h"
#include "platform/gbk.h"

namespace {

TableBytes table;
std::string rareCharacter;  // the one-character word whose first entry stands last in the table
std::string manyCodes;      // the one-character word with the most codes

void PickCharacters() {
  std::map<std::string, std::size_t> firstAt;
  std::map<std::string, int> codes;
  const std::string& t = *table;
  for (std::size_t pos = 0; pos < t.size();) {
    if (t[pos] == '#') {
      ++pos;
      continue;
    }
    const std::size_t codeLength = static_cast<unsigned char>(t[pos]);
    if (pos + codeLength + 1 >= t.size()) break;
    const std::size_t wordLength = static_cast<unsigned char>(t[pos + codeLength + 1]);
    if (wordLength == 1) {
      std::string word = t.substr(pos + codeLength + 2, 2);
      firstAt.emplace(word, pos);
      ++codes[word];
    }
    pos += codeLength + 2 + 2 * wordLength;
  }
  std::size_t latest = 0;
  for (const auto& [word, at] : firstAt)
    if (at >= latest) latest = at, rareCharacter = word;
  int most = 0;
  for (const auto& [word, count] : codes)
    if (count > most) most = count, manyCodes = word;
}

TypingView Running(const std::string& line) {
  TypingView view;
  view.testRunning = true;
  view.testLine = line;
  view.currentLine = line;
  return view;
}

// A test has just started on a line that begins with the character.
LookupState Fresh() {
  LookupState state;
  state.lookupTableText = table;
  state.liveHint = true;
  state.lastHintColumn = kTestStartColumn;
  return state;
}

void BM_FullStepRareCharacter(benchmark::State& state) {
  const TypingView typing = Running(rareCharacter);
  for (auto _ : state) {
    LookupState lookup = Fresh();
    LookupChanges changes = LookupStep(lookup, typing);
    benchmark::DoNotOptimize(changes);
  }
  state.SetLabel(gbk::ToUtf8(rareCharacter) + ", table of " + std::to_string(table->size()) +
                 " bytes");
}

// Text the table does not hold as a word (the rare character twice): the search runs to the end.
void BM_LookupNotFound(benchmark::State& state) {
  const std::string missing = rareCharacter + rareCharacter;
  for (auto _ : state) {
    LookupState lookup = Fresh();
    lookup.lookupBoxText = missing;
    LookupStep(lookup, TypingView{});
    if (lookup.nextMatchPos >= 0) state.SkipWithError("the text is in the table");
  }
}

void AllCodes(benchmark::State& state, const std::string& character) {
  const TypingView typing = Running(character);
  std::size_t rows = 0;
  for (auto _ : state) {
    LookupState lookup = Fresh();
    do LookupStep(lookup, typing);
    while (LookupWorkLeft(lookup, typing));
    rows = lookup.codeList.size();
  }
  state.counters["codes"] = static_cast<double>(rows);
  state.SetLabel(gbk::ToUtf8(character));
}

void BM_AllCodesRareCharacter(benchmark::State& state) {
  AllCodes(state, rareCharacter);
}
void BM_AllCodesManyCodes(benchmark::State& state) {
  AllCodes(state, manyCodes);
}

class BenchHost : public LookupHost {
 public:
  TypingView Typing() const override { return {}; }
  void FocusInputBox() override {}
};

class NoDialogs : public Dialogs {
 public:
  Answer Message(const std::string&, int, const std::string&) override { return Answer::Ok; }
  std::optional<std::string> OpenFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void Beep() override {}
};

std::string tablePath;

// In the window: from the text entering lookupBox until the step timer sleeps with every code in
// codeList, each code one zero-delay timer tick later than the one before.
void BM_WindowAllCodes(benchmark::State& state, const std::string& character) {
  TableFile file;
  NoDialogs dialogs;
  QWidget owner;
  auto* window = new CodeLookupWindow(std::make_unique<BenchHost>(), dialogs, &owner);
  window->InitLookupWindow(file, tablePath);
  const QString text = QString::fromStdString(gbk::ToUtf8(character));
  for (auto _ : state) {
    window->lookupBox->setText(text);
    while (window->StepTimerActive()) QCoreApplication::processEvents();
    state.PauseTiming();
    window->lookupBox->clear();
    while (window->StepTimerActive()) QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["codes"] = 0;
  window->lookupBox->setText(text);
  while (window->StepTimerActive()) QCoreApplication::processEvents();
  state.counters["codes"] = window->codeList->count();
  state.SetLabel(gbk::ToUtf8(character));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const char* path = argc > 1 ? argv[1] : std::getenv("MOSUO_KTQ_WB");
  TableFile file;
  table = path ? file.Read(path) : nullptr;
  if (!table) {
    std::printf("skipped: no code table (give the path of ktq.wb or set MOSUO_KTQ_WB)\n");
    return 0;
  }
  tablePath = path;
  PickCharacters();
  benchmark::RegisterBenchmark("FullStepRareCharacter", BM_FullStepRareCharacter);
  benchmark::RegisterBenchmark("LookupNotFound", BM_LookupNotFound);
  benchmark::RegisterBenchmark("AllCodesRareCharacter", BM_AllCodesRareCharacter);
  benchmark::RegisterBenchmark("AllCodesManyCodes", BM_AllCodesManyCodes);
  benchmark::RegisterBenchmark("WindowAllCodesRareCharacter", BM_WindowAllCodes, rareCharacter);
  benchmark::RegisterBenchmark("WindowAllCodesManyCodes", BM_WindowAllCodes, manyCodes);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
