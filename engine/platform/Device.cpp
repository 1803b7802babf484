/*
 * Gathers facts about the machine from uname and SDL, and hands URLs to the system. OpenUrl notes
 * the URL, then passes it to whichever opener sits in one process-wide slot, so a replacement put
 * there receives the later links. The last URL is shared state with its own mutex.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine::platform {

std::string LanguageNameForCode(std::string_view code) {
  static const std::map<std::string, std::string, std::less<>> kNames = {
      {"ja", "Japanese"},   {"en", "English"},    {"zh", "Chinese"},   {"ko", "Korean"},     {"fr", "French"},
      {"de", "German"},     {"es", "Spanish"},    {"it", "Italian"},   {"pt", "Portuguese"}, {"ru", "Russian"},
      {"nl", "Dutch"},      {"sv", "Swedish"},    {"fi", "Finnish"},   {"da", "Danish"},     {"no", "Norwegian"},
      {"nb", "Norwegian"},  {"pl", "Polish"},     {"tr", "Turkish"},   {"ar", "Arabic"},     {"th", "Thai"},
      {"vi", "Vietnamese"}, {"id", "Indonesian"}, {"cs", "Czech"},     {"el", "Greek"},      {"he", "Hebrew"},
      {"hu", "Hungarian"},  {"ro", "Romanian"},   {"uk", "Ukrainian"}, {"hi", "Hindi"},      {"ms", "Malay"}};
  std::string lower;
  // Only the first two characters count, so "en-US" is looked up as "en"; setting bit 0x20 turns
  // an ASCII capital into its small letter ('J' 0x4A becomes 'j' 0x6A).
  for (char c : code.substr(0, 2)) lower += static_cast<char>(c | 0x20);
  auto it = kNames.find(lower);
  return it == kNames.end() ? "Unknown" : it->second;
}

DeviceInfo GetDeviceInfo() {
  DeviceInfo info;
  utsname u{};
  if (uname(&u) == 0) {
    info.model = std::string(SDL_GetPlatform()) + " desktop (" + u.machine + ")";
    info.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.version;
  } else {
    info.model = SDL_GetPlatform();
    info.operatingSystem = SDL_GetPlatform();
  }
  info.systemLanguage = "Unknown";
  // SDL lists the locales by preference, so the first one decides; the whole list is one
  // allocation, released by one SDL_free.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) info.systemLanguage = LanguageNameForCode(locales[0].language);
    SDL_free(locales);
  }
  return info;
}

std::string AppVersion() { return TOVRIK_VERSION; }

namespace {
class SdlUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override { return SDL_OpenURL(url.c_str()) == 0; }
};
std::unique_ptr<UrlOpener>& OpenerSlot() {
  static std::unique_ptr<UrlOpener> o = std::make_unique<SdlUrlOpener>();
  return o;
}
}  // namespace

UrlOpener& GetUrlOpener() { return *OpenerSlot(); }
// The slot owns the opener: the previous one is destroyed here, and references from GetUrlOpener
// to it end with it.
void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { OpenerSlot() = std::move(opener); }

namespace {
std::mutex& LastUrlMutex() {
  static std::mutex m;
  return m;
}
std::string& LastUrl() {
  static std::string url;
  return url;
}
}  // namespace

bool OpenUrl(const std::string& url) {
  {
    // The lock ends before the opener runs, so an opener may call LastOpenedUrl without
    // deadlocking. Storing first means that failed attempts are remembered too.
    std::lock_guard lock(LastUrlMutex());
    LastUrl() = url;
  }
  const std::string scheme = url.substr(0, url.find(':'));
  const bool opened = GetUrlOpener().Open(url);
  if (opened)
    LogInfo("url: opened a {} link", scheme);
  else
    LogWarning("url: the system could not open a {} link", scheme);
  return opened;
}

std::string LastOpenedUrl() {
  std::lock_guard lock(LastUrlMutex());
  return LastUrl();
}

}  // namespace engine::platform
