/*
 * Stores a run as lines of JSON and reads it back for playing. Recorder writes a header with the
 * settings and starting data files, then a line per frame with hash checks among them, an end
 * line, and last a SHA-256 of all the lines before it. Player::Load verifies that checksum first,
 * then parses the lines in the same order and checks their values. FrameJson and ParseFrame are
 * the two halves of one format and must change together, with kFormatVersion raised when old files
 * would no longer read correctly.
 */
#include "engine/automation/Replay.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Paths.h"

namespace engine::automation::replay {

namespace {

using engine::platform::KeyEvent;
using engine::platform::PadEvent;
using engine::platform::PointerEvent;
using nlohmann::json;

constexpr const char* kFormat = "tovrik-replay";
constexpr int kFormatVersion = 1;
// A minute at 60 frames takes about half a megabyte; an hour's run stays well below this.
constexpr std::size_t kFileLimit = 256u * 1024u * 1024u;
// Used on both sides: ReadDataFiles collects these names, and Load refuses a replay holding
// another one, so a file cannot bring in a name or path of its own choosing.
const char* const kDataFiles[] = {"SaveData", "SaveData.bak", "prefs.json"};
constexpr int kMaxScreenSide = 16384;

std::string Base64(const std::string& bytes) {
  // Every three bytes, or part of three, become four characters, and EVP_EncodeBlock adds a
  // terminating zero, hence the extra one. Five bytes need 4 * 2 + 1 = 9, and the resize below
  // cuts that to 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string FromBase64(const std::string& text) {
  if (text.size() % 4 != 0) throw ReplayError("a data file in it is not Base64");
  std::string out(text.size() / 4 * 3 + 1, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw ReplayError("a data file in it is not Base64");
  // Eight characters ending in one '=' decode to 6 bytes here; taking off the padding leaves the 5
  // that were encoded.
  size_t size = static_cast<size_t>(n);
  // EVP_DecodeBlock counts the padding as zero bytes.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
  out.resize(size);
  return out;
}

// Writes dt for each frame but other keys only when something happened, which keeps quiet frames
// short. The arrays are positional, so the order of their elements is part of the format.
json FrameJson(const FrameInput& f) {
  json j;
  j["dt"] = f.dt;
  if (!f.pointers.empty()) {
    // The new entry starts as null and becomes an array at the first push_back.
    json& p = j["p"];
    for (const PointerEvent& e : f.pointers) p.push_back({static_cast<int>(e.type), e.id, e.position.x, e.position.y});
  }
  if (!f.keys.empty()) {
    json& k = j["k"];
    for (const KeyEvent& e : f.keys) k.push_back({e.down, e.key});
  }
  if (!f.pads.empty()) {
    json& g = j["g"];
    for (const PadEvent& e : f.pads) g.push_back({static_cast<int>(e.type), e.control, e.value});
  }
  if (!f.lifecycle.empty()) j["l"] = f.lifecycle;
  if (f.resize) j["r"] = {f.resize->first, f.resize->second};
  return j;
}

// Reverses FrameJson. A missing key means no such event in that frame, while a missing dt or array
// element makes at() throw a json exception, which Load turns into a ReplayError.
FrameInput ParseFrame(const json& j) {
  FrameInput f;
  f.dt = j.at("dt").get<float>();
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(f.dt >= 0 && f.dt <= 1)) throw ReplayError("a frame's time is out of range");
  if (j.contains("p"))
    for (const json& e : j["p"]) {
      const int type = e.at(0).get<int>();
      // The number must be checked before the cast, since the enum would take a value that matches
      // none of its kinds. A kind added to the enum needs this limit raised.
      if (type < 0 || type > 2) throw ReplayError("a touch of unknown kind");
      f.pointers.push_back(PointerEvent{
          static_cast<PointerEvent::Type>(type), e.at(1).get<int64_t>(), {e.at(2).get<float>(), e.at(3).get<float>()}});
    }
  if (j.contains("k"))
    for (const json& e : j["k"]) {
      KeyEvent k{e.at(0).get<bool>(), e.at(1).get<std::string>()};
      // KeyName must give the name back unchanged, so a key is accepted only in the spelling
      // KeyName itself uses.
      if (engine::platform::KeyName(k.key) != k.key) throw ReplayError("an unknown key");
      f.keys.push_back(std::move(k));
    }
  if (j.contains("g"))
    for (const json& e : j["g"]) {
      const int type = e.at(0).get<int>();
      if (type < 0 || type > 3) throw ReplayError("a gamepad event of unknown kind");
      f.pads.push_back(PadEvent{static_cast<PadEvent::Type>(type), e.at(1).get<int>(), e.at(2).get<float>()});
    }
  if (j.contains("l")) f.lifecycle = j["l"].get<std::vector<bool>>();
  if (j.contains("r")) {
    const int w = j["r"].at(0).get<int>(), h = j["r"].at(1).get<int>();
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) throw ReplayError("a screen size out of range");
    f.resize = std::make_pair(w, h);
  }
  return f;
}

}  // namespace

