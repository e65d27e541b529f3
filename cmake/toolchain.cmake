# Compiler and linker settings shared by every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
# Each test program links most of the game. As static archives, every one of some fifty programs carries its own
# copy, 300 MB apiece under the sanitizers; as shared libraries the game is on disk once. Everything is then
# compiled position-independent, the programs too, since they share the layers' precompiled headers.
option(PURLWICK_SHARED_LAYERS "Build the layers as shared libraries" OFF)
if(PURLWICK_SHARED_LAYERS)
  add_compile_options(-fPIC)
endif()
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(PURLWICK_SANITIZERS "" CACHE STRING "Value of -fsanitize=, or empty for none")
set(PURLWICK_RUN_ROOT ${CMAKE_SOURCE_DIR} CACHE PATH "Where tests and benchmarks find the checkout when they run")

# No fused multiply-add: the solver's scores and the replays must be the same on every machine.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -pthread
                    "SHELL:-Xclang -fno-pch-timestamp")
if(PURLWICK_SANITIZERS)
  add_compile_options(-fsanitize=${PURLWICK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${PURLWICK_SANITIZERS})
endif()

# Each segment starts on a page of its own. Without it mold lays the empty thread-local segment just ahead of
# the writable one and begins the read-only-after-relocation range there, outside every loaded segment: a
# program then starts or not by where that page falls (tools/check-loadable).
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold -Wl,-z,separate-code)
endif()
# Every program is checked as it is linked, so a layout the loader might refuse fails the build of either
# preset, and with it ./test.
find_program(PURLWICK_READELF NAMES llvm-readelf-19 readelf REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_SOURCE_DIR}/tools/check-loadable --readelf ${PURLWICK_READELF} --link)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
