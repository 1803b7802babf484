/*
 * Checks the save file's encryption layer by layer: Base64, PBKDF2 key derivation, then
 * AES-256-CBC with padding. Fixed vectors and round trips run everywhere, while two tests compare
 * the results with the openssl command line and are skipped where it is not available. Those two
 * share one password and salt, from which DeriveKeyAndIv makes the key and vector. The round trips
 * use the build's own key through Encrypt and Decrypt.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/rules/StringEncryptor.h"
#include "support/TempDir.h"
#include "tests/game/rules/SaveTestSupport.h"

namespace {

using rulestest::HaveOpenssl;
using rulestest::Hex;
using rulestest::HexDigitsOf;
using rulestest::RunCommand;

TEST(Base64Test, KnownTextsWithTheirPadding) {
  // The last case is built with an explicit length because a plain literal would end at its zero
  // byte. Its bytes 00 ff fe split into the six-bit values 0, 15, 63 and 62, which reach both "/"
  // and "+".
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"},
                                                       {std::string("\0\xff\xfe", 3), "AP/+"}};
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(StringEncryptor::Base64Encode(plain), coded);
    auto back = StringEncryptor::Base64Decode(coded);
    ASSERT_TRUE(back) << coded;
    EXPECT_EQ(*back, plain) << coded;
  }
}

TEST(Base64Test, RejectsWhatIsNotBase64) {
  // Wrong lengths, too much or misplaced padding, a character outside the alphabet, and a line
  // break inside the text.
  for (const char* text : {"Zg=", "Zg===", "Z===", "Zm9v!A==", "Zm=v", "=Zm9", "Zm9v\nYmFy"})
    EXPECT_FALSE(StringEncryptor::Base64Decode(text)) << text;
  // White space around the text is accepted, unlike the line break in the middle above.
  EXPECT_EQ(StringEncryptor::Base64Decode("  Zm9v\r\n"), std::optional<std::string>("foo"));
}

TEST(StringEncryptorTest, RoundTripOfJapaneseText) {
  for (const std::string& text : {std::string(), std::string("{\"a\":1}"), std::string("たまごを守れ"),
                                  std::string(1000, 'x'), std::string(16, 'y')}) {
    const std::string coded = StringEncryptor::Encrypt(text);
    EXPECT_EQ(StringEncryptor::Decrypt(coded), text);
    EXPECT_EQ(coded.size() % 4, 0u);
    // Padding always adds 1 to 16 bytes: an empty text takes 16, and the 16-byte text takes 32
    // because a whole block of filling follows it.
    EXPECT_EQ(StringEncryptor::Base64Decode(coded)->size(), (text.size() / 16 + 1) * 16) << "PKCS#7 filling";
  }
}

TEST(StringEncryptorTest, DecryptRefusesForeignText) {
  EXPECT_THROW(StringEncryptor::Decrypt("not encrypted"), std::runtime_error);
  EXPECT_FALSE(StringEncryptor::TryDecrypt(""));
  // Valid Base64, but 15 bytes are not a whole number of 16-byte AES blocks.
  EXPECT_FALSE(StringEncryptor::TryDecrypt(StringEncryptor::Base64Encode("fifteen bytes!!")));
}

TEST(StringEncryptorTest, BuildKeyIsThirtyTwoBytesAndVectorTheNextSixteen) {
  std::vector<unsigned char> key, iv;
  // Sizes are given in bits: 256 and 128 become 32 and 16 bytes.
  StringEncryptor::GenerateKeyFromPassword(256, key, 128, iv);
  ASSERT_EQ(key.size(), 32u);
  ASSERT_EQ(iv.size(), 16u);
  // The same derivation asked for a longer stream: key and vector are its first 48 bytes.
  std::vector<unsigned char> longKey, longIv;
  StringEncryptor::GenerateKeyFromPassword(256, longKey, 256, longIv);
  EXPECT_EQ(longKey, key);
  // longIv holds more than iv, so only its first 16 bytes are compared.
  EXPECT_TRUE(std::equal(iv.begin(), iv.end(), longIv.begin()));
}

// RFC 6070 test vectors of PBKDF2-HMAC-SHA1.
TEST(Pbkdf2Test, PublishedVectors) {
  EXPECT_EQ(Hex(StringEncryptor::DeriveBytes("password", "salt", 1, 20)), "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6");
  EXPECT_EQ(Hex(StringEncryptor::DeriveBytes("password", "salt", 4096, 20)),
            "4b007901b765489abead49d926f721d065a429c1");
  // HMAC-SHA1 yields 20 bytes at a time, so 25 bytes also cover the step into a second block.
  EXPECT_EQ(
      Hex(StringEncryptor::DeriveBytes("passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25)),
      "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
}

// A password and a salt of the build's shape: 15 lower-case letters and digits, 13 characters of
// 29 UTF-8 bytes.
constexpr const char* kPassword = "abc123def456ghi";
// Eight kana of three bytes each and five ASCII characters: 24 + 5 = 29.
constexpr const char* kSalt = "たまごをまもろう!SaLt";

TEST(Pbkdf2Test, MatchesTheOpensslCommandLine) {
  if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command";
  // Fails if the compiler did not store the literal as UTF-8, before a wrong salt could look like
  // a wrong derivation.
  ASSERT_EQ(std::string(kSalt).size(), 29u);
  // Password and salt travel as hex, so neither the shell nor the locale can alter them. The 48
  // bytes are the key's 32 followed by the vector's 16.
  const auto out = RunCommand(std::string("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:") +
                              Hex(std::string(kPassword)) + " -kdfopt hexsalt:" + Hex(std::string(kSalt)) +
                              " -kdfopt iter:1000 PBKDF2");
  if (!out) GTEST_SKIP() << "this openssl has no kdf command";
  const StringEncryptor::KeyAndIv k = StringEncryptor::DeriveKeyAndIv(kPassword, kSalt);
  EXPECT_EQ(HexDigitsOf(*out), Hex(k.key) + Hex(k.iv));
}

TEST(AesTest, MatchesTheOpensslCommandLineBothWays) {
  if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command";
  testsupport::TempDir dir;
  const StringEncryptor::KeyAndIv k = StringEncryptor::DeriveKeyAndIv(kPassword, kSalt);
  // -A keeps the Base64 on a single line, the form in which EncryptWith's result is compared.
  const std::string args = " -aes-256-cbc -K " + Hex(k.key) + " -iv " + Hex(k.iv) + " -base64 -A";
  for (const std::string& plain :
       {std::string("{\"EggPt\":12,\"name\":\"卵\"}"), std::string(32, 'z'), std::string()}) {
    const auto file = dir.path() / "plain";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // openssl opens it.
    std::ofstream(file, std::ios::binary) << plain;
    const auto theirs = RunCommand("openssl enc -e" + args + " -in " + file.string());
    ASSERT_TRUE(theirs);
    std::string trimmed = *theirs;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
    EXPECT_EQ(StringEncryptor::EncryptWith(plain, k), trimmed);

    std::ofstream(dir.path() / "coded", std::ios::binary) << StringEncryptor::EncryptWith(plain, k);
    // For the empty text this needs a command that succeeded with empty output; a failed one gives
    // nullopt and does not compare equal.
    EXPECT_EQ(RunCommand("openssl enc -d" + args + " -in " + (dir.path() / "coded").string()), plain);
  }
}

}  // namespace