// Gives two lowercase hex digits per byte, 64 in all. Load compares this text exactly, so its form
// is part of the file format.
std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < len; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

// A file that is absent or that ReadFile does not accept is left out of the map without an error,
// so the recording then holds no entry for it.
std::map<std::string, std::string> ReadDataFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const char* name : kDataFiles) {
    std::string bytes;
    if (std::filesystem::exists(dir / name) &&
        engine::platform::ReadFile(dir / name, bytes, engine::platform::kDataFileLimit))
      files[name] = std::move(bytes);
  }
  return files;
}

Recorder::Recorder(const std::filesystem::path& path, const Settings& s) : path_(path), out_(path, std::ios::binary) {
  if (!out_) throw ReplayError(fmt::format("cannot write the replay '{}'", path.string()));
  json h;
  h["format"] = kFormat;
  h["formatVersion"] = kFormatVersion;
  h["build"] = s.build;
  h["seed"] = s.seed;
  h["fixedDt"] = s.fixedDt;
  h["scene"] = s.scene;
  h["width"] = s.width;
  h["height"] = s.height;
  h["notch"] = s.notch;
  h["script"] = Base64(s.script);
  json& files = h["data"];
  // Set explicitly so that a run without data files stores an empty object and not null.
  files = json::object();
  for (const auto& [name, bytes] : s.dataFiles) files[name] = Base64(bytes);
  Line(h.dump());
}

// Keeps a copy of the text for the checksum in Finish, so memory grows with the length of the
// recording. Whatever the checksum must cover has to be written through here.
void Recorder::Line(const std::string& text) {
  all_ += text;
  all_ += '\n';
  out_ << text << '\n';
}

void Recorder::Frame(const FrameInput& input) { Line(FrameJson(input).dump()); }

void Recorder::Check(long long frame, const std::string& hash) { Line(json{{"check", frame}, {"hash", hash}}.dump()); }

// Must come last: Load refuses lines after the end line, and a file without its checksum line does
// not count as whole.
void Recorder::Finish(long long frames, const std::string& hash, bool tickedAfterLastFrame) {
  const json end{{"end", frames}, {"hash", hash}, {"tick", tickedAfterLastFrame}};
  Line(end.dump());
  // Written straight to the stream, since the checksum line is not part of what it sums.
  out_ << json{{"sha256", Sha256Hex(all_)}}.dump() << '\n';
  // Buffered output may fail only when it reaches the disk, so the flush comes before the test
  // that reports a failed write.
  out_.flush();
  if (!out_) throw ReplayError(fmt::format("cannot write the replay '{}'", path_.string()));
}

