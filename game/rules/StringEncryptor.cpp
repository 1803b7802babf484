/*
 * Turns the save's JSON text into Base64 of AES-256-CBC output and back. Encrypt() and
 * TryDecrypt() share the key and IV of BuildKey(), which come from the built-in password and salt
 * through PBKDF2. Text that does not decode or decrypt gives nothing, which lets the save file's
 * reader try it as plain JSON; a failure inside the library while encrypting or deriving the key
 * throws.
 */
#include "game/rules/StringEncryptor.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Both values come from the build. Changing either one, or kIterations, gives another key, and
// save files already written can no longer be decrypted.
constexpr std::string_view kPassword = TOVRIK_SAVE_PASSWORD;
constexpr std::string_view kSalt = TOVRIK_SAVE_SALT;

// Being constexpr, this runs in the static_assert below, so a malformed password stops the build
// and not the game.
constexpr bool PasswordIsWellFormed(std::string_view p) {
  if (p.size() != 15) return false;
  for (char c : p)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}
static_assert(PasswordIsWellFormed(kPassword), "the save password is 15 lower-case letters and digits");
static_assert(kSalt.size() >= 8, "the save salt is at least 8 bytes");

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr frees the context on every way out, including the throws and early returns of the
// callers.
CipherCtx NewCtx() {
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw std::runtime_error("cipher context could not be created");
  return ctx;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::vector<unsigned char> StringEncryptor::DeriveBytes(std::string_view password, std::string_view salt,
                                                        int iterations, size_t length) {
  std::vector<unsigned char> out(length);
  // OpenSSL's PBKDF2 with HMAC-SHA1 fills `out` to exactly `length` bytes; 1 is its only success
  // value.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha1(), static_cast<int>(length), out.data()) != 1)
    throw std::runtime_error("key derivation failed");
  return out;
}

StringEncryptor::KeyAndIv StringEncryptor::DeriveKeyAndIv(std::string_view password, std::string_view salt) {
  KeyAndIv k;
  // Key and IV are cut from one run of derived bytes, the key first. GenerateKeyFromPassword()
  // uses the same order, so equal inputs and sizes give equal results.
  const auto bytes = DeriveBytes(password, salt, kIterations, k.key.size() + k.iv.size());
  std::copy_n(bytes.begin(), k.key.size(), k.key.begin());
  std::copy_n(bytes.begin() + k.key.size(), k.iv.size(), k.iv.begin());
  return k;
}

void StringEncryptor::GenerateKeyFromPassword(int keySize, std::vector<unsigned char>& key, int blockSize,
                                              std::vector<unsigned char>& iv) {
  // Sizes arrive in bits: 256 and 128 become 32 and 16, so 48 bytes are derived and split after
  // the 32nd.
  const size_t keyBytes = static_cast<size_t>(keySize) / 8;
  const size_t ivBytes = static_cast<size_t>(blockSize) / 8;
  const auto bytes = DeriveBytes(kPassword, kSalt, kIterations, keyBytes + ivBytes);
  key.assign(bytes.begin(), bytes.begin() + keyBytes);
  iv.assign(bytes.begin() + keyBytes, bytes.end());
}

const StringEncryptor::KeyAndIv& StringEncryptor::BuildKey() {
  // Derived on the first call only, since the iterations are costly, and kept for the life of the
  // process. If the derivation throws, the next call tries again.
  static const KeyAndIv k = [] {
    std::vector<unsigned char> key, iv;
    GenerateKeyFromPassword(256, key, 128, iv);
    KeyAndIv out;
    std::copy(key.begin(), key.end(), out.key.begin());
    std::copy(iv.begin(), iv.end(), out.iv.begin());
    return out;
  }();
  return k;
}

std::string StringEncryptor::EncryptWith(std::string_view plain, const KeyAndIv& k) {
  CipherCtx ctx = NewCtx();
  // CBC padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes of text become 16, and
  // 16 become 32.
  std::string out(plain.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), dst, &n1, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), dst + n1, &n2) != 1)
    throw std::runtime_error("encryption failed");
  // n1 bytes came from the update and n2 from the final block; the unused rest must go before
  // encoding.
  out.resize(static_cast<size_t>(n1 + n2));
  return Base64Encode(out);
}

std::optional<std::string> StringEncryptor::DecryptWith(std::string_view base64, const KeyAndIv& k) {
  auto cipher = Base64Decode(base64);
  // Padded CBC output is at least one block and a whole number of 16-byte blocks, so other sizes
  // cannot be a save.
  if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
  CipherCtx ctx = NewCtx();
  std::string out(cipher->size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  // The final step fails when the padding does not fit, as with a damaged last block. That is an
  // expected outcome here, so it returns nothing where EncryptWith() throws.
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), dst, &n1, reinterpret_cast<const unsigned char*>(cipher->data()),
                        static_cast<int>(cipher->size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), dst + n1, &n2) != 1)
    return std::nullopt;
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::string StringEncryptor::Encrypt(std::string_view sourceString) { return EncryptWith(sourceString, BuildKey()); }

std::optional<std::string> StringEncryptor::TryDecrypt(std::string_view sourceString) {
  return DecryptWith(sourceString, BuildKey());
}

// For callers that treat undecryptable text as an error; TryDecrypt() reports the same case
// without throwing.
std::string StringEncryptor::Decrypt(std::string_view sourceString) {
  auto plain = TryDecrypt(sourceString);
  if (!plain) throw std::runtime_error("the text is not an encrypted save");
  return *plain;
}

std::string StringEncryptor::Base64Encode(std::string_view bytes) {
  // Every 3 bytes, or part of 3, become 4 characters. The extra one holds the NUL that
  // EVP_EncodeBlock writes: 4 bytes need 8 characters plus 1, and the resize below drops it.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::optional<std::string> StringEncryptor::Base64Decode(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // White space was trimmed at the ends only; a line break inside the text fails the alphabet
  // check below.
  if (text.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock checks the alphabet loosely and counts "=" as zero bytes: check and trim here.
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // At most two "=" at the very end count as padding. One elsewhere, as in "AB=C", is refused
  // here.
  for (size_t i = 0; i + padding < text.size(); ++i)
    if (!IsBase64Char(text[i])) return std::nullopt;
  // Empty text is valid Base64 for no bytes; DecryptWith() is the one that turns it down.
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
  // The decoder gives 3 bytes for every 4 characters, padding included. "QUI=" yields 3 bytes with
  // one "=", so 2 remain: "AB".
  out.resize(out.size() - padding);
  return out;
}
