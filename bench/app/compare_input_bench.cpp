// Cost of one typed character through the comparison, with the drawing on both canvases.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "app/typing_board.h"
#include "platform/clock.h"
#include "platform/gbk.h"
#include "records/detail_recorder.h"
#include "tests/app/string_input.h"

namespace {

// recorded: the per-test detail notes every character, as it does in the program.
void TypeCharacters(benchmark::State& state, bool chinese, bool recorded = false) {
  Canvas test(424, 132), typed(424, 121);
  StringInput input;
  TypingBoard board(test, typed, input, {23, 90}, {23, 227});
  input.board = &board;
  SystemClock clock;
  records::DetailRecorder recorder(clock);
  if (recorded) board.SetRecorder(&recorder);
  recorder.BeginTest();
  board.SetColors({MakeRgb(221, 238, 255), MakeRgb(0, 0, 128), MakeRgb(252, 240, 224),
                   MakeRgb(189, 0, 0), MakeRgb(255, 221, 255)});
  const std::string unit = chinese ? gbk::FromUtf8("中") : "a";
  PageLines page;
  for (auto& line : page) {
    for (int i = 0; i < 50 / static_cast<int>(unit.size()); ++i) line += unit;
  }
  board.SetOnPageEnd([&] { board.LoadPage(page); });
  board.LoadPage(page);
  int i = 0;
  for (auto _ : state) {
    // Every fifth character is wrong, so both drawing paths are measured.
    input.Type((++i % 5 == 0) ? (chinese ? gbk::FromUtf8("国") : "b") : unit);
    // A long test holds some ten thousand characters; then a new one begins.
    if (recorded && i % 10000 == 0) recorder.BeginTest();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TypeEnglishCharacter(benchmark::State& state) {
  TypeCharacters(state, false);
}
void BM_TypeChineseCharacter(benchmark::State& state) {
  TypeCharacters(state, true);
}
void BM_TypeEnglishCharacterRecorded(benchmark::State& state) {
  TypeCharacters(state, false, true);
}
void BM_TypeChineseCharacterRecorded(benchmark::State& state) {
  TypeCharacters(state, true, true);
}
BENCHMARK(BM_TypeEnglishCharacter);
BENCHMARK(BM_TypeChineseCharacter);
BENCHMARK(BM_TypeEnglishCharacterRecorded);
BENCHMARK(BM_TypeChineseCharacterRecorded);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
