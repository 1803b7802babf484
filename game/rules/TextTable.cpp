/*
 * Turns comma-separated text into rows of string fields and reads numbers out of them on demand.
 * Load fetches a resource and hands its text to Parse, which checks nothing about row lengths or
 * contents. Errors in the data surface only later, when IntAt or FloatAt looks up a field and
 * converts it. No state is kept between calls, so the caller holds the rows and passes the file
 * name again for error messages.
 */
#include "game/rules/TextTable.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/CheckedNumbers.h"
#include "engine/platform/Resources.h"
#include "game/rules/DataError.h"

namespace {

// The result is a view into the caller's text. One plus sign is dropped, so "+5" becomes "5", but
// "+-5" and "++5" keep theirs and are then refused by ParseInt.
std::string_view TrimNumber(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // Numbers are read with a minus sign but not a plus sign.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

// Row and column count from 0, the error messages from 1. The reference returned points into
// `rows`.
const std::string& FieldAt(const TextTable::Rows& rows, size_t row, size_t column, std::string_view file) {
  if (row >= rows.size()) throw DataError(std::string(file), static_cast<int>(row) + 1, "the line is missing");
  if (column >= rows[row].size())
    throw DataError(std::string(file), static_cast<int>(row) + 1,
                    "field " + std::to_string(column + 1) + " is missing");
  return rows[row][column];
}

}  // namespace

// A line break at the very end adds no row, but a blank line gives a row with one empty field:
// "1,2\n\n3" becomes {"1","2"}, {""}, {"3"}. Empty text gives no rows.
TextTable::Rows TextTable::Parse(std::string_view text) {
  Rows rows;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    std::vector<std::string>& fields = rows.emplace_back();
    size_t start = 0;
    while (true) {
      const size_t comma = line.find(',', start);
      // After a closing comma `start` equals the line's length, so "5," gives "5" and an empty
      // field.
      fields.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (end == std::string_view::npos) break;
    pos = end + 1;
    // CR LF must count as one break; otherwise an empty row would follow each such line and shift
    // the row numbers.
    if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return rows;
}

TextTable::Rows TextTable::Load(std::string_view resourcePath) {
  auto text = engine::platform::Resources::LoadText(resourcePath);
  if (!text) throw DataError(std::string(resourcePath), 0, "the table is missing from the game's data");
  return Parse(*text);
}

std::optional<int> TextTable::ParseInt(std::string_view field) {
  const std::string_view s = TrimNumber(field);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The number must use up the whole field, so "12a" is refused, as is a value too large for an
  // int.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

std::optional<float> TextTable::ParseFloat(std::string_view field) {
  return engine::platform::ParseFiniteFloat(TrimNumber(field));
}

int TextTable::IntAt(const Rows& rows, size_t row, size_t column, std::string_view file) {
  const std::string& f = FieldAt(rows, row, column, file);
  if (auto v = ParseInt(f)) return *v;
  throw DataError(std::string(file), static_cast<int>(row) + 1,
                  "field " + std::to_string(column + 1) + " is not an integer: \"" + f + "\"");
}

float TextTable::FloatAt(const Rows& rows, size_t row, size_t column, std::string_view file) {
  const std::string& f = FieldAt(rows, row, column, file);
  if (auto v = ParseFloat(f)) return *v;
  throw DataError(std::string(file), static_cast<int>(row) + 1,
                  "field " + std::to_string(column + 1) + " is not a number: \"" + f + "\"");
}
