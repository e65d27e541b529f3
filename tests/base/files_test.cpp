#include "base/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

#include "support/failing_reads.h"
#include "support/full_disk.h"
#include "support/paths.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;

// Three files of one folder, each holding "old <name>", to be replaced by "new <name>" as one set.
class FileSet {
 public:
  FileSet() {
    for (size_t i = 0; i < kNames.size(); ++i) {
      WriteFileAtomically(Path(kNames[i]), std::string("old ") + kNames[i]);
      contents_[i] = std::string("new ") + kNames[i];
      writes_.push_back({Path(kNames[i]), contents_[i]});
    }
  }

  fs::path Path(const std::string& name) const { return folder_.Path() / name; }
  fs::path Journal() const { return Path("saving.journal"); }
  void Write() const { WriteFilesTogether(writes_, Journal()); }
  // Dies there, as a kill would.
  void WriteStoppingAt(const char* stop) const {
    setenv("PURLWICK_STOP_AT", stop, 1);
    Write();
  }

  // "old" or "new" when every file holds that, else what each holds.
  std::string Contents() const {
    std::string seen;
    for (const char* name : kNames) {
      const std::string text = ReadFile(Path(name)).value_or("none");
      seen += (seen.empty() ? "" : ", ") + text;
    }
    if (seen == "old A, old B, old C") return "old";
    if (seen == "new A, new B, new C") return "new";
    return seen;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

 private:
  static constexpr std::array<const char*, 3> kNames = {"A", "B", "C"};

  test::TempFolder folder_;
  std::array<std::string, 3> contents_;
  std::vector<FileWrite> writes_;
};

const std::set<std::string> kJustTheFiles = {"A", "B", "C"};

TEST(FilesTogetherTest, AKillAtAnyMomentLeavesAllOfTheSetOrNoneOnceItIsFinished) {
  struct Case {
    const char* stop;
    const char* after;
  };
  const Case cases[] = {
      {"save-set.contents-written", "old"},
      {"save-set.journal-written", "new"},
      // After the first of the three renames.
      {"save-set.file-renamed", "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    const FileSet set;
    EXPECT_EXIT(set.WriteStoppingAt(c.stop), testing::KilledBySignal(SIGKILL), "");
    EXPECT_NE(set.Names(), kJustTheFiles);
    FinishFileSet(set.Journal());
    EXPECT_EQ(set.Contents(), c.after);
    EXPECT_EQ(set.Names(), kJustTheFiles);
  }
}

// A set that counts as written, whose journal the player may not read (a run with root's rights killed after
// it, under umask 077), is not damaged: the journal and the new contents stay, and no later write begins,
// until the journal is given back and the set is finished.
TEST(FilesTogetherTest, ASetWhoseJournalThisUserMayNotReadStaysUntilItCanBeFinished) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can leave the player a journal they may not open";
  constexpr uid_t kPlayer = 65534;
  const FileSet set;
  EXPECT_EXIT(set.WriteStoppingAt("save-set.journal-written"), testing::KilledBySignal(SIGKILL), "");
  const std::set<std::string> left = set.Names();
  fs::permissions(set.Journal(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(::chown(set.Path("").c_str(), kPlayer, kPlayer), 0);
  const pid_t player = fork();
  if (player == 0) {
    if (setgid(kPlayer) != 0 || setuid(kPlayer) != 0) _exit(3);
    const FinishedFileSet outcome = FinishFileSet(set.Journal());
    if (outcome.unfinished.empty() || !outcome.set_aside.empty()) _exit(1);
    try {
      set.Write();
    } catch (const fs::filesystem_error&) {
      _exit(0);
    }
    _exit(2);
  }
  int status = -1;
  ASSERT_EQ(waitpid(player, &status, 0), player);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(set.Names(), left);
  ASSERT_EQ(::chown(set.Journal().c_str(), kPlayer, kPlayer), 0);
  FinishFileSet(set.Journal());
  EXPECT_EQ(set.Contents(), "new");
  EXPECT_EQ(set.Names(), kJustTheFiles);
}

// A journal that a failing disk or a busy system does not let be read this once is no damage: the set stays
// whole, and the next call finishes it.
TEST(FilesTogetherTest, ASetWhoseJournalCannotBeReadForNowStaysUntilALaterReadFinishesIt) {
  for (const char* error : {"EIO", "EMFILE", "ENFILE", "ENOMEM"}) {
    SCOPED_TRACE(error);
    const FileSet set;
    EXPECT_EXIT(set.WriteStoppingAt("save-set.journal-written"), testing::KilledBySignal(SIGKILL), "");
    const std::set<std::string> left = set.Names();
    {
      const test::FailingReads failing(std::string("saving.journal:") + error);
      const FinishedFileSet outcome = FinishFileSet(set.Journal());
      EXPECT_NE(outcome.unfinished, "");
      EXPECT_EQ(outcome.set_aside, "");
      EXPECT_EQ(set.Names(), left);
    }
    FinishFileSet(set.Journal());
    EXPECT_EQ(set.Contents(), "new");
    EXPECT_EQ(set.Names(), kJustTheFiles);
  }
}

TEST(FilesTogetherTest, TheNextSetFinishesOneCutShortBeforeItBegins) {
  const FileSet set;
  EXPECT_EXIT(set.WriteStoppingAt("save-set.file-renamed"), testing::KilledBySignal(SIGKILL), "");
  const std::string newest = "newest A";
  WriteFilesTogether(std::vector<FileWrite>{{set.Path("A"), newest}}, set.Journal());
  EXPECT_EQ(ReadFile(set.Path("A")), newest);
  EXPECT_EQ(ReadFile(set.Path("C")), "new C");
  EXPECT_EQ(set.Names(), kJustTheFiles);
}

TEST(FilesTogetherTest, AFailedWriteChangesNothingAndLeavesNothingBehind) {
  const FileSet set;
  {
    // Each new content fits, and the journal naming the three does not.
    const test::FullDisk full(std::string_view("new A").size());
    EXPECT_THROW(set.Write(), fs::filesystem_error);
  }
  EXPECT_EQ(set.Contents(), "old");
  EXPECT_EQ(set.Names(), kJustTheFiles);

  // A file outside the journal's folder is refused before anything is written.
  const std::string contents = "x";
  const test::TempFolder elsewhere;
  const std::vector<FileWrite> stray = {{set.Path("A"), contents}, {elsewhere.Path() / "B", contents}};
  EXPECT_THROW(WriteFilesTogether(stray, set.Journal()), fs::filesystem_error);
  EXPECT_EQ(set.Contents(), "old");
  EXPECT_EQ(set.Names(), kJustTheFiles);
}

TEST(FilesTogetherTest, AJournalThatIsNoSetsJournalRenamesNothing) {
  for (const std::string& journal : {std::string(""), std::string("A"), std::string("A\n../outside\n"),
                                     std::string("A\n\n"), std::string("A\0\n", 3), std::string("/A\n")}) {
    SCOPED_TRACE(journal);
    const FileSet set;
    WriteFileAtomically(set.Path("A.next"), "new A");
    WriteFileAtomically(set.Journal(), journal);
    FinishFileSet(set.Journal());
    EXPECT_EQ(set.Contents(), "old");
    EXPECT_EQ(set.Names(), kJustTheFiles);
  }
}

// What a power cut, a faulty card or a meddling hand can leave where the files of a set belong: each is
// finished or set aside, and the next set is written.
TEST(FilesTogetherTest, ASetThatCannotBeFinishedIsSetAsideAndBlocksNoLaterSet) {
  struct Case {
    const char* name;
    std::function<void(const FileSet&)> damage;
    // What the interrupted set leaves in A, and what is kept aside.
    const char* a;
    std::set<std::string> kept;
    bool set_aside;
  };
  const auto journal_naming_a = [](const FileSet& set) {
    WriteFileAtomically(set.Path("A.next"), "cut short A");
    WriteFileAtomically(set.Journal(), "A\n");
  };
  const Case cases[] = {
      {"a folder for the journal",
       [](const FileSet& set) { fs::create_directories(set.Journal() / "x"); },
       "old A",
       {"saving.journal.damaged"},
       true},
      {"a folder for a .next",
       [](const FileSet& set) { fs::create_directories(set.Path("A.next") / "x"); },
       "old A",
       {"A.next.damaged"},
       false},
      {"a journal naming a file that is now a folder",
       [&](const FileSet& set) {
         journal_naming_a(set);
         fs::rename(set.Path("A"), set.Path("old"));
         fs::create_directories(set.Path("A") / "x");
       },
       "cut short A",
       {"A.damaged", "old"},
       false},
      {"a journal naming a .next that is a folder",
       [](const FileSet& set) {
         fs::create_directories(set.Path("A.next") / "x");
         WriteFileAtomically(set.Journal(), "A\n");
       },
       "old A",
       {"A.next.damaged", "saving.journal.damaged"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileSet set;
    c.damage(set);
    const FinishedFileSet finished = FinishFileSet(set.Journal());
    EXPECT_EQ(!finished.set_aside.empty(), c.set_aside) << finished.set_aside;
    std::set<std::string> expected = kJustTheFiles;
    expected.insert(c.kept.begin(), c.kept.end());
    EXPECT_EQ(set.Names(), expected);
    EXPECT_EQ(ReadFile(set.Path("A")), c.a);

    set.Write();
    EXPECT_EQ(set.Contents(), "new");
  }

  // Met by a write rather than at the start.
  const FileSet set;
  fs::create_directories(set.Journal() / "x");
  fs::create_directories(set.Path("B.next") / "x");
  set.Write();
  EXPECT_EQ(set.Contents(), "new");
}

// Whatever stands where a file, its temporary, a set's new content or its journal goes is moved aside and
// the write goes on, never through a link, and nothing elsewhere is written.
TEST(FilesTogetherTest, WhatIsInTheWayOfAWriteIsMovedAsideAndTheWriteGoesOn) {
  struct Obstacle {
    const char* name;
    std::function<void(const fs::path& at, const fs::path& elsewhere)> make;
    // Only a name that is written into is in the way: a second name that is renamed over or read takes
    // nothing from the other one.
    bool only_written_into = false;
  };
  const Obstacle obstacles[] = {
      {"a folder with a file in it",
       [](const fs::path& at, const fs::path&) { fs::create_directories(at / "x"); }},
      {"a pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
      {"a link to a file elsewhere",
       [](const fs::path& at, const fs::path& elsewhere) { fs::create_symlink(elsewhere, at); }},
      {"a link to nothing yet",
       [](const fs::path& at, const fs::path& elsewhere) {
         fs::remove(elsewhere);
         fs::create_symlink(elsewhere, at);
       }},
      {"a second name of a file elsewhere",
       [](const fs::path& at, const fs::path& elsewhere) { fs::create_hard_link(elsewhere, at); }, true},
  };
  struct Place {
    const char* name;
    bool alone;
    bool written_into;
  };
  const Place places[] = {{"A", true, false},
                          {"A.tmp", true, true},
                          {"A", false, false},
                          {"A.next", false, true},
                          {"saving.journal", false, false},
                          {"saving.journal.tmp", false, true}};
  for (const Obstacle& obstacle : obstacles) {
    for (const Place& place : places) {
      SCOPED_TRACE(std::string(obstacle.name) + " at " + place.name + (place.alone ? ", written alone" : ""));
      const FileSet set;
      const test::TempFolder outside;
      const fs::path elsewhere = outside.Path() / "elsewhere";
      WriteFileAtomically(elsewhere, "not the game's");
      // In the place of the file itself too.
      fs::remove(set.Path(place.name));
      obstacle.make(set.Path(place.name), elsewhere);
      // A pipe that someone reads takes what is written into it.
      const int reader = ::open(set.Path(place.name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (place.alone) {
        EXPECT_NO_THROW(WriteFileAtomically(set.Path("A"), "new A"));
        EXPECT_EQ(ReadFile(set.Path("A")), "new A");
      } else {
        EXPECT_NO_THROW(set.Write());
        EXPECT_EQ(set.Contents(), "new");
      }
      if (reader >= 0) ::close(reader);
      EXPECT_EQ(ReadFile(elsewhere).value_or("nothing"),
                fs::exists(fs::symlink_status(elsewhere)) ? "not the game's" : "nothing");
      std::set<std::string> names = set.Names();
      const bool moved = std::erase_if(names, [](const std::string& name) {
                           return name.find(".damaged") != std::string::npos;
                         }) > 0;
      EXPECT_EQ(names, kJustTheFiles);
      EXPECT_EQ(moved, !obstacle.only_written_into || place.written_into);
    }
  }
}

// A file that this user may not open, such as a temporary that a killed run with root's rights left, is in
// the way as anything else is: it is moved aside, and the write goes on rather than failing for good.
TEST(FilesTogetherTest, AFileThisUserMayNotOpenIsMovedAsideAndTheWriteGoesOn) {
  // Root's rights open anything: the writer takes those of a user who owns the folder and nothing else.
  constexpr uid_t kPlayer = 65534;
  for (const std::string place : {"A.tmp", "A.next", "saving.journal.tmp", "appended"}) {
    SCOPED_TRACE(place);
    const FileSet set;
    WriteFileAtomically(set.Path(place), "another user's");
    fs::permissions(set.Path(place), fs::perms::none);
    if (geteuid() == 0) ASSERT_EQ(::chown(set.Path("").c_str(), kPlayer, kPlayer), 0);
    const pid_t writer = fork();
    if (writer == 0) {
      if (geteuid() == 0 && (setgid(kPlayer) != 0 || setuid(kPlayer) != 0)) _exit(3);
      bool written = false;
      try {
        if (place == "A.tmp") {
          WriteFileAtomically(set.Path("A"), "new A");
          written = ReadFile(set.Path("A")) == "new A";
        } else if (place == "appended") {
          std::FILE* file = OpenToWrite(set.Path(place), true);
          written = file && std::fputs("line", file) >= 0 && std::fclose(file) == 0 &&
                    ReadFile(set.Path(place)) == "line";
        } else {
          set.Write();
          written = set.Contents() == "new";
        }
      } catch (const fs::filesystem_error&) {
        _exit(2);
      }
      _exit(written ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(fs::exists(set.Path(place + ".damaged")));
  }
}

// Unless another user's writer holds it, at work on its own write: the player's writer waits for that one's
// rename rather than moving its file away from under it, and then writes its own.
TEST(FilesTogetherTest, ATemporaryThatAWriterOfAnotherUserHoldsIsWaitedFor) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can hold a file the player may not open";
  constexpr uid_t kPlayer = 65534;
  const test::TempFolder folder;
  const fs::path file = folder.Path() / "A";
  const fs::path temporary = folder.Path() / "A.tmp";
  WriteFileAtomically(temporary, "root's A");
  fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(::chown(folder.Path().c_str(), kPlayer, kPlayer), 0);
  const int held = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    ::close(held);
    if (setgid(kPlayer) != 0 || setuid(kPlayer) != 0) _exit(3);
    try {
      WriteFileAtomically(file, "player's A");
    } catch (const fs::filesystem_error&) {
      _exit(2);
    }
    _exit(0);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(fs::exists(temporary));
  EXPECT_FALSE(fs::exists(folder.Path() / "A.tmp.damaged"));
  EXPECT_FALSE(fs::exists(file));
  // Root's write ends as every write does, with its rename.
  fs::rename(temporary, file);
  ::close(held);
  int status = -1;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(file), "player's A");
  EXPECT_FALSE(fs::exists(folder.Path() / "A.tmp.damaged"));
}

// A writer that never lets go of the journal's temporary (stuck, of another user, whose file cannot be moved
// from under it, or of this one): after the wait every set is written, by another name of the temporary, and
// the stuck writer's file is left as it was.
TEST(FilesTogetherTest, AJournalTemporaryHeldForGoodIsWaitedForAndTheWriteGoesOnByAnotherName) {
  constexpr uid_t kPlayer = 65534;
  for (const bool another_user : {false, true}) {
    if (another_user && geteuid() != 0) continue;
    SCOPED_TRACE(another_user ? "another user's" : "this user's");
    const FileSet set;
    const fs::path temporary = set.Journal().string() + ".tmp";
    WriteFileAtomically(temporary, "stuck\n");
    const int held = ::open(temporary.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    if (another_user) {
      fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write);
      ASSERT_EQ(::chown(set.Path("").c_str(), kPlayer, kPlayer), 0);
      for (const char* name : {"A", "B", "C"})
        ASSERT_EQ(::chown(set.Path(name).c_str(), kPlayer, kPlayer), 0);
    }
    const pid_t writer = fork();
    if (writer == 0) {
      if (another_user && (setgid(kPlayer) != 0 || setuid(kPlayer) != 0)) _exit(3);
      try {
        // The second set is written as well: the run does not fail each save once the first got through.
        set.Write();
        if (set.Contents() != "new") _exit(1);
        WriteFileAtomically(set.Path("A"), "newer A");
        set.Write();
      } catch (const fs::filesystem_error&) {
        _exit(2);
      }
      _exit(set.Contents() == "new" ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ::close(held);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFile(temporary), "stuck\n");
    EXPECT_FALSE(fs::exists(set.Journal()));
    EXPECT_FALSE(fs::exists(temporary.string() + ".damaged"));
  }
}

// Nothing can be moved in a read-only folder: the set stays, to be read from, and no other set begins.
TEST(FilesTogetherTest, ASetThatCanBeNeitherFinishedNorSetAsideStays) {
  if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root";
  const FileSet set;
  fs::create_directories(set.Path("A.next") / "x");
  WriteFileAtomically(set.Journal(), "A\n");
  fs::permissions(set.Path(""), fs::perms::owner_read | fs::perms::owner_exec);
  const FinishedFileSet finished = FinishFileSet(set.Journal());
  EXPECT_THROW(set.Write(), fs::filesystem_error);
  fs::permissions(set.Path(""), fs::perms::owner_all);
  EXPECT_NE(finished.unfinished, "");
  EXPECT_EQ(finished.set_aside, "");
  EXPECT_TRUE(fs::exists(set.Journal()));
}

// Two writers of one file at once (two threads, or two programs without a host's hold on the folder) take
// turns: neither fails, and each rename leaves one of their contents whole.
TEST(WriteFileAtomicallyTest, TwoWritersAtOnceEachLeaveTheFileWhole) {
  const test::TempFolder folder;
  const fs::path file = folder.Path() / "programs";
  const std::string first(2 << 20, 'a');
  const std::string second(1 << 20, 'b');
  for (int round = 0; round < 20; ++round) {
    auto other = std::async(std::launch::async, [&] { WriteFileAtomically(file, second); });
    EXPECT_NO_THROW(WriteFileAtomically(file, first));
    EXPECT_NO_THROW(other.get());
    const std::string kept = ReadFile(file).value_or("");
    EXPECT_TRUE(kept == first || kept == second) << "round " << round << ": " << kept.size() << " bytes";
  }
}

// A writer killed before its rename leaves the new content beside the file: the next one takes it over,
// and RemoveLeftWrite removes it, but not while a writer is at work on it.
TEST(WriteFileAtomicallyTest, WhatAKilledWriterLeftIsRemovedAndAWriterAtWorkIsWaitedFor) {
  const test::TempFolder folder;
  const fs::path file = folder.Path() / "programs";
  const fs::path left = folder.Path() / "programs.tmp";
  WriteFileAtomically(file, "old");
  WriteFileAtomically(left, "half a new con");
  RemoveLeftWrite(file);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_EQ(ReadFile(file), "old");
  RemoveLeftWrite(folder.Path() / "absent");

  // Another process's writer, at work on its new content.
  const int held = ::open(left.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  RemoveLeftWrite(file);
  EXPECT_TRUE(fs::exists(left));
  auto writing = std::async(std::launch::async, [&] { WriteFileAtomically(file, "new"); });
  EXPECT_EQ(writing.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
  EXPECT_EQ(ReadFile(file), "old");
  ::close(held);
  writing.get();
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_FALSE(fs::exists(left));
}

// A writer killed while it wrote by another name (its first was held for good, and has been let go since):
// no later write by the first name takes that temporary over, so the next write removes it, but not one that
// a writer is at work on.
TEST(WriteFileAtomicallyTest, WhatAKilledWriterLeftByAnotherNameIsRemovedByTheNextWrite) {
  const test::TempFolder folder;
  const fs::path file = folder.Path() / "saving.journal";
  WriteFileAtomically(file, "old");
  for (const char* left : {"saving.journal.tmp2", "saving.journal.tmp4"})
    WriteFileAtomically(folder.Path() / left, "half a new con");
  const fs::path at_work = folder.Path() / "saving.journal.tmp3";
  const int held = ::open(at_work.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  WriteFileAtomically(file, "new");
  ::close(held);
  EXPECT_EQ(ReadFile(file), "new");
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"saving.journal", "saving.journal.tmp3"}));
}

// Has this thread's swaps of two names refused as a file system without them refuses them, and nothing
// else: every other rename goes on. False where the system takes no such filter.
bool RefuseSwaps() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
      BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_EXCHANGE, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{.len = std::size(filter), .filter = filter};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Whatever stood where the new file goes is kept under the first free ".damaged" name, and the new contents
// stand there after, whether the file system swaps the two names in one step or, without that, renames what
// stood there aside and the new file in; where nothing stands any more, nothing is kept.
TEST(ReplaceKeepingAsideTest, KeepsWhatStoodThereWithOrWithoutSwaps) {
  using Listing = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> before;
    std::optional<std::string> kept;
    Listing after;
  };
  const auto damage = [](const fs::path& file) { WriteFileAtomically(file, "damaged"); };
  const Case cases[] = {
      {"a damaged file",
       damage,
       "store.json.damaged",
       {{"store.json", "new"}, {"store.json.damaged", "damaged"}}},
      {"one kept before",
       [&](const fs::path& file) {
         damage(file);
         WriteFileAtomically(file.string() + ".damaged", "earlier");
       },
       "store.json.damaged2",
       {{"store.json", "new"}, {"store.json.damaged", "earlier"}, {"store.json.damaged2", "damaged"}}},
      {"a folder",
       [](const fs::path& file) { fs::create_directory(file); },
       "store.json.damaged",
       {{"store.json", "new"}, {"store.json.damaged", "a folder"}}},
      {"nothing", [](const fs::path&) {}, std::nullopt, {{"store.json", "new"}}},
  };
  for (const bool swaps : {true, false}) {
    // The filter holds for the thread alone, and goes with it.
    std::thread([&] {
      if (!swaps && !RefuseSwaps()) GTEST_SKIP() << "the system takes no filter of its calls";
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (swaps ? "" : ", with no swaps"));
        const test::TempFolder folder;
        const fs::path file = folder.Path() / "store.json";
        c.before(file);
        try {
          EXPECT_EQ(ReplaceKeepingAside(file, "new"),
                    c.kept ? std::optional(folder.Path() / *c.kept) : std::nullopt);
        } catch (const fs::filesystem_error& error) {
          ADD_FAILURE() << error.what();
        }
        Listing after;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
          after[entry.path().filename().string()] =
              entry.is_directory() ? "a folder" : ReadFile(entry.path(), 16).value_or("unreadable");
        }
        EXPECT_EQ(after, c.after);
      }
    }).join();
  }
}

TEST(ReadFileTest, RefusesWhatIsTooLargeOrNoFileWithoutWaitingOnIt) {
  const test::TempFolder folder;
  const fs::path file = folder.Path() / "file", pipe = folder.Path() / "pipe",
                 zeros = folder.Path() / "zeros", dangling = folder.Path() / "dangling";
  WriteFileAtomically(file, "12345");
  fs::create_symlink(folder.Path() / "nothing", dangling);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zeros);
  struct Case {
    fs::path path;
    size_t most;
    std::optional<std::string> text;
    int error;
  };
  const Case cases[] = {
      {file, 5, "12345", 0},
      {file, 4, std::nullopt, EFBIG},
      {zeros, 1 << 20, std::nullopt, EINVAL},
      {pipe, 1 << 20, std::nullopt, EINVAL},
      {folder.Path(), 1 << 20, std::nullopt, EINVAL},
      {folder.Path() / "absent", 1 << 20, std::nullopt, ENOENT},
      {dangling, 1 << 20, std::nullopt, EINVAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.filename().string() + " " + std::to_string(c.most));
    errno = 0;
    EXPECT_EQ(ReadFile(c.path, c.most), c.text);
    if (!c.text) EXPECT_EQ(errno, c.error);
  }
}

// Only what will never read is damaged; what the system refuses to open this once is out of reach, and an
// interrupted open is made again.
TEST(ReadFileTest, WhatIsNoFileOrTooLargeIsDamagedAndWhatTheSystemRefusesIsOutOfReach) {
  const test::TempFolder folder;
  const fs::path file = folder.Path() / "file", dangling = folder.Path() / "dangling";
  WriteFileAtomically(file, "12345");
  fs::create_symlink(folder.Path() / "absent", dangling);
  struct Case {
    fs::path path;
    size_t most;
    const char* fault;
    ReadFailure failure;
  };
  const Case cases[] = {
      {folder.Path() / "absent", 10, "", ReadFailure::Absent},
      {folder.Path() / "absent" / "file", 10, "", ReadFailure::Absent},
      {file / "below", 10, "", ReadFailure::Absent},
      {file, 4, "", ReadFailure::Damaged},
      {folder.Path(), 10, "", ReadFailure::Damaged},
      {dangling, 10, "", ReadFailure::Damaged},
      {file, 10, "file:EIO", ReadFailure::OutOfReach},
      {file, 10, "file:EMFILE", ReadFailure::OutOfReach},
      {file, 10, "file:ENFILE", ReadFailure::OutOfReach},
      {file, 10, "file:ENOMEM", ReadFailure::OutOfReach},
      {file, 10, "file:EACCES", ReadFailure::OutOfReach},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + " " + c.fault);
    const test::FailingReads failing(c.fault);
    errno = 0;
    EXPECT_EQ(ReadFile(c.path, c.most), std::nullopt);
    EXPECT_EQ(ClassifyReadFailure(errno), c.failure) << std::generic_category().message(errno);
    // Refused once only.
    if (*c.fault) EXPECT_EQ(ReadFile(c.path, c.most), "12345");
  }
  const test::FailingReads interrupted("file:EINTR*3");
  EXPECT_EQ(ReadFile(file, 10), "12345");
}

}  // namespace
}  // namespace purlwick
