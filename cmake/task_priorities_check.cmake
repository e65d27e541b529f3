# Names every popup task's priority that the docs or a comment write beside the task's name and that
# src/player/task_names.h does not give it.
#
#   cmake -DROOT=. -P cmake/task_priorities_check.cmake
#
# The priorities decide the order in which popups show, so the comments beside the lists that queue them, and
# the docs, say which comes first. Wherever they give a number, they write it right after the task's name in
# backquotes: `TASK_COLLECT_WELCOME_GUIDE` 103, also across the break of a comment's line. This reads the README,
# every page under docs/ and every header and source under src/ but task_names.h itself, and fails naming each
# such number that the table does not hold, and each name that it has no priority for.

cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "Usage: cmake -DROOT=. -P task_priorities_check.cmake")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE OUTPUT_VARIABLE root)
string(REGEX REPLACE "/$" "" root "${root}")

set(table src/player/task_names.h)
file(STRINGS ${root}/${table} rows REGEX "static constexpr int TASK_[A-Za-z0-9_]+ = -?[0-9]+;")
foreach(row ${rows})
  string(REGEX REPLACE ".*int (TASK_[A-Za-z0-9_]+) = (-?[0-9]+);.*" "\\1;\\2" pair "${row}")
  list(GET pair 0 name)
  list(GET pair 1 priority)
  set(priority_${name} ${priority})
endforeach()
list(LENGTH rows count)
if(count EQUAL 0)
  message(FATAL_ERROR "${table} gives no priority")
endif()

file(GLOB_RECURSE pages RELATIVE ${root} ${root}/docs/*.md ${root}/src/*.h ${root}/src/*.cpp)
if(EXISTS ${root}/README.md)
  list(PREPEND pages README.md)
endif()
list(REMOVE_ITEM pages ${table})

# A name in backquotes, then its number, with at most a comment's line break between them.
set(written "`TASK_[A-Za-z0-9_]+`[ \t]*(\n[ \t]*(//)?)?[ \t]*-?[0-9]+")
set(findings 0)
set(checked 0)
foreach(page ${pages})
  file(READ ${root}/${page} text)
  if(NOT text MATCHES "`TASK_")
    continue()
  endif()
  # Whatever would split or group a CMake list goes, as no priority is written with it.
  string(REGEX REPLACE "[][;]" " " text "${text}")
  string(REGEX MATCHALL "${written}" claims "${text}")
  foreach(claim ${claims})
    string(REGEX REPLACE "^`(TASK_[A-Za-z0-9_]+)`.*" "\\1" name "${claim}")
    string(REGEX REPLACE ".*[^0-9-](-?[0-9]+)$" "\\1" number "${claim}")
    math(EXPR checked "${checked} + 1")
    if(NOT DEFINED priority_${name})
      message("${page}: gives `${name}` ${number}, a task that ${table} gives no priority")
      math(EXPR findings "${findings} + 1")
    elseif(NOT number EQUAL priority_${name})
      message("${page}: gives `${name}` ${number}, where ${table} gives ${priority_${name}}")
      math(EXPR findings "${findings} + 1")
    endif()
  endforeach()
endforeach()

if(findings)
  message(FATAL_ERROR "${findings} finding(s) against the priorities")
endif()
# The lists' comments give priorities, so finding none means that they are no longer written as above.
if(checked EQUAL 0)
  message(FATAL_ERROR "no priority is written beside its task's name")
endif()
message("${checked} priorities written in the docs and comments agree with ${table}")
