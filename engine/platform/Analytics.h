// The analytics event service: named events with a few parameters. The game talks to the
// interface; the desktop uses the local service (JSON lines in the data folder) and tests a
// recording double.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::platform {

class Analytics {
 public:
  // The standard "select content" event and its two parameters.
  static constexpr const char* kEventSelectContent = "select_content";
  static constexpr const char* kParameterItemId = "item_id";
  static constexpr const char* kParameterContentType = "content_type";

  virtual ~Analytics() = default;
  // `parameters` is an object of names to numbers or texts.
  virtual void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
  // Checks that the service can send events; `done` hears whether it can (a remote service may
  // answer later, from another thread). The local services always can and answer at once.
  virtual void CheckAvailability(std::function<void(bool available)> done) { done(true); }

  // The service in use: the local one unless Set replaced it.
  static Analytics& Get();
  // Replaces the service (tests); nullptr goes back to the local one. The caller keeps ownership.
  static void Set(Analytics* service);
};

// Appends one JSON object per event ({"time", "event", "parameters"}) to "analytics.jsonl" in the
// data folder. A line that cannot be written is dropped with a warning: analytics never stop play.
class LocalAnalytics final : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static std::filesystem::path Path();
  void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;
};

// Keeps every event in memory, for tests.
class RecordingAnalytics final : public Analytics {
 public:
  struct Event {
    std::string name;
    nlohmann::ordered_json parameters;
  };
  std::vector<Event> events;
  void LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) override {
    events.push_back({std::string(name), parameters});
  }
};

}  // namespace engine::platform
