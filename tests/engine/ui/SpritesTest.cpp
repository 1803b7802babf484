// Pictures loaded from PNG files keep their pixels, rows and a stable id.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Sprites.h"
#include "support/TempDir.h"

namespace {

// A minimal RGBA PNG writer (uncompressed deflate blocks), so that the test needs no image tool.
uint32_t Crc(const std::string& data) {
  // This is the CRC-32 that PNG prescribes: start with all bits set, take bits lowest first, and
  // invert the result.
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) {
    c ^= b;
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}
// PNG and the zlib checksum store numbers with the highest byte first, whatever the machine's own
// order.
void Be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, while the length counts the data
  // alone.
  const std::string body = std::string(type, 4) + data;
  png += body;
  Be32(png, Crc(body));
}
std::string EncodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  std::string z = "\x78\x01";
  for (size_t i = 0; i < raw.size(); i += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - i);
    // A stored block holds at most 65535 bytes, and only the last one carries the final flag. The
    // 3x2 picture needs 2 * (1 + 12) = 26 bytes, so its single block starts 01 1A 00 E5 FF.
    z.push_back(i + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, i, n);
  }
  // Adler-32 is taken over the uncompressed rows, filter bytes included.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Be32(z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, static_cast<uint32_t>(w));
  Be32(ihdr, static_cast<uint32_t>(h));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

TEST(Sprites, LoadsAPngWithItsRowsInOrderAndKeepsItsId) {
  testsupport::TempDir dir;
  // 3x2: top row red, bottom row half-transparent blue.
  std::vector<uint8_t> px;
  for (int i = 0; i < 3; ++i) px.insert(px.end(), {255, 0, 0, 255});
  for (int i = 0; i < 3; ++i) px.insert(px.end(), {0, 0, 255, 128});
  const auto file = dir.path() / "icon.png";
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // opens it.
  std::ofstream(file, std::ios::binary) << EncodePng(3, 2, px);

  const int id = engine::ui::Sprites::Load(file.string());
  ASSERT_NE(id, 0);
  const engine::ui::SpriteImage* s = engine::ui::Sprites::Get(id);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 3);
  EXPECT_EQ(s->height, 2);
  EXPECT_EQ(s->rgba, px);
  EXPECT_EQ(engine::ui::Sprites::Load(file.string()), id);
  EXPECT_EQ(engine::ui::Sprites::Find(file.string()), id);
}

}  // namespace
