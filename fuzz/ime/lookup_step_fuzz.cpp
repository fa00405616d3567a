// A random code table, well-formed or damaged, a random test line and random typing positions and
// lookupBox texts through the lookup window's step. Besides the sanitizers: a step lists at most
// one code (or the key rows of one mark), every listed code is one to four letters, and the codes
// of one text run out after at most one step per byte of the table.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "ime/code_lookup.h"

namespace {

bool IsCodeRow(const std::string& row) {
  if (row.empty() || row.size() > 4) return false;
  for (char c : row)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool IsKeyRow(const std::string& row) {
  return row.size() == 2 && row[0] == ' ' && row[1] > ' ' && row[1] < 127;
}

void Check(const LookupState& before, const LookupState& after, const LookupChanges& changes) {
  const std::size_t kept = changes.listCleared ? 0 : before.codeList.size();
  if (after.codeList.size() != kept + changes.rowsAdded) __builtin_trap();
  if (changes.rowsAdded > 2) __builtin_trap();
  for (std::size_t i = kept; i < after.codeList.size(); ++i) {
    const std::string& row = after.codeList[i];
    if (!IsCodeRow(row) && !IsKeyRow(row) && row != NotFoundRow()) __builtin_trap();
  }
  const std::size_t tableSize = after.lookupTableText ? after.lookupTableText->size() : 0;
  if (after.nextMatchPos > 0 && static_cast<std::size_t>(after.nextMatchPos) > tableSize)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  LookupState state;
  const std::string line = data.ConsumeRandomLengthString(60);
  const std::string current = data.ConsumeBool() ? line : data.ConsumeRandomLengthString(60);
  state.lookupTableText = std::make_shared<const std::string>(data.ConsumeRandomLengthString(8192));
  state.liveHint = data.ConsumeBool();
  TypingView typing;
  typing.testLine = line;
  typing.currentLine = current;
  const std::size_t limit = state.lookupTableText->size() + 4;
  while (data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 4)) {
      case 0:
        typing.typingColumn = data.ConsumeIntegralInRange(-2, 70);
        break;
      case 1:
        state.lookupBoxText = data.ConsumeRandomLengthString(8);
        break;
      case 2:
        state.lastHintColumn = data.ConsumeBool() ? kForceHint : kTestStartColumn;
        break;
      case 3:
        typing.testRunning = data.ConsumeBool();
        typing.englishTextTicked = data.ConsumeBool();
        break;
      default:
        state.liveHint = !state.liveHint;
    }
    std::size_t steps = 0;
    while (LookupWorkLeft(state, typing)) {
      const LookupState before = state;
      Check(before, state, LookupStep(state, typing));
      if (++steps > limit) __builtin_trap();  // the step timer would never sleep
    }
  }
  return 0;
}
