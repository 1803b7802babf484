// Replays: a run recorded with its seed, its settings, the data folder it started from and every
// input frame by frame, played back to the same state. The file is JSON lines: a header, one line
// per frame, state checks every few seconds and an end line with the final state hash and a
// SHA-256 checksum of everything above it, so that a damaged or edited file is refused.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace engine::automation::replay {

struct ReplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A state check every this many frames.
inline constexpr long long kCheckEvery = 600;

struct Settings {
  std::string build;  // the app version that recorded it
  unsigned seed = 0;
  float fixedDt = 1.0f / 60.0f;
  std::string scene;
  int width = 1280;
  int height = 720;
  float notch = 0;
  std::string script;                            // the script's text, empty when none
  std::map<std::string, std::string> dataFiles;  // file name -> bytes, as the run found them
};

struct FrameInput {
  float dt = 0;
  std::vector<engine::platform::PointerEvent> pointers;
  std::vector<engine::platform::KeyEvent> keys;
  std::vector<engine::platform::PadEvent> pads;
  std::vector<bool> lifecycle;  // true: the app left the screen; false: it came back
  std::optional<std::pair<int, int>> resize;
};

// The files of the data folder a replay needs to start as the run did (the save, its backup, the
// preferences).
std::map<std::string, std::string> ReadDataFiles(const std::filesystem::path& dir);

class Recorder {
 public:
  // Throws ReplayError when the file cannot be written.
  Recorder(const std::filesystem::path& path, const Settings& settings);
  void Frame(const FrameInput& input);
  void Check(long long frame, const std::string& hash);
  // `tickedAfterLastFrame`: the script ran once more after the last frame (it quit, or the frame
  // limit came).
  void Finish(long long frames, const std::string& hash, bool tickedAfterLastFrame);

 private:
  void Line(const std::string& text);
  std::filesystem::path path_;
  std::ofstream out_;
  std::string all_;  // what the checksum covers
};

class Player {
 public:
  // Reads and checks the whole file; throws ReplayError saying what is wrong (unreadable, not a
  // replay, damaged or changed, recorded by another version).
  static Player Load(const std::filesystem::path& path, const std::string& thisBuild);
  const Settings& settings() const { return settings_; }
  const std::vector<FrameInput>& frames() const { return frames_; }
  const std::map<long long, std::string>& checks() const { return checks_; }
  const std::string& finalHash() const { return finalHash_; }
  bool tickedAfterLastFrame() const { return tickedAfterLastFrame_; }

 private:
  Settings settings_;
  std::vector<FrameInput> frames_;
  std::map<long long, std::string> checks_;
  std::string finalHash_;
  bool tickedAfterLastFrame_ = false;
};

// SHA-256 of `bytes` in hexadecimal.
std::string Sha256Hex(const std::string& bytes);

}  // namespace engine::automation::replay
