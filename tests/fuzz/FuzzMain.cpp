// The libFuzzer program of one target (TOVRIK_FUZZ_TARGET names it; see FuzzEntries.h).
#include <cstdio>
#include <cstdlib>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Init();
  if (!fuzz::FindTarget(TOVRIK_FUZZ_TARGET)) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", TOVRIK_FUZZ_TARGET);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Entry run = fuzz::FindTarget(TOVRIK_FUZZ_TARGET)->run;
  return run(data, size);
}
