# How a folder becomes a target. Sources are found by name, so adding a file needs no edit here.

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")

# Precompiled headers. They hold only library headers, so editing ours never rebuilds them.
set(standard_headers <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <optional> <set> <span> <stdexcept> <string> <unordered_map> <unordered_set> <variant> <vector>)
add_library(pch OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
target_precompile_headers(pch PRIVATE ${standard_headers})
add_library(test_pch OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
target_precompile_headers(test_pch PRIVATE ${standard_headers} <gtest/gtest.h>)
target_link_libraries(test_pch PRIVATE GTest::gmock)

function(purlwick_sources out)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# purlwick_layer(name FOLDERS a b [USES layers...] [LIBRARIES private...] [OPTIMIZED] [PEER])
#
# A layer's include path holds links to its own folders and those of the layers it uses, and no
# others: an include against the layer order does not compile.
# OPTIMIZED layers are built with -O2 in every configuration.
# PEER layers are screens: another peer includes only their *_logic.h, *_data_manager.h and *_rows.h, which
# cmake/layer_check.cmake enforces. A feature's ui/ layer is a peer without saying so, nested or not
# (features/shop/ui, features/events/collect/ui).
function(purlwick_layer name)
  cmake_parse_arguments(arg "OPTIMIZED;PEER" "" "FOLDERS;USES;LIBRARIES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY purlwick_layers ${name})
  set_property(GLOBAL PROPERTY purlwick_layer_${name}_folders ${arg_FOLDERS})
  set_property(GLOBAL PROPERTY purlwick_layer_${name}_uses ${arg_USES})
  # A feature's layers, which boot uses all of.
  if(arg_FOLDERS MATCHES "^features/")
    set_property(GLOBAL APPEND PROPERTY purlwick_feature_layers ${name})
  endif()
  if(arg_PEER OR arg_FOLDERS MATCHES "(^|;)features/([^/;]+/)+ui(;|$)")
    set_property(GLOBAL PROPERTY purlwick_layer_${name}_peer TRUE)
  endif()
  purlwick_sources(sources ${arg_FOLDERS})
  if(PURLWICK_SHARED_LAYERS)
    set(type SHARED)
  else()
    set(type STATIC)
  endif()
  add_library(${name} ${type} ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)

  set(include_root ${CMAKE_BINARY_DIR}/include/${name})
  foreach(folder ${arg_FOLDERS})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${include_root}/${parent})
    file(RELATIVE_PATH target ${include_root}/${parent} ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    file(CREATE_LINK ${target} ${include_root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_LIBRARIES})

  if(arg_OPTIMIZED)
    target_compile_options(${name} PRIVATE -O2)
  else()
    target_precompile_headers(${name} REUSE_FROM pch)
  endif()
endfunction()

# purlwick_layer_table(file): writes the layers declared so far, for cmake/layer_check.cmake to read.
function(purlwick_layer_table file)
  get_property(layers GLOBAL PROPERTY purlwick_layers)
  set(table "set(layers ${layers})\n")
  foreach(layer ${layers})
    get_property(folders GLOBAL PROPERTY purlwick_layer_${layer}_folders)
    get_property(uses GLOBAL PROPERTY purlwick_layer_${layer}_uses)
    get_property(peer GLOBAL PROPERTY purlwick_layer_${layer}_peer)
    string(APPEND table "set(layer_${layer}_folders ${folders})\nset(layer_${layer}_uses ${uses})\n")
    if(peer)
      string(APPEND table "set(layer_${layer}_peer TRUE)\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${table}" @ONLY)
endfunction()

# purlwick_test(name FOLDERS a b USES libraries... [NEEDS targets...]): one GoogleTest program from those
# folders. NEEDS names what must be built before it can run, such as `content`.
function(purlwick_test name)
  cmake_parse_arguments(arg "" "" "FOLDERS;USES;NEEDS" ${ARGN})
  purlwick_sources(sources ${arg_FOLDERS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_USES} test_paths GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM test_pch)
  add_dependencies(${name} ${arg_NEEDS} test_paths)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
