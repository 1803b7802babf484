// The entry functions of the fuzz targets: each takes one input (a file's bytes) through the game's
// own readers the way the game meets such a file, and checks what must hold for any input. They
// run under libFuzzer (fuzz_<name>, built with clang and -DTOVRIK_FUZZ=ON) and, in every build,
// over the kept inputs in tests/fuzz/corpus/<name>/ (fuzz_corpus_tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // the corpus folder and the fuzz program's suffix
  Entry run;
  const char* what;
};

// Every target, in a fixed order.
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// Once per process before the first input: a quiet log.
void Init();
// Named in the message of a failed check (the replay sets it to the corpus file).
void SetInputName(std::string_view name);

// A save file's text with the preference that says how it is stored (first byte, bit 0): decoded,
// read as a record, migrated to a new version, written and read back unchanged.
int SaveRecord(const std::uint8_t* data, std::size_t size);
// A data folder (first byte: bit 0 the preference, bit 1 a save file, bit 2 a backup; the rest is
// the save file, a zero byte, the backup): loaded as at a start, migrated, saved, and loaded again.
int SaveFiles(const std::uint8_t* data, std::size_t size);
// Base64 decoding and the save file's decryption, and the way back.
int Base64Aes(const std::uint8_t* data, std::size_t size);
// The master data asset's JSON text, with the lookups of every record.
int MasterData(const std::uint8_t* data, std::size_t size);
// One text for each of the four text tables (level, egg rank, drop, weapon star) and their users.
int TextTables(const std::uint8_t* data, std::size_t size);
// The shop's time texts, and their 64-bit form (the first 8 bytes).
int TimeTexts(const std::uint8_t* data, std::size_t size);
// The preferences file: read, every value taken, one changed, saved and read again.
int PreferencesFile(const std::uint8_t* data, std::size_t size);
// The records file (Records.json) of a data folder: loaded as at a start (or set aside with a
// notice), held within what the game writes, added to, written and loaded again.
int RecordsFile(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
