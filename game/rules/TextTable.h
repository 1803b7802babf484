// The game's text tables ("data/lvExp", "data/eggRank", ...): lines of comma-separated fields read
// from a text resource, with the number reading the tables use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TextTable {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  // Splits text into lines (ended by LF, CR or CR LF) and each line at every comma. Fields are kept
  // as written: no quoting, no trimming; an empty field is a field.
  static Rows Parse(std::string_view text);
  // Parse() of the text resource at `resourcePath`; throws DataError when there is no such resource.
  static Rows Load(std::string_view resourcePath);

  // A decimal integer, white space around it and a leading sign allowed; nothing if the field is not
  // one or does not fit an int.
  static std::optional<int> ParseInt(std::string_view field);
  // A decimal number with an optional point and exponent, white space and sign as for ParseInt.
  static std::optional<float> ParseFloat(std::string_view field);

  // Field `column` of row `row` as a number; throws DataError naming `file` and the line (row + 1)
  // when the row or the field is missing or not a number.
  static int IntAt(const Rows& rows, size_t row, size_t column, std::string_view file);
  static float FloatAt(const Rows& rows, size_t row, size_t column, std::string_view file);
};
