// Every input kept in tests/fuzz/corpus/<target>/ (the seeds, and every input that once made a
// fuzz target fail) goes through the same entry function as under the fuzzer, in every build.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace fuzz {
// Test names and messages show a target by its name.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
}  // namespace fuzz

namespace {

const fs::path kCorpus = TOVRIK_FUZZ_CORPUS_DIR;

std::vector<fs::path> InputsOf(const std::string& target) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(kCorpus / target, ec))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class CorpusReplay : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(CorpusReplay, EveryKeptInputPasses) {
  fuzz::Init();
  const fuzz::Target& target = GetParam();
  const std::vector<fs::path> inputs = InputsOf(target.name);
  ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << target.name << " in " << (kCorpus / target.name);
  for (const fs::path& p : inputs) {
    std::string bytes;
    ASSERT_TRUE(engine::platform::ReadFile(p, bytes)) << p;
    SCOPED_TRACE(p.string());
    fuzz::SetInputName(p.string());
    target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  fuzz::SetInputName("");
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorpusFolders, EachFolderBelongsToATarget) {
  std::set<std::string> folders;
  for (const auto& e : fs::directory_iterator(kCorpus))
    if (e.is_directory()) folders.insert(e.path().filename().string());
  for (const fuzz::Target& t : fuzz::Targets()) EXPECT_TRUE(folders.erase(t.name)) << "no folder for " << t.name;
  for (const std::string& f : folders) ADD_FAILURE() << "the folder " << f << " belongs to no fuzz target";
}

}  // namespace
