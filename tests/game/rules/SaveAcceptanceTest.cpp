// A save written by the game, opened from outside with the openssl command line and the derived
// key and vector: the JSON inside has every key of the record in order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/rules/StringEncryptor.h"
#include "tests/game/rules/SaveTestSupport.h"

namespace {

class SaveAcceptanceTest : public rulestest::SaveFolderTest {};

TEST_F(SaveAcceptanceTest, SavedFileDecryptsWithOpensslToTheRecordsKeysInOrder) {
  if (!rulestest::HaveOpenssl()) GTEST_SKIP() << "no openssl command";
  SaveData& s = SaveData::Instance();
  s.EggPt = 4321;
  s.PassTimeSec = 12.5f;
  s.SwordSobiList.push_back({});
  ASSERT_TRUE(s.Save());

  std::vector<unsigned char> key, iv;
  StringEncryptor::GenerateKeyFromPassword(256, key, 128, iv);
  const auto plain = rulestest::RunCommand("openssl enc -d -aes-256-cbc -base64 -A -K " + rulestest::Hex(key) +
                                           " -iv " + rulestest::Hex(iv) + " -in " + MainPath().string());
  ASSERT_TRUE(plain) << "openssl could not decrypt the save";
  EXPECT_EQ(*plain, s.ToJsonText());

  const auto j = nlohmann::ordered_json::parse(*plain);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, rulestest::kSaveKeys);
  EXPECT_EQ(j["EggPt"], 4321);
  EXPECT_EQ(j["PassTimeSec"], 12.5);
  EXPECT_EQ(j["SwordSobiList"][0]["sobiRank"], -1);
}

}  // namespace
