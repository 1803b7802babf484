// `dump save` in scripts: the save record as the file would hold it.
#include <nlohmann/json.hpp>

#include "engine/automation/Commands.h"
#include "game/rules/SaveData.h"

namespace {

nlohmann::ordered_json DumpSave(engine::World&) {
  // Through the text, so that every float keeps its short form.
  return nlohmann::ordered_json::parse(SaveData::Instance().ToJsonText());
}

[[maybe_unused]] const bool kRegistered = (engine::automation::RegisterDumpProvider("save", DumpSave), true);

}  // namespace
