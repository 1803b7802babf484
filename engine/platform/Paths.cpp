/*
 * Holds the data folder's path and does the file work with POSIX calls, so that writes can be
 * flushed to disk and reads bounded. Writing, renaming, linking and folder syncing first ask
 * Injected whether a test wants them to fail; reading does not. WriteFileAtomically chains a
 * temporary file, RenameFile and FsyncFolder, in that order.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine::platform {

namespace {
std::filesystem::path& DataDirRef() {
  static std::filesystem::path dir;
  return dir;
}
FileFault& Fault() {
  static FileFault f;
  return f;
}

// True (with errno set as a full disk or a read-only folder would) when a test makes `op` fail.
bool Injected(FileOp op, const std::filesystem::path& p) {
  if (!Fault() || !Fault()(op, p)) return false;
  errno = op == FileOp::Write ? ENOSPC : EROFS;
  return true;
}

bool FsyncFolder(const std::filesystem::path& dir) {
  if (Injected(FileOp::SyncFolder, dir)) return false;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
  // First use without SetDataDir settles on the default folder and creates it.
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
  if (Injected(FileOp::Write, path)) return false;
  // Beside the target, because a rename cannot cross file systems.
  const std::filesystem::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    // A write may take only part of the bytes: if 4 of 10 went out, the next round sends 6 from
    // offset 4.
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // The rename comes after the fsync; otherwise the final name could point at data that never
  // reached the disk.
  if (!synced || !closed || !RenameFile(tmp, path)) {
    ::unlink(tmp.c_str());
    return false;
  }
  return FsyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

bool ReadFile(const std::filesystem::path& path, std::string& out, std::size_t limit) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Checks the opened descriptor, not the path, so the answer is about the very file being read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uintmax_t>(st.st_size) > limit) {
    ::close(fd);
    return false;
  }
  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // The file may grow after the size check, so the limit is tested again: with a limit of 10 and
    // 8 bytes held, 3 more fail.
    if (n < 0 || text.size() + static_cast<size_t>(n) > limit) {
      ok = false;
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  // On failure `out` keeps what it held before.
  if (ok) out = std::move(text);
  return ok;
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Injected(FileOp::Rename, from)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool LinkFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Injected(FileOp::Link, from)) return false;
  // Unlike a rename, this fails when `to` already exists.
  return ::link(from.c_str(), to.c_str()) == 0;
}

void SetFileFaultForTests(FileFault fails) { Fault() = std::move(fails); }

}  // namespace engine::platform
