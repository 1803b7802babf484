// A process that saves in a loop is killed with SIGKILL in the middle of its saves, again and again;
// after every kill the next start must find the last record whose save had returned, or the one
// that was being written, whole and from the save file itself: never a new record when one had
// been saved, never a damaged one, never the backup. Most kills land at a system call of the save
// chosen at random (the child is stepped from one system call to the next under ptrace, so every
// point where the files on disk can differ is reached), the others at a random moment.
//
// The kill count is TOVRIK_TORTURE_KILLS (default 40); tools/torture.sh runs thousands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <sys/syscall.h>

#include "game/rules/StringEncryptor.h"
#include "game/rules/TimeText.h"
#include "tests/game/rules/SaveTestSupport.h"

namespace {

using rulestest::SaveFolderTest;

// Record number n: every field follows from n, and the lists grow and shrink with it so that the
// files differ in length from one save to the next. Number 0 is "nothing saved yet".
SaveData RecordNumber(int n) {
  SaveData r;
  r.EggPt = n;
  r.MtKyoka = n * 7 % 99'999'999;
  r.mtValue = n % 1000;
  r.MtCrystal = n % 37;
  r.crStage = n % 11;
  r.GameCrState = 15;
  r.BaseLife = 1 + n % 1000;
  r.PassTimeSec = static_cast<float>(n) * 0.25f;
  r.GameIntervalNokoriSec = static_cast<float>(n % 60) + 0.5f;
  r.localVersion = "torture-" + std::to_string(n);
  const std::string moment =
      TimeText::Encode(TimeText::FromTicksSinceYearOne(638'000'000'000'000'000 + static_cast<std::int64_t>(n)));
  r.LastDayOfDayFreeCrystal = moment;
  r.LastTimeOfCrystalWatchVideo = moment;
  for (int i = 0; i <= n % 20; ++i) {
    SobiData s;
    s.SNum = i;
    s.sobiRank = 1 + i % 5;
    s.sobiNo = i % 6;
    s.Atk = n + i;
    s.Def = i * 3;
    s.EffectType = {0, i % 6, -1, -1, -1};
    s.EffectValue = {0.5f * static_cast<float>(i), static_cast<float>(n) / 3.0f, 0, 0, 0};
    r.SwordSobiList.push_back(s);
  }
  r.BuildObjSaveFlg = n % 3 != 0;
  for (int i = 0; i < n % 40; ++i) {
    BuildObjSaveData b;
    b.SNum = n + i;
    b.DispPos = {static_cast<float>(i) * 1.25f, 0.25f, -static_cast<float>(n % 47)};
    b.maxHp = 100 + i;
    b.hp = 50 + (n + i) % 50;
    b.Def = static_cast<float>(i) / 7.0f;
    b.objType = 1 + i % 2;
    r.SaveBuildObjList.push_back(b);
  }
  r.HihouList[static_cast<size_t>(n % SaveData::kHihouCount)] = 1;
  return r;
}

const char* StatusName(SaveLoadStatus s) {
  switch (s) {
    case SaveLoadStatus::NewRecord:
      return "a new record (first start)";
    case SaveLoadStatus::Loaded:
      return "loaded from the save file";
    case SaveLoadStatus::RestoredFromBackup:
      return "restored from the backup";
    case SaveLoadStatus::StartedFresh:
      return "unreadable files, a new record";
  }
  return "?";
}

int KillCount() {
  const char* v = std::getenv("TOVRIK_TORTURE_KILLS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 40;
}

void WriteLine(int fd, const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(4);
    done += static_cast<size_t>(n);
  }
}

// The child, forked from the test: forgets the record and the preferences it inherited and reads
// the folder as a new start of the game does, tells what it found, then saves record after record,
// telling each one once Save() has returned. It never stops by itself.
[[noreturn]] void SaveInLoop(int tellFd) {
  engine::platform::Preferences::Reload();
  SaveData::ResetInstanceForTests();
  SaveData& save = SaveData::Instance();
  WriteLine(tellFd, "L " + std::to_string(save.EggPt));
  for (int n = save.EggPt + 1;; ++n) {
    save = RecordNumber(n);
    if (!save.Save()) {
      WriteLine(tellFd, "F " + std::to_string(n));
      ::_exit(3);
    }
    WriteLine(tellFd, "S " + std::to_string(n));
  }
}

// What the child told: the record it loaded, the saves it finished.
struct ChildTold {
  int loaded = -1;
  int lastSaved = -1;
  int saves = 0;
  int failedSave = -1;
  bool stuck = false;
  std::string pending;
};
// Reads the child's lines: until `until` holds, or until the child closes its end (true), or, on a
// pipe without blocking, until nothing more is there.
template <class Until>
bool ReadTold(int fd, ChildTold& told, Until&& until) {
  char buf[4096];
  for (;;) {
    for (size_t eol; (eol = told.pending.find('\n')) != std::string::npos;) {
      const std::string line = told.pending.substr(0, eol);
      told.pending.erase(0, eol + 1);
      const int value = std::atoi(line.c_str() + 2);
      if (line[0] == 'L') told.loaded = value;
      if (line[0] == 'S') told.lastSaved = value, ++told.saves;
      if (line[0] == 'F') told.failedSave = value;
      if (until(told)) return true;
    }
    // A child that says nothing for this long is stuck: the test fails instead of waiting for ever.
    pollfd p{fd, POLLIN, 0};
    if (!(::fcntl(fd, F_GETFL) & O_NONBLOCK) && ::poll(&p, 1, 30'000) == 0) {
      told.stuck = true;
      return false;
    }
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return false;
    if (n <= 0) return true;
    told.pending.append(buf, static_cast<size_t>(n));
  }
}
bool Never(const ChildTold&) { return false; }

std::string SyscallName(long nr) {
  switch (nr) {
#if defined(__x86_64__)
    case SYS_openat:
      return "openat";
    case SYS_write:
      return "write";
    case SYS_fsync:
      return "fsync";
    case SYS_close:
      return "close";
    case SYS_rename:
      return "rename";
    case SYS_renameat:
      return "renameat";
    case SYS_renameat2:
      return "renameat2";
    case SYS_link:
      return "link";
    case SYS_linkat:
      return "linkat";
    case SYS_unlink:
      return "unlink";
    case SYS_unlinkat:
      return "unlinkat";
    case SYS_newfstatat:
      return "newfstatat";
    case SYS_lstat:
      return "lstat";
    case SYS_stat:
      return "stat";
    case SYS_fstat:
      return "fstat";
    case SYS_statx:
      return "statx";
    case SYS_read:
      return "read";
    case SYS_pipe2:
      return "pipe2";
    case SYS_mmap:
      return "mmap";
    case SYS_munmap:
      return "munmap";
#endif
    default:
      return "system call " + std::to_string(nr);
  }
}

class SaveTortureTest : public SaveFolderTest {
 protected:
  // Steps the child from one system call to the next under ptrace (each entry and each exit is a
  // stop) and kills it, before it goes on, at the stop for which `killNow(stops so far)` is true.
  // False if ptrace is not allowed here.
  template <class KillNow>
  bool KillAtSyscall(pid_t pid, KillNow&& killNow, std::string& where) {
    if (::ptrace(PTRACE_SEIZE, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) != 0)
      return false;
    ::ptrace(PTRACE_INTERRUPT, pid, nullptr, nullptr);
    int status = 0;
    int seen = 0;
    while (::waitpid(pid, &status, __WALL) == pid) {
      if (!WIFSTOPPED(status)) return true;  // it died: the caller finds out
      const int sig = WSTOPSIG(status);
      int inject = 0;
      if (sig == (SIGTRAP | 0x80)) {
        if (killNow(++seen)) {
#if defined(__x86_64__)
          user_regs_struct regs{};
          if (::ptrace(PTRACE_GETREGS, pid, nullptr, &regs) == 0) where = SyscallName(static_cast<long>(regs.orig_rax));
#endif
          ::kill(pid, SIGKILL);
          return true;
        }
      } else if ((status >> 16) != PTRACE_EVENT_STOP) {
        inject = sig;  // a real signal is delivered; the tracer's own stops pass nothing on
      }
      ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(inject)));
    }
    return true;
  }
};

TEST_F(SaveTortureTest, KillsInTheMiddleOfSavingLoseNothing) {
  // The children are forked from this process: with other threads running, one of them could hold
  // a lock the child then waits for.
  std::size_t threads = 0;
  for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  if (threads > 1) GTEST_SKIP() << "needs a process of one thread (it forks); run it on its own";
  const int kills = KillCount();
  std::mt19937 rng(std::random_device{}());
  // The key is derived once per process: the children, forked from here, all start with it, so
  // their first save costs what every other one does.
  StringEncryptor::Encrypt("");
  bool ptraceWorks = true;
  // How long one save takes, and how many system-call stops it makes: measured on the first child.
  std::chrono::microseconds savePeriod{0};
  int stopsPerSave = 0;
  int atSyscall = 0, atTime = 0, tookInFlight = 0, tookAcknowledged = 0;
  std::map<std::string, int> killedIn;
  int expected = 0;  // the record the folder holds: nothing saved yet

  for (int k = 0; k < kills && !HasFatalFailure(); ++k) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      SaveInLoop(fds[1]);
    }
    ::close(fds[1]);
    ChildTold told;
    const bool loadedOk = ReadTold(fds[0], told, [](const ChildTold& t) { return t.loaded >= 0; }) && told.loaded >= 0;
    if (loadedOk && k == 0) {
      const auto start = std::chrono::steady_clock::now();
      ReadTold(fds[0], told, [](const ChildTold& t) { return t.saves >= 4; });
      savePeriod = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 4;
    }
    if (!loadedOk || told.failedSave >= 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      ::close(fds[0]);
      FAIL() << "kill " << k << ": the child ended or hung before it had loaded, or a save failed (stuck " << told.stuck
             << ", failed save " << told.failedSave << ")";
    }
    EXPECT_EQ(told.loaded, expected) << "kill " << k << ": the new process loaded another record than the last start";
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);