// Works in two passes: the checksum line is split off and compared, then the body is parsed line
// by line. Bad content ends in a ReplayError, so the caller gets a complete Player or none.
Player Player::Load(const std::filesystem::path& path, const std::string& thisBuild) {
  const std::string name = path.filename().string();
  std::string text;
  if (!engine::platform::ReadFile(path, text, kFileLimit))
    throw ReplayError(fmt::format("cannot read the replay '{}'", path.string()));
  // The last line holds the checksum of everything before it.
  if (text.empty() || text.back() != '\n') throw ReplayError(fmt::format("'{}' is not a whole replay", name));
  // Starting at size - 2 skips the final newline and finds the one before the last line. For
  // "A\nB\n" that is index 1, so the body is "A\n" and the rest is the checksum line.
  const size_t lastStart = text.rfind('\n', text.size() - 2);
  const std::string body = lastStart == std::string::npos ? std::string() : text.substr(0, lastStart + 1);
  // With exceptions turned off, text that is not JSON gives a discarded value, which fails the
  // is_object test below.
  const json sum = json::parse(text.substr(body.size()), nullptr, false);
  if (body.empty() || !sum.is_object() || !sum.contains("sha256") || !sum["sha256"].is_string()) {
    // The first line tells the two cases apart: a file of another kind, or a replay whose
    // recording was cut short before Finish.
    const json first = json::parse(text.substr(0, text.find('\n')), nullptr, false);
    if (!first.is_object() || first.value("format", "") != kFormat)
      throw ReplayError(fmt::format("'{}' is not a replay of this game", name));
    throw ReplayError(fmt::format("'{}' is not a whole replay: its end is missing", name));
  }
  if (sum["sha256"].get<std::string>() != Sha256Hex(body))
    throw ReplayError(fmt::format("'{}' is damaged or was changed: its checksum does not match", name));

  Player p;
  try {
    size_t pos = 0;
    int line = 0;
    bool ended = false;
    while (pos < body.size()) {
      // The body ends in a newline, so each search finds one and pos reaches exactly body.size()
      // after the last line.
      const size_t end = body.find('\n', pos);
      const json j = json::parse(body.substr(pos, end - pos));
      pos = end + 1;
      ++line;
      if (ended) throw ReplayError("lines after its end");
      if (line == 1) {
        if (j.value("format", "") != kFormat) throw ReplayError(fmt::format("'{}' is not a replay of this game", name));
        if (j.value("formatVersion", 0) != kFormatVersion)
          throw ReplayError(fmt::format("'{}' is a replay of another form ({}); this build reads form {}", name,
                                        j.value("formatVersion", 0), kFormatVersion));
        Settings& s = p.settings_;
        s.build = j.at("build").get<std::string>();
        // The build text must match exactly, as the recorded input and hashes belong to the
        // behaviour of the build that made them.
        if (s.build != thisBuild)
          throw ReplayError(
              fmt::format("'{}' was recorded by Tovrik {}; this is Tovrik {}, which would not play it "
                          "the same way",
                          name, s.build, thisBuild));
        s.seed = j.at("seed").get<unsigned>();
        s.fixedDt = j.at("fixedDt").get<float>();
        s.scene = j.at("scene").get<std::string>();
        s.width = j.at("width").get<int>();
        s.height = j.at("height").get<int>();
        s.notch = j.at("notch").get<float>();
        // The ranges the command line allows: a replay plays nothing a run could not have been.
        if (!(s.fixedDt > 0 && s.fixedDt <= 1)) throw ReplayError("its frame time is out of range");
        if (s.width < 1 || s.width > kMaxScreenSide || s.height < 1 || s.height > kMaxScreenSide)
          throw ReplayError("its screen size is out of range");
        if (!(s.notch >= 0 && s.notch <= kMaxScreenSide)) throw ReplayError("its notch is out of range");
        s.script = FromBase64(j.at("script").get<std::string>());
        for (const auto& [file, bytes] : j.at("data").items()) {
          if (std::find(std::begin(kDataFiles), std::end(kDataFiles), file) == std::end(kDataFiles))
            throw ReplayError("an unknown data file");
          s.dataFiles[file] = FromBase64(bytes.get<std::string>());
        }
        continue;
      }
      if (j.contains("check")) {
        // The key is the frame number, so a second check for the same frame replaces the first.
        p.checks_[j["check"].get<long long>()] = j.at("hash").get<std::string>();
      } else if (j.contains("end")) {
        // The end line states how many frames were recorded. Checks are not counted, as they go to
        // their own table.
        if (j["end"].get<long long>() != static_cast<long long>(p.frames_.size()))
          throw ReplayError("its frame count does not match its frames");
        p.finalHash_ = j.at("hash").get<std::string>();
        p.tickedAfterLastFrame_ = j.at("tick").get<bool>();
        ended = true;
      } else {
        p.frames_.push_back(ParseFrame(j));
      }
    }
    if (!ended) throw ReplayError("its end is missing");
  } catch (const ReplayError& e) {
    const std::string what = e.what();
    // Messages that already quote something, such as the file's name, pass unchanged. The others
    // are short, and get the name here: "its end is missing" becomes "'x' cannot be played: its
    // end is missing". A new message in the block above should hold a quote mark only if it names
    // the file itself.
    if (what.find('\'') != std::string::npos) throw;
    throw ReplayError(fmt::format("'{}' cannot be played: {}", name, what));
  } catch (const json::exception& e) {
    throw ReplayError(fmt::format("'{}' cannot be played: {}", name, e.what()));
  }
  return p;
}

}  // namespace engine::automation::replay
