/*
 * Appends analytics events to a local file as lines of JSON, and holds the pointer through which
 * another service can take the local one's place.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine::platform {

namespace {
Analytics*& Replacement() {
  static Analytics* service = nullptr;
  return service;
}
}  // namespace

Analytics& Analytics::Get() {
  static LocalAnalytics local;
  Analytics* r = Replacement();
  return r ? *r : local;
}

void Analytics::Set(Analytics* service) { Replacement() = service; }

std::filesystem::path LocalAnalytics::Path() { return DataDir() / kFileName; }

void LocalAnalytics::LogEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
  const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  nlohmann::ordered_json line;
  line["time"] = fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", now);
  line["event"] = std::string(name);
  // Anything but an object, such as null or an array, is logged as {}.
  line["parameters"] = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
  // Binary mode keeps '\n' a single byte on Windows.
  std::ofstream out(Path(), std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  // Flushing first lets the check below see errors that buffering would still hide.
  out.flush();
  if (!out) LogWarning("analytics: cannot write '{}'", Path().string());
}

}  // namespace engine::platform
