// Keystrokes through the Wubi engine with the real code table.
// Usage: ime_bench [benchmark flags] [path of ktq.wb]; or the path in MOSUO_KTQ_WB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ime/wubi_engine.h"
#include "platform/clock.h"
#include "records/detail_recorder.h"

namespace {

class BenchHost : public ImeHost {
 public:
  std::string_view InputText() const override { return {}; }
  std::size_t InputMaxLength() const override { return 52; }
  int TypingColumn() const override { return 0; }
  int TypingLine() const override { return 0; }
  void InsertText(std::string_view text) override {
    benchmark::DoNotOptimize(text.data());
    // The comparison tells the recorder of each character it counts.
    if (recorder)
      for (std::size_t at = 0; at + 1 < text.size(); at += 2)
        recorder->CharacterTyped(text.substr(at, 2), text.substr(at, 2), true);
  }
  void ReopenPreviousLine() override {}
  void SetInputTail(std::string) override {}
  bool KeyClickOn() const override { return false; }
  void PlayKeyClick() override {}
  void Beep() override {}
  void StatusChanged() override {}
  TypingRecorder* recorder = nullptr;
};

CodeTable table;

struct Entry {
  std::size_t at;
  std::string code;
};

// Walks the entries of a well-formed part.
std::vector<Entry> Entries(std::string_view part) {
  std::vector<Entry> entries;
  std::size_t pos = 0;
  while (pos < part.size()) {
    std::size_t codeLength = static_cast<unsigned char>(part[pos]);
    if (pos + codeLength + 1 >= part.size()) break;
    std::size_t wordLength = static_cast<unsigned char>(part[pos + codeLength + 1]);
    entries.push_back({pos, std::string(part.substr(pos + 1, codeLength))});
    pos += codeLength + 2 + 2 * wordLength;
  }
  return entries;
}

int LargestPart() {
  int largest = 1;
  for (int i = 2; i <= table.PartCount(); ++i)
    if (table.Part(i).size() > table.Part(largest).size()) largest = i;
  return largest;
}

// The code of the last entry of the largest part: found late, after the longest search.
std::string LateCode() {
  std::vector<Entry> entries = Entries(table.Part(LargestPart()));
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->code.size() >= 2) return it->code;
  return "a";
}

// Types the code and ends the composition when it is still pending, once per iteration.
// recorded: the per-test detail notes every key and commit, as it does in the program.
void TypeCode(benchmark::State& state, const std::string& code, bool recorded = false) {
  BenchHost host;
  WubiEngine engine(host);
  engine.LoadCodeTable(table);
  SystemClock clock;
  records::DetailRecorder recorder(clock);
  if (recorded) {
    host.recorder = &recorder;
    engine.SetRecorder(&recorder);
  }
  recorder.BeginTest();
  int i = 0;
  for (auto _ : state) {
    for (char c : code) engine.HandleInputChar(static_cast<unsigned char>(c));
    if (engine.State().codeLength > 0) engine.HandleInputChar(27);
    // A long test holds some ten thousand characters; then a new one begins.
    if (++i % 10000 == 0) recorder.BeginTest();
  }
  state.counters["keys"] = static_cast<double>(code.size());
  state.counters["per_key"] = benchmark::Counter(
      static_cast<double>(code.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_OneLetterCode(benchmark::State& state) {
  TypeCode(state, "g");
}
void BM_FourLetterCode(benchmark::State& state) {
  TypeCode(state, "wqvb");
}
void BM_OneLetterCodeRecorded(benchmark::State& state) {
  TypeCode(state, "g", true);
}
void BM_FourLetterCodeRecorded(benchmark::State& state) {
  TypeCode(state, "wqvb", true);
}
void BM_LateCodeInLargestPart(benchmark::State& state) {
  state.SetLabel(LateCode() + " in part " + std::to_string(LargestPart()) + " of " +
                 std::to_string(table.Part(LargestPart()).size()) + " bytes");
  TypeCode(state, LateCode());
}

// The last keystroke of that code alone: the longest single search.
void BM_LastKeyOfLateCode(benchmark::State& state) {
  std::string code = LateCode();
  BenchHost host;
  WubiEngine engine(host);
  engine.LoadCodeTable(table);
  engine.HandleInputChar(static_cast<unsigned char>(code[0]));  // sets the part and start
  int keys = static_cast<int>(code.size());
  for (auto _ : state) engine.ShowCandidates(keys, code);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const char* path = argc > 1 ? argv[1] : std::getenv("MOSUO_KTQ_WB");
  std::optional<CodeTable> loaded = path ? ReadCodeTableFile(path) : std::nullopt;
  if (!loaded) {
    std::printf("skipped: no code table (give the path of ktq.wb or set MOSUO_KTQ_WB)\n");
    return 0;
  }
  table = std::move(*loaded);
  benchmark::RegisterBenchmark("OneLetterCode", BM_OneLetterCode);
  benchmark::RegisterBenchmark("FourLetterCode", BM_FourLetterCode);
  benchmark::RegisterBenchmark("LateCodeInLargestPart", BM_LateCodeInLargestPart);
  benchmark::RegisterBenchmark("OneLetterCodeRecorded", BM_OneLetterCodeRecorded);
  benchmark::RegisterBenchmark("FourLetterCodeRecorded", BM_FourLetterCodeRecorded);
  benchmark::RegisterBenchmark("LastKeyOfLateCode", BM_LastKeyOfLateCode);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
