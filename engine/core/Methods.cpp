/*
 * Keeps a process-wide table from method names to the classes that offer them, and runs a method
 * on a behaviour by name. ENGINE_METHODS fills the table during static initialization; a call then
 * picks the entry whose class fits the target, checks the number and kinds of the arguments and
 * goes through the stored function. Script words pass through ParseArgs first, which yields typed
 * values for such a call. The table has no lock, so registration must not overlap with lookups on
 * other threads.
 */
#include "engine/core/Methods.h"

#include <cxxabi.h>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Component.h"

namespace engine {

namespace {
std::map<std::string, std::vector<MethodInfo>, std::less<>>& Table() {
  // Built on first use, because Register runs from static initializers of other source files,
  // whose order isn't fixed. std::less<> lets find take a string_view without making a string.
  static std::map<std::string, std::vector<MethodInfo>, std::less<>> table;
  return table;
}

const char* KindName(ArgKind k) {
  switch (k) {
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::String:
      return "string";
  }
  return "?";
}

// Only int widens, to float. The stored call converts without asking: unchecked, 2.7 for an int
// parameter would quietly become 2.
bool Fits(ArgKind want, const Arg& a) {
  switch (want) {
    case ArgKind::Int:
      return std::holds_alternative<int>(a);
    case ArgKind::Float:
      return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
    case ArgKind::Bool:
      return std::holds_alternative<bool>(a);
    case ArgKind::String:
      return std::holds_alternative<std::string>(a);
  }
  return false;
}
}  // namespace

std::string DemangledName(const char* mangled) {
  int status = 0;
  // __cxa_demangle returns malloc'ed memory, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && out) ? out.get() : mangled;
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

std::string ComponentTypeName(const std::type_info& type) { return DemangledName(type.name()); }

bool Methods::Register(std::vector<MethodInfo> methods) {
  // The key is copied from m.name before push_back moves m away.
  for (auto& m : methods) Table()[m.name].push_back(std::move(m));
  return true;
}

// Entries are tried in registration order and a derived object also matches its base's entry; the
// first match wins. The pointer leads into the table's vector, so a later Register of the same
// name may invalidate it.
const MethodInfo* Methods::Find(const Behaviour& target, std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) return nullptr;
  for (const MethodInfo& m : it->second)
    if (m.accepts(target)) return &m;
  return nullptr;
}

void Methods::Call(Behaviour& target, std::string_view name, std::span<const Arg> args) {
  const MethodInfo* m = Find(target, name);
  if (!m) throw std::runtime_error(fmt::format("unknown method '{}' on {}", name, target.TypeName()));
  if (args.size() != m->params.size())
    throw std::runtime_error(fmt::format("method '{}' of {} takes {} argument(s), got {}", name, m->className,
                                         m->params.size(), args.size()));
  for (size_t i = 0; i < args.size(); ++i)
    if (!Fits(m->params[i], args[i]))
      throw std::runtime_error(fmt::format("argument {} of '{}' must be {}", i + 1, name, KindName(m->params[i])));
  m->call(target, args);
}

std::vector<Arg> Methods::ParseArgs(const MethodInfo& info, std::span<const std::string> words) {
  if (words.size() != info.params.size())
    throw std::runtime_error(fmt::format("method '{}' of {} takes {} argument(s), got {}", info.name, info.className,
                                         info.params.size(), words.size()));
  std::vector<Arg> out;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    auto bad = [&] {
      return std::runtime_error(
          fmt::format("argument {} of '{}' must be {}, not '{}'", i + 1, info.name, KindName(info.params[i]), w));
    };
    switch (info.params[i]) {
      case ArgKind::Int: {
        int v = 0;
        auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // Both tests are needed: a number too large sets ec, while "12ab" parses as 12 and only
        // stops short of the end.
        if (ec != std::errc() || p != w.data() + w.size()) throw bad();
        out.emplace_back(v);
        break;
      }
      case ArgKind::Float: {
        char* end = nullptr;
        float v = std::strtof(w.c_str(), &end);
        // For an empty word strtof leaves `end` at the start, which is also the word's end, so
        // emptiness needs its own test.
        if (w.empty() || end != w.c_str() + w.size()) throw bad();
        out.emplace_back(v);
        break;
      }
      case ArgKind::Bool:
        if (w == "true")
          out.emplace_back(true);
        else if (w == "false")
          out.emplace_back(false);
        else
          throw bad();
        break;
      case ArgKind::String:
        out.emplace_back(w);
        break;
    }
  }
  return out;
}

}  // namespace engine
