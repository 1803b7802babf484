// Cost of one save with the key and vector derived once per process against deriving them (1000
// PBKDF2 rounds) at every save, on a record the size of a busy run; and the same for the
// encryption alone, without the disk. A save's real time is mostly the wait for the disk (fsync);
// its CPU time shows the work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/rules/SaveData.h"
#include "game/rules/StringEncryptor.h"

namespace {

void FillBusyRun(SaveData& s) {
  for (int i = 0; i < 20; ++i) {
    SobiData d;
    d.SNum = i;
    d.sobiRank = 1 + i % 5;
    d.sobiNo = i % 6;
    d.Atk = 100 + i;
    d.Def = 100 + i;
    d.EffectType = {0, 3, 4, -1, -1};
    d.EffectValue = {0.25f, 0.1f, 0.05f, 0, 0};
    s.SwordSobiList.push_back(d);
  }
  for (int i = 0; i < 60; ++i)
    s.SaveBuildObjList.push_back(
        {i, {i * 0.7f, 0, i * -1.3f}, engine::EulerToQuat({0, i * 15.0f, 0}), 200, 150, 3.5f, 1 + i % 2});
  for (int i = 0; i < 30; ++i)
    s.SaveSoldierList.push_back({i,
                                 {i * 1.1f, 0, 2},
                                 engine::EulerToQuat({0, 30, 0}),
                                 {i * 1.2f, 0, 2.5f},
                                 engine::EulerToQuat({0, 45, 0}),
                                 12,
                                 1 + i % 2});
  s.BuildObjSaveFlg = s.SoldierSaveFlg = true;
  s.crStage = 6;
  s.PassTimeSec = 1234.5f;
}

void DeriveNow() {
  std::vector<unsigned char> key, iv;
  StringEncryptor::GenerateKeyFromPassword(256, key, 128, iv);
  benchmark::DoNotOptimize(key.data());
  benchmark::DoNotOptimize(iv.data());
}

void BM_SaveWithCachedKey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SaveData::Instance().Save());
}
void BM_SaveDerivingKeyEachTime(benchmark::State& state) {
  for (auto _ : state) {
    DeriveNow();
    benchmark::DoNotOptimize(SaveData::Instance().Save());
  }
}
void BM_EncryptWithCachedKey(benchmark::State& state) {
  const std::string json = SaveData::Instance().ToJsonText();
  for (auto _ : state) benchmark::DoNotOptimize(StringEncryptor::Encrypt(json));
}
void BM_EncryptDerivingKeyEachTime(benchmark::State& state) {
  const std::string json = SaveData::Instance().ToJsonText();
  for (auto _ : state) {
    DeriveNow();
    benchmark::DoNotOptimize(StringEncryptor::Encrypt(json));
  }
}
BENCHMARK(BM_SaveWithCachedKey);
BENCHMARK(BM_SaveDerivingKeyEachTime);
BENCHMARK(BM_EncryptWithCachedKey);
BENCHMARK(BM_EncryptDerivingKeyEachTime);

// Keeps each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration)
        times[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, std::pair<double, double>> times;  // real, CPU
};

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogThreshold(engine::LogLevel::Error);
  const auto dir =
      std::filesystem::temp_directory_path() / ("tovrik-bench-save-" + std::to_string(std::random_device{}()));
  engine::platform::SetDataDir(dir);
  FillBusyRun(SaveData::Instance());
  SaveData::Instance().Save();

  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* slow, const char* fast) {
    auto s = reporter.times.find(slow), f = reporter.times.find(fast);
    if (s != reporter.times.end() && f != reporter.times.end() && f->second.first > 0 && f->second.second > 0)
      std::printf("%s / %s = %.2f in real time, %.2f in CPU time\n", slow, fast, s->second.first / f->second.first,
                  s->second.second / f->second.second);
  };
  std::printf("Save JSON: %zu bytes\n", SaveData::Instance().ToJsonText().size());
  ratio("BM_SaveDerivingKeyEachTime", "BM_SaveWithCachedKey");
  ratio("BM_EncryptDerivingKeyEachTime", "BM_EncryptWithCachedKey");
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
