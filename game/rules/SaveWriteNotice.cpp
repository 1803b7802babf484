#include "game/rules/SaveWriteNotice.h"

#include <utility>

namespace {
struct State {
  bool failing = false;
  std::string pending;
};
State& TheState() {
  static State s;
  return s;
}
}  // namespace

void SaveWriteNotice::Record(bool saved) {
  State& s = TheState();
  if (saved == !s.failing) return;
  s.failing = !saved;
  // A failure nobody has seen yet needs no news that it is over.
  s.pending =
      saved && s.pending == kFailedMessage ? std::string() : std::string(saved ? kWorkingAgainMessage : kFailedMessage);
}

bool SaveWriteNotice::Failing() { return TheState().failing; }

std::string SaveWriteNotice::Take() { return std::exchange(TheState().pending, {}); }

void SaveWriteNotice::ResetForTests() { TheState() = {}; }
