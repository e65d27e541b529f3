# Every library is an installed package; tools/setup lists them.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 glesv2 egl)
pkg_check_modules(Text REQUIRED IMPORTED_TARGET harfbuzz fribidi icu-uc icu-i18n)
pkg_check_modules(Net REQUIRED IMPORTED_TARGET libcrypto zlib)
# Opened when first needed rather than linked (engine/loop/shared_library.h): only their headers.
pkg_check_modules(Opened REQUIRED SDL2_mixer libcurl)
add_library(opened_headers INTERFACE)
target_include_directories(opened_headers SYSTEM INTERFACE ${Opened_INCLUDE_DIRS})
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Art REQUIRED IMPORTED_TARGET librsvg-2.0 cairo libxml-2.0)
pkg_check_modules(Sound REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(SoundFile REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(Png REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(Deflate REQUIRED IMPORTED_TARGET libdeflate)

# SDL's package file passes on feature macros of its own dependencies, which clash with the
# precompiled headers.
get_target_property(sdl_options PkgConfig::Sdl INTERFACE_COMPILE_OPTIONS)
list(FILTER sdl_options EXCLUDE REGEX "_SOURCE")
set_target_properties(PkgConfig::Sdl PROPERTIES INTERFACE_COMPILE_OPTIONS "${sdl_options}")
