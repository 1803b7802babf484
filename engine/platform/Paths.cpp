#include "engine/platform/Paths.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine::platform {

namespace {
std::filesystem::path& DataDirRef() {
  static std::filesystem::path dir;
  return dir;
}

bool FsyncPath(const std::filesystem::path& p, int flags) {
  const int fd = ::open(p.c_str(), flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
}  // namespace

void SetDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  DataDirRef() = dir;
}

const std::filesystem::path& DataDir() {
  if (DataDirRef().empty()) SetDataDir(DefaultDataDir());
  return DataDirRef();
}

std::filesystem::path DefaultDataDir() {
  char* p = SDL_GetPrefPath("Tovrik", "Tovrik");
  std::filesystem::path out = p ? std::filesystem::path(p) : std::filesystem::temp_directory_path() / "tovrik";
  SDL_free(p);
  return out;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  FsyncPath(dir, O_RDONLY | O_DIRECTORY);
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace engine::platform
