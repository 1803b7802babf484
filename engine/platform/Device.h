// Facts about the device and the app: model, operating system, system language, app version,
// and opening a URL in the system's browser or mail program.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

struct DeviceInfo {
  std::string model;            // e.g. "Linux desktop (x86_64)"
  std::string operatingSystem;  // e.g. "Linux 6.1.0 #1 SMP"
  std::string systemLanguage;   // English name, e.g. "Japanese"; "Unknown" if not known
};

DeviceInfo GetDeviceInfo();
// English name of an ISO 639-1 language code ("ja" -> "Japanese"); "Unknown" for others.
std::string LanguageNameForCode(std::string_view code);
// The app's version string from the build settings.
std::string AppVersion();

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool Open(const std::string& url) = 0;
};
// The system opener (SDL_OpenURL) unless a test or a run without a display put another in place.
UrlOpener& GetUrlOpener();
void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
// Opens `url` with the opener in use and remembers it as the last URL asked for; logs only its
// scheme (a mail link holds the support address). False when the opener could not open it.
bool OpenUrl(const std::string& url);
// The last URL given to OpenUrl in this process, empty before the first.
std::string LastOpenedUrl();

// Keeps the URLs it was asked to open instead of opening them (tests, headless runs).
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace engine::platform
