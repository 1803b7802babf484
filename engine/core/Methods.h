// Named methods of behaviours, reachable by name: delayed calls (Invoke), animation events,
// SendMessage and the script runner's `call`. Each class lists its methods once in its .cpp:
//
//   ENGINE_METHODS(EnemyController, ENGINE_METHOD(EnemyController, DeathEndEvent),
//                                   ENGINE_METHOD(EnemyController, SetSpeed));
//
// A method takes up to four parameters of type int, float, bool or std::string.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Behaviour;

using Arg = std::variant<int, float, bool, std::string>;
enum class ArgKind { Int, Float, Bool, String };

struct MethodInfo {
  std::string name;
  std::string className;
  std::vector<ArgKind> params;
  std::function<bool(const Behaviour&)> accepts;
  std::function<void(Behaviour&, std::span<const Arg>)> call;
};

// Registry of every named method; lookups pick the entry whose class the behaviour is.
class Methods {
 public:
  static bool Register(std::vector<MethodInfo> methods);
  static const MethodInfo* Find(const Behaviour& target, std::string_view name);
  // Calls a method after checking and converting the arguments; throws std::runtime_error
  // naming the method when it is unknown or the arguments do not fit.
  static void Call(Behaviour& target, std::string_view name, std::span<const Arg> args = {});
  // Parses script words into the parameter kinds of `info`.
  static std::vector<Arg> ParseArgs(const MethodInfo& info, std::span<const std::string> words);
};

namespace detail {
template <class T>
ArgKind KindOf() {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<U>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<U>)
    return ArgKind::Float;
  else {
    static_assert(std::is_same_v<U, std::string>, "named methods take int, float, bool or std::string");
    return ArgKind::String;
  }
}
template <class T>
std::decay_t<T> Convert(const Arg& a) {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, std::string>)
    return std::get<std::string>(a);
  else if (auto* i = std::get_if<int>(&a))
    return static_cast<U>(*i);
  else if (auto* f = std::get_if<float>(&a))
    return static_cast<U>(*f);
  else
    return static_cast<U>(std::get<bool>(a));
}
template <class M>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> {
  using Class = C;
  using Args = std::tuple<A...>;
};
}  // namespace detail

std::string DemangledName(const char* mangled);

template <auto M>
MethodInfo MakeMethod(const char* name) {
  using Traits = detail::MemberTraits<decltype(M)>;
  using C = typename Traits::Class;
  using Args = typename Traits::Args;
  MethodInfo info;
  info.name = name;
  info.className = DemangledName(typeid(C).name());
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    info.params = {detail::KindOf<std::tuple_element_t<I, Args>>()...};
    info.call = [](Behaviour& b, std::span<const Arg> args) {
      (static_cast<C&>(b).*M)(detail::Convert<std::tuple_element_t<I, Args>>(args[I])...);
    };
  }
  (std::make_index_sequence<std::tuple_size_v<Args>>{});
  info.accepts = [](const Behaviour& b) { return dynamic_cast<const C*>(&b) != nullptr; };
  return info;
}

}  // namespace engine

#define ENGINE_METHOD(Class, Name) ::engine::MakeMethod<&Class::Name>(#Name)
#define ENGINE_METHODS(Class, ...) \
  [[maybe_unused]] static const bool kMethodsOf##Class = ::engine::Methods::Register({__VA_ARGS__})
