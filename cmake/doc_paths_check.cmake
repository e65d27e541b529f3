# Names every file or folder of the tree that the docs name and the tree does not hold.
#
#   cmake -DROOT=. -P cmake/doc_paths_check.cmake
#
# Reads the README, every page under docs/ and the comments of boot (src/boot), which tell where things are.
# A span in backquotes that begins with a top folder (`src/`, `tests/`, `content/`…) or a folder of src
# (`boot/`, `home/`…) is a path: of the tree, of src or of docs, with or without its file's ending, so
# `screen/home_ui_view` names a header and its source. Spans with a placeholder (`<name>`, `*`, `{a,b}`, `…`)
# or a blank are patterns and examples, not paths, and are not read.

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "Usage: cmake -DROOT=. -P doc_paths_check.cmake")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/$" "" root "${root}")

file(GLOB_RECURSE pages RELATIVE ${root} ${root}/docs/*.md ${root}/src/boot/*.h ${root}/src/boot/*.cpp)
if(EXISTS ${root}/README.md)
  list(PREPEND pages README.md)
endif()

set(tops "src|tests|tools|cmake|bench|content|docs")
set(src_folders "base|engine|resource|config|framework|player|platform|app|puzzle|screens|settlement|home|features|debug|host|boot")
set(findings 0)
foreach(page ${pages})
  file(READ ${root}/${page} text)
  # Whatever would split or group a CMake list becomes a placeholder, and such a span is not read.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<open>" text "${text}")
  string(REPLACE "]" "<close>" text "${text}")
  string(REGEX MATCHALL "`[^`\n]+`" spans "${text}")
  foreach(span ${spans})
    string(REGEX REPLACE "^`(.*)`$" "\\1" path "${span}")
    if(NOT path MATCHES "^(${tops}|${src_folders})/" OR path MATCHES "[<>*{} \t]|…|\\.\\.\\.")
      continue()
    endif()
    string(REGEX REPLACE "[:/]+$" "" path "${path}")
    string(REGEX REPLACE ":[0-9]+$" "" path "${path}")
    set(found FALSE)
    foreach(base "" "src/" "docs/")
      file(GLOB with_ending ${root}/${base}${path}.*)
      if(EXISTS ${root}/${base}${path} OR with_ending)
        set(found TRUE)
        break()
      endif()
    endforeach()
    if(NOT found)
      message("${page}: names `${path}`, which the tree does not hold")
      math(EXPR findings "${findings} + 1")
    endif()
  endforeach()
endforeach()

if(findings)
  message(FATAL_ERROR "${findings} finding(s) against the tree")
endif()
list(LENGTH pages count)
message("${count} pages name only what the tree holds")
