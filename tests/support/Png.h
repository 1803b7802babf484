// A minimal RGBA PNG writer (uncompressed deflate blocks), so that tests need no image tool.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

namespace png_detail {
// Turns rows of RGBA bytes into a PNG in memory: the rows are wrapped in a zlib stream of stored
// blocks, then framed as chunks, each with its length and CRC.
inline uint32_t Crc(const std::string& data) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}
inline void Be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so both are joined first.
  const std::string body = std::string(type, 4) + data;
  png += body;
  Be32(png, Crc(body));
}
}  // namespace png_detail

// The buffer must hold at least w * h * 4 bytes, top row first without padding.
inline std::string EncodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
  }
  std::string z = "\x78\x01";
  // A stored block's length has 16 bits, hence the 65535 limit. A 200x100 picture gives 100 * 801
  // = 80100 raw bytes: blocks of 65535 and 14565, the second flagged as final.
  for (size_t i = 0; i < raw.size(); i += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - i);
    z.push_back(i + n >= raw.size() ? 1 : 0);
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, i, n);
  }
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // The zlib stream ends with the Adler-32 of the uncompressed bytes, filter bytes included.
  png_detail::Be32(z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  png_detail::Be32(ihdr, static_cast<uint32_t>(w));
  png_detail::Be32(ihdr, static_cast<uint32_t>(h));
  // The explicit length keeps the zero bytes, which would otherwise end the string early.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  png_detail::Chunk(png, "IHDR", ihdr);
  png_detail::Chunk(png, "IDAT", z);
  png_detail::Chunk(png, "IEND", "");
  return png;
}

}  // namespace testsupport
