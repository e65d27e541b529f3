/*
 * Builds a small content project with the pack tool and loads the result through the engine's
 * package and catalog code, so that writer and reader are tested against each other. The fixture
 * writes a palette file, a sheet and a text; a test adds what it needs, calls Build, which returns
 * an empty string on success, and then Open to look assets up by address. Some tests compare the
 * written files or the error text instead. The package manager is global state, so the fixture
 * destroys it after each test.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/packages/catalog.h"
#include "engine/packages/package.h"
#include "engine/render/sprite.h"
#include "engine/storage/application.h"
#include "support/content_project.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// bar is a green 10x6 box with white over its upper three rows, so a pixel's colour tells which
// edge it came from. dot is a unit square that its viewBox scales to 8x8. Its fill is the
// palette's --main, so it is drawn once for each colour of cats, as dot_Red and dot_Blue.
constexpr const char* kSheet = R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <defs>
    <linearGradient id="plain"><stop stop-color="#00ff00"/></linearGradient>
    <rect id="fill" width="10" height="6" fill="url(#plain)"/>
    <rect id="tinted" width="1" height="1" fill="var(--main)" opacity="0.5"/>
  </defs>
  <svg id="bar" x="50" width="10" height="6" data-slice="1 2 3 4" data-pivot="0 1" data-ppu="160">
    <use href="#fill"/><rect width="10" height="3" fill="#ffffff"/>
  </svg>
  <svg id="dot" width="8" height="8" viewBox="0 0 1 1" data-palette="cats"><use href="#tinted"/></svg>
</svg>)svg";

class PackTest : public testing::Test {
 protected:
  PackTest() {
    project.Write("art/palettes.json",
                  R"({"cats": {"Red": {"main": "#ff0000"}, "Blue": {"main": "#0000ff"}}})");
    project.Write("art/UI/Kit/kit.sheet.svg", kSheet);
    project.Write("text/en-US/home.json", R"({"play": "Play"})");
  }
  ~PackTest() override { PackageManager::Destroy(); }

  // Needs a successful Build first, as the version file is read without a check that it exists.
  // The streaming path has to be set before that, because the built-in folder is looked up below
  // it.
  Catalog& Open() {
    Application::SetStreamingAssetsPath(project.Path("game"));
    Package& package = PackageManager::GetOrCreate("AppPackage");
    package.Initialize();
    package.LoadManifest(*ReadFile(PackageManager::BuiltinFolder("AppPackage") / "AppPackage.version"), 0);
    return *package.ActiveCatalog();
  }

  // Maps each file's path, relative to the folder, to its bytes, so that two builds can be
  // compared with ==.
  std::map<std::string, std::string> FilesIn(std::string_view folder) const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(project.Path(folder))) {
      if (entry.is_regular_file())
        files[entry.path().lexically_relative(project.Path(folder))] = *ReadFile(entry);
    }
    return files;
  }

  test::ContentProject project;
};

TEST_F(PackTest, DrawsSheetsAndPalettesIntoAnExtrudedAtlas) {
  ASSERT_EQ(project.Build(), "");
  Catalog& assets = Open();
  const auto atlas = assets.Load<SpriteAtlas>("UI/Kit/atlas_UI_Kit.spriteatlas");
  const auto bar = atlas->GetSprite("bar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar, assets.Load<Sprite>("UI/Kit/bar.png"));
  EXPECT_EQ(bar->size, Vec2(10, 6));
  EXPECT_EQ(bar->pivot, Vec2(0, 1));
  EXPECT_EQ(bar->border.bottom, 4);
  EXPECT_EQ(bar->pixelsPerUnit, 160);

  const Bitmap page = Bitmap::FromPng(assets.Load<TextAsset>(bar->texture->address)->text);
  // Takes coordinates from the sprite's origin on the page; negative ones, or ones past its size,
  // reach the gutter around it.
  const auto pixel = [&](const char* name, int x, int y) {
    const Vec2 origin = atlas->GetSprite(name)->origin;
    return page.At(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y);
  };
  // The first two points lie outside the 10x6 sprite: (-4, -4) repeats its white top left corner
  // and (15, 11) its green last pixel (9, 5). The dots' opacity of 0.5 gives an alpha of 127.5,
  // rounded to 128.
  EXPECT_EQ(pixel("bar", -4, -4), Rgba8(255, 255, 255, 255));
  EXPECT_EQ(pixel("bar", 15, 11), Rgba8(0, 255, 0, 255));
  EXPECT_EQ(pixel("dot_Red", 7, 7), Rgba8(255, 0, 0, 128));
  EXPECT_EQ(pixel("dot_Blue", 0, 0), Rgba8(0, 0, 255, 128));
}

// A group's sprites share pages only with one another, each colour of a palette with its own, and keep
// the extruded cell that they would have on the folder's page, so that they draw the same.
TEST_F(PackTest, SpritesOfAPageGroupShareOnlyTheirOwnPages) {
  project.Write("art/UI/Level/level.sheet.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg">
  <svg id="plain" width="10" height="6"><rect width="10" height="6" fill="#fff"/></svg>
  <svg id="other" width="6" height="6"><rect width="6" height="6" fill="#fff"/></svg>
  <svg id="button" width="10" height="6" data-page="easy"><rect width="10" height="6" fill="#f00"/></svg>
  <svg id="plate" width="8" height="4" data-page="easy"><rect width="8" height="4" fill="#f00"/></svg>
  <svg id="badge" width="4" height="4" data-page="hard"><rect width="4" height="4" fill="#00f"/></svg>
  <svg id="dot" width="8" height="8" data-page="dot" data-palette="cats"><rect width="8" height="8"/></svg>
</svg>)svg");
  ASSERT_EQ(project.Build(), "");
  Catalog& assets = Open();
  // Sprites on the same page share one Texture object, so comparing these pointers compares pages.
  const auto page = [&](const char* name) {
    return assets.Load<Sprite>(std::string("UI/Level/") + name + ".png")->texture;
  };
  EXPECT_EQ(page("plain"), page("other"));
  EXPECT_EQ(page("button"), page("plate"));
  std::set<std::shared_ptr<Texture>> pages;
  // One name for each page expected: the ungrouped sprites, easy, hard, and dot once for each of
  // its two colours.
  for (const char* name : {"plain", "button", "badge", "dot_Red", "dot_Blue"}) pages.insert(page(name));
  EXPECT_EQ(pages.size(), 5u);

  const auto badge = assets.Load<Sprite>("UI/Level/badge.png");
  // The 4x4 badge is alone on its page with a 4 pixel gutter on every side, so the page measures 4
  // + 4 + 4 = 12.
  EXPECT_EQ(badge->origin, Vec2(4, 4));
  EXPECT_EQ(Int2(badge->texture->Width(), badge->texture->Height()), Int2(12, 12));
  const Bitmap pixels = Bitmap::FromPng(assets.Load<TextAsset>(badge->texture->address)->text);
  EXPECT_EQ(pixels.At(0, 0), Rgba8(0, 0, 255, 255)) << "the edge repeated into the gutter";
}

TEST_F(PackTest, GivesEachKindOfContentItsAddress) {
  // Levels are filed under the hundred that closes their range: 100 goes to folder 100, but 101 to
  // folder 200.
  project.Write("levels/100.json", "{}");
  project.Write("levels/101.json", "{}");
  project.Write("tables/pack_items.json", "[]");
  project.Write("shaders/glow.frag", "vec4 Shade() { return vec4(1); }");
  project.Write("animations/UI/Pop.clips.json", "{}");
  // The comment line has to be accepted, and the term is valid only because the text written next
  // defines shop.
  project.Write("templates/UI/Home.json", "// A comment.\n{\"Label\": {\"term\": \"shop\"}}");
  project.Write("text/en-US/shop.json", R"({"shop": "Shop"})");
  project.Write("text/de/home.json", R"({"play": "Spielen"})");
  project.Write("host.json", "{}");
  project.Write("legal/privacy.html", "<p>");
  ASSERT_EQ(project.Build(), "");

  Catalog& assets = Open();
  for (const char* address :
       {"Purlwick/Levels/100/100.json", "Purlwick/Levels/200/101.json", "Shaders/glow.frag",
        "ConfigJsonData/pack_items.json", "UI/Pop.clips", "UI/Home.template"}) {
    EXPECT_TRUE(assets.Contents().Find(address)) << address;
  }
  // The en-US files home.json and shop.json are merged into one table for the language.
  EXPECT_EQ(assets.Load<TextAsset>("Text/en-US.json")->text, R"({"play":"Play","shop":"Shop"})");
  EXPECT_EQ(assets.Load<TextAsset>("Text/languages.json")->text, R"(["de","en-US"])");
  EXPECT_TRUE(fs::exists(project.Path("game/host.json")));
  EXPECT_EQ(ReadFile(project.Path("game/legal/privacy.html")), "<p>");
}

TEST_F(PackTest, RefusesBadContentWithItsPlaceAndWritesNothing) {
  // Each text is wrong in one way, and the expected error follows directly on the file's path.
  // Some cases lean on the fixture: dot_{fur} finds a sprite for Red but none for Tan, play
  // already has a text in home.json, and bar.svg collides with the bar of the sheet. In the
  // data-slice case the first and third values belong to opposite sides, and 3 + 3 = 6 exceeds the
  // width of 4.
  const struct {
    const char *file, *text, *error;
  } cases[] = {
      {"templates/A.json", "{\n\"sprite\": \"@UI/Kit/gone.png\"}",
       ":2: error: there is no asset \"UI/Kit/gone.png\", from content/art/UI/Kit/gone.svg"},
      {"templates/A.json", "{\n\n\"titleTerm\": \"gone\"}", ":3: error: there is no term \"gone\""},
      {"templates/A.json", R"({"include": "@A.template"})", ":1: error: \"A.template\" leads back"},
      {"templates/A.json", "{\"a\": 1,\n\"a\": 2}", ":2: error: \"a\" is given twice"},
      {"tables/t.json", "[1,\n]", ":2: error: parse error"},
      {"animations/C.skeleton.json",
       R"({"s": "@UI/Kit/dot_{fur}.png", "skins": {"A": {"fur": "Red"}, "B": {"fur": "Tan"}}})",
       ":1: error: there is no asset \"UI/Kit/dot_Tan.png\""},
      {"animations/C.json", "{}", ": error: expected <name>."},
      {"levels/07.json", "{}", ": error: a level file is named"},
      {"text/en-US/shop.json", R"({"play": "Go"})", ":1: error: \"play\" has another text"},
      {"text/de/home.json", R"({"paly": "Los"})", ":1: error: \"paly\" is not a term"},
      {"art/B/b.svg", "<svg>\n<g></svg>", ":2: error: "},
      {"art/B/b.svg", "<svg width='4' height='4'>\n<g fill='url(#x)'/></svg>",
       ":2: error: nothing has the id \"x\""},
      {"art/B/b.svg", "<svg width='4' height='4' fill='var(--x)'/>", ":1: error: b uses --x"},
      {"art/B/b.svg", "<svg width='4' height='4' data-slice='3 0 3 0'/>",
       ":1: error: data-slice does not fit"},
      {"art/B/b.sheet.svg", "<svg><defs><g id='paw'/></defs>\n<svg id='paw' width='4' height='4'/></svg>",
       ":2: error: the id \"paw\" is already used on line 1"},
      {"art/UI/Kit/bar.svg", "<svg width='4' height='4'/>", ":1"},
      {"hot_update_profile.json",
       R"({"ResourceRules": [], "Features": [{"RequiredResources": [{"TargetType": "AssetTag", "Value": "Hat"}]}]})",
       ":1: error: AppPackage has nothing for \"Hat\""},
  };
  for (const auto& [file, text, error] : cases) {
    project.Write(file, text);
    EXPECT_THAT(project.Build(), HasSubstr(std::string("content/") + file + error));
    // No build in this test succeeds, so a game folder could only come from a refused one.
    EXPECT_FALSE(fs::exists(project.Path("game")));
    // Left in place, the file would carry its mistake into the next case.
    fs::remove(project.Path("content") / file);
  }
}

TEST_F(PackTest, AnIncrementalBuildRedoesLittleAndEqualsACleanOne) {
  project.Write("art/Home/sky.svg",
                "<svg width='700' height='700'><rect width='9' height='9' fill='red'/></svg>");
  ASSERT_EQ(project.Build(), "");
  const auto first = FilesIn("game");
  const std::size_t cached = FilesIn("cache").size();

  project.Write("art/palettes.json",
                R"({"cats": {"Red": {"main": "#ee0000"}, "Blue": {"main": "#0000ff"}}})");
  ASSERT_EQ(project.Build(), "");
  const auto second = FilesIn("game");
  EXPECT_NE(second, first);
  // Cache entries are added and old ones stay. The new red changes one sprite and the page it lies
  // on, while bar, the blue dot and the sky add nothing.
  EXPECT_EQ(FilesIn("cache").size(), cached + 2) << "the red dot and its page";

  // With cache and output gone everything is made anew, and has to equal the incremental result
  // byte for byte.
  fs::remove_all(project.Path("cache"));
  fs::remove_all(project.Path("game"));
  ASSERT_EQ(project.Build(), "");
  EXPECT_EQ(FilesIn("game"), second);
}

TEST_F(PackTest, WithAServerOnlyWhatBuiltinContentNeedsIsBuiltIn) {
  project.SetServer("http://content.invalid");
  // A CollectPath matches whole folder names: Event covers Event/Page but not Eventful/Home.
  project.Write("hot_update_profile.json", R"({"Features": [], "ResourceRules": [
      {"CollectPath": "UI", "DeliveryMode": "RemoteOnDemand"}, {"CollectPath": "Event", "DeliveryMode": "RemoteAuto"}]})");
  project.Write("templates/Event/Page.json", "{}");
  project.Write("templates/Eventful/Home.json", R"({"sprite": "@UI/Kit/bar.png"})");
  ASSERT_EQ(project.Build(), "");
  Catalog& assets = Open();
  // No rule covers Eventful/Home, so it is built in, and the sprite it refers to comes along
  // although the rule for UI says on demand. Nothing built in needs Event/Page, so loading it
  // throws.
  EXPECT_NO_THROW(assets.Load<TextAsset>("Eventful/Home.template"));
  EXPECT_NO_THROW(assets.Load<Sprite>("UI/Kit/bar.png"));
  EXPECT_THROW(assets.Load<TextAsset>("Event/Page.template"), std::runtime_error);
}

TEST_F(PackTest, PreviewsASheetWithItsPalettes) {
  ASSERT_EQ(project.Run("preview sheet.png content/art/UI/Kit/kit.sheet.svg"), "");
  // bar counts once and dot once for each of the two cat colours.
  EXPECT_THAT(*ReadFile(project.Path("output")), HasSubstr("3 sprites"));
  EXPECT_THAT(Bitmap::FromPng(*ReadFile(project.Path("sheet.png"))).pixels,
              testing::Contains(Rgba8(0, 255, 0, 255)));
}

}  // namespace
}  // namespace purlwick
