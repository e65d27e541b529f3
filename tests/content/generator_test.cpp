/*
 * Checks the level generator against the shipped level files and against small boards drawn as
 * text. Sketch turns a few lines of text into one level config, which the tests then compile,
 * play, finish or expect to be refused. ExpectShipped sends a config through Finish and WriteLevel
 * and compares the outcome with the shipped level of that number, so a change to a sketch or to
 * the generator that alters a board fails here.
 */
#include <gtest/gtest.h>

#include "base/debug_utility.h"
#include "content/shipped_levels.h"
#include "generator/analysis.h"
#include "generator/level_writer.h"
#include "generator/search.h"
#include "generator/shipping.h"
#include "generator/sketch.h"

namespace purlwick::test {
namespace {

using namespace generator;

MvpLevelConfig Sketch(const std::string& lines) { return ReadSketches("level 1\n" + lines).at(1); }

void ExpectShipped(int number, const MvpLevelConfig& made) {
  DebugUtility::OpenLog = false;
  // The made level is written and loaded again, so both sides have come through the loader.
  // Numbers start at 1 and the list at 0, hence the minus one.
  EXPECT_TRUE(MvpLevelLoader::Load(WriteLevel(Finish(number, made, false).config)) ==
              ShippedLevels()[number - 1].config)
      << "level " << number << " needs making again";
}

TEST(Generator, TheShippedFilesAreWhatTheSketchesAndSeedsMake) {
  for (const auto& file : std::filesystem::directory_iterator(SourceRoot() / "tools/generator/sketches")) {
    for (const auto& [number, config] : ReadSketches(ReadFile(file).value())) ExpectShipped(number, config);
  }
  ExpectShipped(62, Generate(RecipeFor(62), 0));
}

TEST(Generator, OnlyAPieceThatMustMoveWithoutEatingMakesAPuzzle) {
  // B eats on its way out of A's path, or has to wait in the side pocket.
  const auto direct = Compile(Sketch("| A B . r\n| # b . #\npieces r b"));
  // B steps down into the pocket, A passes to r, and then B goes right to b: one drag that eats
  // nothing.
  const auto puzzle = Compile(Sketch("| A B . r b\n| # . # # #\npieces r b"));
  EXPECT_FALSE(NeedsAside(*direct));
  EXPECT_EQ(PlayShipped(*direct).asides, 0);
  EXPECT_TRUE(NeedsAside(*puzzle));
  EXPECT_EQ(PlayShipped(*puzzle).asides, 1);
}

TEST(Generator, IceMattersOnlyOnAPieceThatWouldOtherwiseGoEarly) {
  const std::string corridor = "| b r A B\npieces r b\n";
  // B stands behind A and could not go first anyway, so its ice changes nothing.
  EXPECT_FALSE(Matters(Sketch(corridor + "B ice 1"), Element::FrozenHole, {}));
  EXPECT_TRUE(Matters(Sketch("| A r . .\n| B . . b\npieces r b\nA ice 1"), Element::FrozenHole, {}));
}

TEST(Generator, RefusesFaultySketches) {
  for (const char* lines : {"| A r\n| .", "| A q", "| A r\npieces r r", "| A r\npieces r\nA ice", "| A r+"})
    EXPECT_THROW(Sketch(lines), std::invalid_argument) << lines;
  // These can be read, so the refusal has to come from Finish: in the first, a wall parts A from
  // its cat.
  for (const char* lines : {"| A # r\npieces r", "| A r r\npieces r"})
    EXPECT_THROW(Finish(1, Sketch(lines), false), std::runtime_error) << lines;
}

}  // namespace
}  // namespace purlwick::test
