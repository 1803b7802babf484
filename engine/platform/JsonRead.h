// Reading JSON files that may be damaged or edited: where a text fails to parse (for messages that
// name the line), and a lenient parse in which a number too large for its type reads as null, so
// that the one field takes its default instead of the whole file being lost.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::platform {

struct JsonFault {
  std::size_t offset = 0;         // byte just past the fault
  bool numberOutOfRange = false;  // a number beyond the range of the number type
  std::string token;              // the text at the fault
};

namespace detail {
template <class Json>
class FaultFinder : public nlohmann::json_sax<Json> {
 public:
  using Base = nlohmann::json_sax<Json>;
  std::optional<JsonFault> fault;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(typename Base::number_integer_t) override { return true; }
  bool number_unsigned(typename Base::number_unsigned_t) override { return true; }
  bool number_float(typename Base::number_float_t, const typename Base::string_t&) override { return true; }
  bool string(typename Base::string_t&) override { return true; }
  bool binary(typename Base::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(typename Base::string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
    fault = JsonFault{position, e.id == 406, token};
    return false;
  }
};
}  // namespace detail

// The first fault of `text` as `Json` would read it, or nothing if it parses.
template <class Json>
std::optional<JsonFault> FindJsonFault(std::string_view text) {
  detail::FaultFinder<Json> finder;
  Json::sax_parse(text, &finder);
  return finder.fault;
}

// The line (from 1) that holds byte `offset` of `text`.
int LineAt(std::string_view text, std::size_t offset);

// `text` parsed as `Json`, with numbers too large for its number type read as null; a discarded
// value when the text is not JSON (or holds more such numbers than any edit would).
template <class Json>
Json ParseJsonLeniently(std::string_view text) {
  constexpr int kMostRepairs = 32;
  std::string repaired;
  std::string_view current = text;
  for (int repairs = 0;; ++repairs) {
    Json j = Json::parse(current, nullptr, false);
    if (!j.is_discarded()) return j;
    const std::optional<JsonFault> f = FindJsonFault<Json>(current);
    if (!f || !f->numberOutOfRange || repairs == kMostRepairs || f->offset < f->token.size() ||
        current.substr(f->offset - f->token.size(), f->token.size()) != f->token)
      return j;
    repaired =
        std::string(current.substr(0, f->offset - f->token.size())) + "null" + std::string(current.substr(f->offset));
    current = repaired;
  }
}

}  // namespace engine::platform
