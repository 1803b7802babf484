#include "engine/automation/Commands.h"

#include <map>

namespace engine::automation {

namespace {
std::map<std::string, CommandHandler>& CommandTable() {
  static std::map<std::string, CommandHandler> t;
  return t;
}
std::map<std::string, DumpProvider>& DumpTable() {
  static std::map<std::string, DumpProvider> t;
  return t;
}
}  // namespace

void RegisterCommand(const std::string& name, CommandHandler handler) { CommandTable()[name] = std::move(handler); }

const CommandHandler* FindCommand(const std::string& name) {
  auto it = CommandTable().find(name);
  return it == CommandTable().end() ? nullptr : &it->second;
}

void RegisterDumpProvider(const std::string& name, DumpProvider provider) { DumpTable()[name] = std::move(provider); }

const DumpProvider* FindDumpProvider(const std::string& name) {
  auto it = DumpTable().find(name);
  return it == DumpTable().end() ? nullptr : &it->second;
}

}  // namespace engine::automation
