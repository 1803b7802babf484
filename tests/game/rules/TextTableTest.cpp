/*
 * Checks how comma-separated text becomes rows of string fields and how numbers are read out of
 * them. The work has two stages: Parse splits the text and keeps each field as written, while
 * ParseInt and ParseFloat judge a field later and answer with an empty optional when it is no
 * number. IntAt joins both for a given row and column, and turns a failure into a DataError that
 * carries the file name and a line counted from one.
 */
#include <gtest/gtest.h>

#include "game/rules/DataError.h"
#include "game/rules/TextTable.h"

namespace {

using Rows = TextTable::Rows;

TEST(TextTableTest, LineEndsOfEveryKindGiveTheSameRows) {
  const Rows expected = {{"0", "0"}, {"1", "5"}, {"2", "9", "x"}};
  // The last two texts end without a line end and still give three rows, so a final line end
  // closes a row and does not open an empty fourth one. "\r\n" has to count as a single end, or
  // blank rows would appear in between.
  for (const char* text : {"0,0\n1,5\n2,9,x\n", "0,0\r\n1,5\r\n2,9,x\r\n", "0,0\r1,5\r2,9,x", "0,0\n1,5\r\n2,9,x"})
    EXPECT_EQ(TextTable::Parse(text), expected) << text;
}

TEST(TextTableTest, FieldsAreKeptAsWrittenAndEmptyOnesCount) {
  EXPECT_EQ(TextTable::Parse("12, 340"), (Rows{{"12", " 340"}}));
  // Three commas make four fields. The blank line in the middle is a row with one empty field, and
  // quotes have no meaning, so "q,r" in quotes is split at its comma.
  EXPECT_EQ(TextTable::Parse(",a,,\n\n\"q,r\""), (Rows{{"", "a", "", ""}, {""}, {"\"q", "r\""}}));
  EXPECT_TRUE(TextTable::Parse("").empty());
}

TEST(TextTableTest, NumbersAllowWhiteSpaceAndASign) {
  // 2147483647 is the largest int; one more gives no value instead of wrapping round.
  const std::pair<const char*, std::optional<int>> ints[] = {{"340", 340},
                                                             {" 340", 340},
                                                             {"340 ", 340},
                                                             {"\t-7", -7},
                                                             {"+8", 8},
                                                             {"2147483647", 2147483647},
                                                             {"2147483648", std::nullopt},
                                                             {"", std::nullopt},
                                                             {" ", std::nullopt},
                                                             {"1.5", std::nullopt},
                                                             {"1 2", std::nullopt},
                                                             {"+-1", std::nullopt},
                                                             {"x", std::nullopt}};
  for (const auto& [text, value] : ints) EXPECT_EQ(TextTable::ParseInt(text), value) << '"' << text << '"';

  // The comma is never a decimal sign, and a value too large for a float is refused like "inf".
  const std::pair<const char*, std::optional<float>> floats[] = {
      {"1.25", 1.25f},       {" 2.5 ", 2.5f},       {"-0.5", -0.5f},       {"+3", 3.0f},       {"1e2", 100.0f},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"1,5", std::nullopt}, {"", std::nullopt}, {"1e999", std::nullopt}};
  for (const auto& [text, value] : floats) EXPECT_EQ(TextTable::ParseFloat(text), value) << '"' << text << '"';
}

TEST(TextTableTest, ColumnOneOfALevelLineWithABlank) {
  const Rows rows = TextTable::Parse("12, 340");
  EXPECT_EQ(TextTable::IntAt(rows, 0, 1, "data/lvExp"), 340);
}

TEST(TextTableTest, MissingOrBadFieldsNameTheFileAndLine) {
  const Rows rows = TextTable::Parse("1,2\n3\n4,x");
  struct Case {
    size_t row, column;
    int line;
  };
  for (const Case c : {Case{1, 1, 2}, Case{2, 1, 3}, Case{5, 0, 6}}) {
    try {
      TextTable::IntAt(rows, c.row, c.column, "data/dropTable");
      // Reached only if IntAt returned; without this the case would pass although nothing was
      // thrown.
      ADD_FAILURE() << "row " << c.row << " column " << c.column << " was read";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file(), "data/dropTable");
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find("data/dropTable:" + std::to_string(c.line)), std::string::npos) << e.what();
    }
  }
}

TEST(TextTableTest, MissingResourceIsADataError) { EXPECT_THROW(TextTable::Load("data/noSuchTable"), DataError); }

}  // namespace
