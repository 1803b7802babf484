// The save file's encryption: AES-256-CBC with PKCS#7 filling over the UTF-8 text, written as
// Base64. Key and vector come from PBKDF2-HMAC-SHA1 (1000 iterations) over the build's password and
// salt; they are derived once per process, since the result never changes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StringEncryptor {
 public:
  static constexpr int kIterations = 1000;

  struct KeyAndIv {
    std::array<unsigned char, 32> key{};
    std::array<unsigned char, 16> iv{};
  };

  static std::string Encrypt(std::string_view sourceString);
  // Throws std::runtime_error when the text is not Base64 of a ciphertext made with this key.
  static std::string Decrypt(std::string_view sourceString);
  static std::optional<std::string> TryDecrypt(std::string_view sourceString);

  // Derives key (keySize / 8 bytes) and vector (the next blockSize / 8 bytes) from the build's
  // password and salt now, every call (Encrypt and Decrypt use the once-derived copy).
  static void GenerateKeyFromPassword(int keySize, std::vector<unsigned char>& key, int blockSize,
                                      std::vector<unsigned char>& iv);

  // The building blocks, with explicit inputs.
  static std::vector<unsigned char> DeriveBytes(std::string_view password, std::string_view salt, int iterations,
                                                size_t length);
  static KeyAndIv DeriveKeyAndIv(std::string_view password, std::string_view salt);
  static std::string EncryptWith(std::string_view plain, const KeyAndIv& k);
  static std::optional<std::string> DecryptWith(std::string_view base64, const KeyAndIv& k);
  // Standard alphabet with "=" filling; decoding allows white space around the text only.
  static std::string Base64Encode(std::string_view bytes);
  static std::optional<std::string> Base64Decode(std::string_view text);

 private:
  static const KeyAndIv& BuildKey();
};
