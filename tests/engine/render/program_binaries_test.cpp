// The programs kept between runs: used only by the driver that made them, and only when whole.
#include "engine/render/program_binaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>

#include "base/console.h"
#include "base/files.h"
#include "engine/loop/engine.h"
#include "engine/render/gl_programs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/storage/application.h"
#include "support/paths.h"

namespace purlwick {
namespace {

using Entries = ProgramBinaries::Entries;

const Entries kEntries = {{std::string(64, 'a'), {7, std::string("one\nbinary\0with a nul", 21)}},
                          {std::string(64, 'b'), {9, "another"}}};
constexpr std::string_view kDriver = "Vendor | Renderer 1 | 3.0 Version";

TEST(ProgramBinaries, OnlyAWholeFileOfTheSameDriverIsUsed) {
  const std::string whole = ProgramBinaries::Encode(kDriver, kEntries);
  EXPECT_EQ(ProgramBinaries::Decode(whole, kDriver), kEntries);
  EXPECT_EQ(ProgramBinaries::Decode(ProgramBinaries::Encode(kDriver, {}), kDriver), Entries{});
  EXPECT_EQ(ProgramBinaries::Decode(whole, "Vendor | Renderer 2 | 3.0 Version"), std::nullopt);

  struct Damage {
    const char* what;
    std::string contents;
  };
  std::vector<Damage> damaged = {{"with more after it", whole + "x"}};
  // A file cut short anywhere, as a write that never reached the disk whole would leave it.
  for (size_t length = 0; length < whole.size(); ++length)
    damaged.push_back({"cut short", whole.substr(0, length)});
  for (const size_t at : {size_t{0}, whole.size() / 3, whole.size() / 2, whole.size() - 2}) {
    std::string flipped = whole;
    flipped[at] ^= 0x20;
    damaged.push_back({"a byte changed", flipped});
  }
  for (const Damage& damage : damaged) {
    EXPECT_EQ(ProgramBinaries::Decode(damage.contents, kDriver), std::nullopt) << damage.what;
  }
}

// A launch loads what the one before it kept, and compiles only where the file is damaged or another
// driver's, which it then writes again; each draws the same.
TEST(ProgramBinaries, ALaunchLoadsTheProgramsTheLastOneKept) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  const test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "programs.bin";
  std::string driver;
  // How many programs the launch compiled, and the letter it drew.
  const auto launch = [&] {
    const int compiled = GlPrograms::Compiled();
    Engine engine{{.size = {10, 10}, .programs = file}};
    Node& square = Node::Create("Square");
    square.SetPosition({5, 5});
    square.AddComponent<SpriteRenderer>().sprite =
        Sprite::FromTexture(Texture::FromPixels(1, 1, std::vector<Rgba8>{{255, 0, 0, 255}}), 0.1f);
    // Over it, in its red, a program of the loader's later batch, which the frame then waits for: a launch
    // that ends at once keeps the same programs however late the loader came to them.
    Node& over = Node::Create("Over");
    over.SetPosition({5, 5});
    SpriteRenderer& shape = over.AddComponent<SpriteRenderer>();
    shape.sprite = square.GetComponent<SpriteRenderer>()->sprite;
    shape.silhouette = true;
    shape.color = Color{1, 0, 0, 1};
    shape.sortingOrder = 1;
    engine.Step();
    const Rgba8 pixel = engine.Capture().At(5, 5);
    driver = ProgramBinaries::CurrentDriver();
    EXPECT_EQ(pixel.r, 255);
    EXPECT_EQ(pixel.g, 0);
    return GlPrograms::Compiled() - compiled;
  };
  // The sources of the programs kept, where the file is whole and this driver's.
  const auto kept = [&] {
    std::optional<std::vector<std::string>> sources;
    if (const auto entries = ProgramBinaries::Decode(ReadFile(file).value_or(""), driver)) {
      sources.emplace();
      for (const auto& [digest, binary] : *entries) sources->push_back(digest);
    }
    return sources;
  };

  EXPECT_GT(launch(), 0);
  const auto first = kept();
  ASSERT_TRUE(first);
  if (first->empty()) GTEST_SKIP() << "the driver gives no binaries back";
  // What a launch killed while writing the file leaves beside it goes at the next, which writes nothing.
  const std::filesystem::path left = file.string() + ".tmp";
  WriteFileAtomically(left, ReadFile(file)->substr(0, 100));
  EXPECT_EQ(launch(), 0);
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_EQ(kept(), first);

  std::string damaged = *ReadFile(file);
  damaged[damaged.size() / 2] ^= 1;
  WriteFileAtomically(file, damaged);
  EXPECT_GT(launch(), 0);
  EXPECT_EQ(kept(), first);
  EXPECT_EQ(launch(), 0);

  WriteFileAtomically(file, ProgramBinaries::Encode("Another | Driver | 1.0",
                                                    *ProgramBinaries::Decode(*ReadFile(file), driver)));
  EXPECT_GT(launch(), 0);
  EXPECT_EQ(kept(), first);
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
}

// The file is written on a thread of its own: a disk that holds the write holds up neither the loader that
// links the programs nor the frame that waits for them.
TEST(ProgramBinaries, ALaunchDoesNotWaitForTheFileToReachTheDisk) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "none", 1);
  const test::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "programs.bin";
  // Another writer at work on the new content holds the write: it waits for its turn, a few seconds, and
  // then fails.
  const std::string temporary = file.string() + ".tmp";
  const int held = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::atomic<bool> write_failed = false;
  const ConsoleListener listener([&](const ConsoleLine& line) {
    if (line.text.starts_with("Cannot keep the linked programs")) write_failed = true;
  });
  std::string driver;
  {
    Engine engine{{.size = {10, 10}, .programs = file}};
    Node::Create("Square").AddComponent<SpriteRenderer>().sprite =
        Sprite::FromTexture(Texture::FromPixels(1, 1, std::vector<Rgba8>{{255, 0, 0, 255}}), 0.1f);
    engine.Step();
    driver = ProgramBinaries::CurrentDriver();
    // Had the frame waited for the write, the write would have given up first.
    EXPECT_FALSE(write_failed);
    ::close(held);
  }
  // Its turn came, and it kept the programs whole.
  if (const auto kept = ReadFile(file)) EXPECT_TRUE(ProgramBinaries::Decode(*kept, driver));
  unsetenv("SDL_VIDEODRIVER");
  Application::Reset();
}

}  // namespace
}  // namespace purlwick
