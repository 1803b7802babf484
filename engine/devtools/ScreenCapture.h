// Screen captures: PNG files in the data folder's "screenshots" folder, named by UTC date and
// time ("2026-12-25_10-01-02.png", then "..._2.png" for a second capture in the same second).
// The file is encoded and written on a thread of its own, so a capture costs the game no more
// than reading the frame back.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace engine::devtools {

// A drawn frame: RGBA, top row first. Empty when nothing has been drawn.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4; }
};
// Reads back the frame just drawn.
using FrameSource = std::function<Frame()>;

struct CaptureResult {
  std::filesystem::path path;
  std::string error;  // empty when the file was written
};

// "2026-12-25_10-01-02.png" for index 1, "2026-12-25_10-01-02_2.png" for index 2 and so on.
std::string CaptureFileName(std::chrono::system_clock::time_point when, int index);

class ScreenCapture {
 public:
  ScreenCapture() = default;
  // Waits for the files still being written.
  ~ScreenCapture();
  ScreenCapture(const ScreenCapture&) = delete;
  ScreenCapture& operator=(const ScreenCapture&) = delete;

  // The data folder's "screenshots" folder.
  static std::filesystem::path Folder();
  // Starts writing `frame` to a new file in Folder(); returns the file's path.
  std::filesystem::path Write(Frame frame,
                              std::chrono::system_clock::time_point when = std::chrono::system_clock::now());
  // Captures finished since the last call.
  std::vector<CaptureResult> TakeFinished();
  // Waits for every capture in flight, then takes them all.
  std::vector<CaptureResult> WaitAll();

 private:
  std::filesystem::path NewPath(const std::filesystem::path& folder, std::chrono::system_clock::time_point when);

  std::vector<std::future<CaptureResult>> inFlight_;
  std::vector<CaptureResult> failedEarly_;
  std::string lastName_;
  int lastIndex_ = 0;
};

}  // namespace engine::devtools
