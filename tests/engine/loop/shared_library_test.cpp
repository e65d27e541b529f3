/*
 * Loads SDL's own library by name and calls a function found in it, then checks that a missing
 * function and a missing library each leave a null pointer and an error naming what was not found.
 */
#include "engine/loop/shared_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace purlwick {
namespace {

TEST(SharedLibraryTest, FindsFunctionsAndSaysWhyItCannot) {
  SharedLibrary sdl("libSDL2-2.0.so.0");
  decltype(&SDL_GetVersion) get_version = nullptr;
  sdl.Find(get_version, "SDL_GetVersion");
  ASSERT_TRUE(sdl.Usable()) << sdl.Error();
  SDL_version version{};
  get_version(&version);
  EXPECT_EQ(version.major, SDL_MAJOR_VERSION);

  void (*missing)() = nullptr;
  sdl.Find(missing, "SDL_NoSuchFunction");
  EXPECT_EQ(missing, nullptr);
  EXPECT_FALSE(sdl.Usable());
  EXPECT_NE(sdl.Error().find("SDL_NoSuchFunction"), std::string::npos) << sdl.Error();

  SharedLibrary absent("libpurlwick-absent.so.0");
  // `get_version` still holds SDL's function here, so null proves that a failed `Find` clears it.
  absent.Find(get_version, "SDL_GetVersion");
  EXPECT_EQ(get_version, nullptr);
  EXPECT_FALSE(absent.Usable());
  EXPECT_NE(absent.Error().find("libpurlwick-absent"), std::string::npos) << absent.Error();
}

}  // namespace
}  // namespace purlwick
