#include "engine/devtools/ScreenCapture.h"

#include <SDL_image.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"

namespace engine::devtools {

std::string CaptureFileName(std::chrono::system_clock::time_point when, int index) {
  const std::string stamp =
      fmt::format("{:%Y-%m-%d_%H-%M-%S}", fmt::gmtime(std::chrono::system_clock::to_time_t(when)));
  return index <= 1 ? stamp + ".png" : fmt::format("{}_{}.png", stamp, index);
}

ScreenCapture::~ScreenCapture() { WaitAll(); }

std::filesystem::path ScreenCapture::Folder() { return platform::DataDir() / "screenshots"; }

std::filesystem::path ScreenCapture::NewPath(const std::filesystem::path& folder,
                                             std::chrono::system_clock::time_point when) {
  // Captures still being written are not on disk yet: the index goes on from the last one given.
  const std::string first = CaptureFileName(when, 1);
  int index = first == lastName_ ? lastIndex_ + 1 : 1;
  std::error_code ec;
  while (std::filesystem::exists(folder / CaptureFileName(when, index), ec)) ++index;
  lastName_ = first;
  lastIndex_ = index;
  return folder / CaptureFileName(when, index);
}

std::filesystem::path ScreenCapture::Write(Frame frame, std::chrono::system_clock::time_point when) {
  const std::filesystem::path folder = Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path path = NewPath(folder, when);
  if (ec) {
    failedEarly_.push_back({path, "cannot make the folder: " + ec.message()});
    return path;
  }
  if (frame.empty()) {
    failedEarly_.push_back({path, "nothing has been drawn yet"});
    return path;
  }
  // The PNG writer starts its library on first use; start it here, on the main thread, so that
  // two captures in a row do not race to do it.
  static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)pngReady;
  inFlight_.push_back(std::async(std::launch::async, [path, frame = std::move(frame)]() -> CaptureResult {
    // Written under another name first, so that the capture's own name never holds half a file.
    std::filesystem::path part = path;
    part += ".part";
    if (!render::SavePng(part, frame.width, frame.height, frame.rgba)) {
      std::string why = SDL_GetError();
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return {path, "cannot write the file: " + why};
    }
    std::error_code renameError;
    std::filesystem::rename(part, path, renameError);
    if (renameError) return {path, "cannot write the file: " + renameError.message()};
    return {path, {}};
  }));
  return path;
}

std::vector<CaptureResult> ScreenCapture::TakeFinished() {
  std::vector<CaptureResult> done = std::exchange(failedEarly_, {});
  for (auto it = inFlight_.begin(); it != inFlight_.end();) {
    if (it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    done.push_back(it->get());
    it = inFlight_.erase(it);
  }
  return done;
}

std::vector<CaptureResult> ScreenCapture::WaitAll() {
  for (auto& f : inFlight_) f.wait();
  return TakeFinished();
}

}  // namespace engine::devtools
