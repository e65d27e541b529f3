# Names every include of a project header that goes against the layer order.
#
#   cmake -DTABLE=layers.cmake -DROOT=src -P cmake/layer_check.cmake
#
# TABLE is the layer table that purlwick_layer_table() writes from the layers declared in src/CMakeLists.txt:
# `layers` lists them, and `layer_<name>_folders` and `layer_<name>_uses` give each one's folders and the
# layers it uses directly. ROOT is the tree those folders are in.
#
# A layer's include path already stops a source file from including above it, but a header is compiled only
# where it is included, so a header of a low layer that is included only from higher up could name anything.
# This reads every header and source under ROOT instead. A file may include from its own layer and those its
# layer uses, directly or through others. Every file under ROOT must be in a layer, and every quoted include
# must name a file of one. Tests, tools and benchmarks may include any layer and are not read.
#
# Some layers are peers (`layer_<name>_peer`): the screens and the features' screens. They may use one another
# in the layer order, but a peer shows the others only its *_logic.h, its *_data_manager.h and the *_rows.h of
# the lists it lets them fill, never a view.

cmake_minimum_required(VERSION 3.25)
if(NOT TABLE OR NOT ROOT)
  message(FATAL_ERROR "Usage: cmake -DTABLE=layers.cmake -DROOT=src -P layer_check.cmake")
endif()
include(${TABLE})
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/$" "" root "${root}")

# Each layer's reach: itself and every layer it uses, directly or not.
foreach(layer ${layers})
  set(reach ${layer})
  set(pending ${layer_${layer}_uses})
  while(pending)
    list(POP_FRONT pending used)
    if(NOT used IN_LIST reach)
      list(APPEND reach ${used})
      list(APPEND pending ${layer_${used}_uses})
    endif()
  endwhile()
  set(reach_${layer} ${reach})
endforeach()

# The layer of a path relative to ROOT: the one with the longest folder that holds it, or "" for none.
function(layer_of path out)
  set(found "")
  set(found_length 0)
  foreach(layer ${layers})
    foreach(folder ${layer_${layer}_folders})
      string(FIND "${path}/" "${folder}/" at)
      string(LENGTH "${folder}" length)
      if(at EQUAL 0 AND length GREATER found_length)
        set(found ${layer})
        set(found_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(findings 0)
file(GLOB_RECURSE files RELATIVE ${root} ${root}/*.h ${root}/*.cpp)
list(SORT files)
foreach(file ${files})
  layer_of(${file} layer)
  if(NOT layer)
    message("${file}: is in no layer's folder")
    math(EXPR findings "${findings} + 1")
    continue()
  endif()
  cmake_path(GET file PARENT_PATH folder)
  file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${lines})
    string(REGEX MATCH "include[ \t]*([\"<])([^\">]+)" _ "${line}")
    set(quote "${CMAKE_MATCH_1}")
    set(included "${CMAKE_MATCH_2}")
    # A quoted include is looked for beside the file first.
    if(quote STREQUAL "\"" AND EXISTS ${root}/${folder}/${included} AND NOT folder STREQUAL "")
      set(target ${folder}/${included})
    elseif(EXISTS ${root}/${included})
      set(target ${included})
    elseif(quote STREQUAL "\"")
      message("${file}: includes \"${included}\", which is no file of a layer")
      math(EXPR findings "${findings} + 1")
      continue()
    else()
      continue() # a library's header
    endif()
    cmake_path(NORMAL_PATH target)
    if(NOT DEFINED layer_of_${target})
      layer_of(${target} layer_of_${target})
    endif()
    set(target_layer ${layer_of_${target}})
    if(NOT target_layer)
      message("${file}: includes \"${included}\", which is in no layer")
      math(EXPR findings "${findings} + 1")
    elseif(NOT target_layer IN_LIST reach_${layer})
      message("${file}: includes \"${included}\" of layer ${target_layer}, which ${layer} does not use")
      math(EXPR findings "${findings} + 1")
    elseif(layer_${layer}_peer AND layer_${target_layer}_peer AND NOT target_layer STREQUAL layer
           AND NOT target MATCHES "(_logic|_data_manager|_rows)\\.h$")
      message("${file}: includes \"${included}\" of ${target_layer}, a peer, which shows others only its "
              "*_logic.h, *_data_manager.h and *_rows.h")
      math(EXPR findings "${findings} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(findings)
  message(FATAL_ERROR "${findings} finding(s) against the layer order in ${count} files")
endif()
message("${count} files keep the layer order")