    // A quarter of the kills, and all when ptrace is not allowed, land at a random moment.
    std::string where = "a random moment";
    bool stepped = false;
    if (ptraceWorks && (k == 0 || k % 4 != 3)) {
      int firstSaveAt = 0;
      const int savesBefore = told.saves;
      const int steps = std::uniform_int_distribution<int>(1, std::max(3 * stopsPerSave, 1))(rng);
      stepped = KillAtSyscall(
          pid,
          [&](int seen) {
            if (k > 0) return seen >= steps;
            // The first child: count the stops of three whole saves, then kill.
            ReadTold(fds[0], told, Never);
            if (told.saves == savesBefore + 1 && firstSaveAt == 0) firstSaveAt = seen;
            if (told.saves < savesBefore + 4) return false;
            stopsPerSave = std::max((seen - firstSaveAt) / 3, 1);
            return true;
          },
          where);
      if (!stepped) {
        ptraceWorks = false;
        std::printf("torture: ptrace is not allowed here; every kill lands at a random moment\n");
      }
    }
    if (stepped) {
      ++atSyscall;
      ++killedIn[where];
    } else {
      const int most = static_cast<int>(std::max<std::int64_t>(3 * savePeriod.count(), 100));
      std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, most)(rng)));
      ::kill(pid, SIGKILL);
      ++atTime;
    }
    int status = 0;
    while (::waitpid(pid, &status, __WALL) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    }
    ::fcntl(fds[0], F_SETFL, 0);
    ReadTold(fds[0], told, Never);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << k << ": the child stopped by itself (status " << status << ", failed save " << told.failedSave
        << ")";
    const int acknowledged = told.lastSaved >= 0 ? told.lastSaved : told.loaded;

    // The next start, as a new process would make it.
    const SaveData& loaded = Restart();
    const SaveLoadReport& report = SaveData::LoadOutcome();
    const int got = loaded.EggPt;
    SCOPED_TRACE("kill " + std::to_string(k) + " at " + where + ": last acknowledged save " +
                 std::to_string(acknowledged) + ", loaded " + std::to_string(got));
    if (got == 0) {
      EXPECT_EQ(acknowledged, 0) << "a new record although one had been saved";
      EXPECT_STREQ(StatusName(report.status), StatusName(SaveLoadStatus::NewRecord));
    } else {
      EXPECT_STREQ(StatusName(report.status), StatusName(SaveLoadStatus::Loaded))
          << "the save file itself did not load";
      EXPECT_TRUE(got == acknowledged || got == acknowledged + 1)
          << "not the last saved record nor the one being written";
      EXPECT_TRUE(loaded == RecordNumber(got)) << "the record loaded is damaged";
    }
    for (const std::string& f : Files())
      EXPECT_EQ(f.find("unreadable"), std::string::npos) << "a file was set aside as unreadable: " << f;
    // The backup holds the record before, or the same one when the kill came between the two.
    if (std::filesystem::exists(BackupPath())) {
      auto plain = StringEncryptor::TryDecrypt(ReadFile(BackupPath()));
      ASSERT_TRUE(plain) << "the backup is damaged";
      const int backup = SaveData::FromJson(SaveJson::parse(*plain)).EggPt;
      EXPECT_TRUE(backup == got || backup == got - 1) << "the backup holds record " << backup;
    } else {
      EXPECT_LE(got, 1) << "no backup after two saves";
    }
    (got == acknowledged ? tookAcknowledged : tookInFlight)++;
    expected = got;
    if (HasFailure()) {
      std::printf("torture: stopped at the first kill that lost or damaged the save: kill %d, at %s\n", k,
                  where.c_str());
      break;
    }
  }
  std::string places;
  for (const auto& [name, count] : killedIn) places += " " + name + " " + std::to_string(count);
  std::printf(
      "torture: %d kills (%d at a system call of the save loop, %d at a random moment; a save takes %lld us and %d "
      "system-call stops); the next start loaded the record being written %d times and the last acknowledged one %d "
      "times; last record %d\n"
      "torture: killed at (the entry or the exit of):%s\n",
      atSyscall + atTime, atSyscall, atTime, static_cast<long long>(savePeriod.count()), stopsPerSave, tookInFlight,
      tookAcknowledged, expected, places.c_str());
}

}  // namespace
