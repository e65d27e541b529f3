# A start under a low limit on open files (`ulimit -n 18`, as a launcher may set it), which leaves most of the
# saves, the save journal or the store's file unread: nothing is kept aside as damaged, and the next start has
# the level, the coins, a win killed once its journal was written, and a pack paid for and killed before its
# delivery, granted once. Run by CTest with DRIVE set to the driver and DATA to a folder it may write.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})

set(deny "host {\"notifications\": \"deny\"}\n")
set(home "until MainUI/Btn_Level\ngone LoadingCanvas\nwait 1\n")
# The low start announces whatever it cannot read; what it shows is not the point.
set(low "${deny}allow-error [\nallow-error a\nallow-error e\nallow-error o\nwait 3\n")
file(WRITE ${DATA}/setup.drive "${deny}level 12\n${home}stock 1001 2700\nwait 1\n")
file(WRITE ${DATA}/win.drive "play 1\n")
file(WRITE ${DATA}/buy.drive
     "host {\"notifications\": \"deny\", \"store\": {\"purchase\": \"paid\"}}\n${home}buy 106\nwait 1\n")
file(WRITE ${DATA}/low.drive "${low}")
# Level 12 won, its coins whatever they are; the pack's 3,300 coins once.
file(WRITE ${DATA}/won.drive "${deny}${home}expect-saved LevelModel PurlwickCurrentLevel 12\n")
file(WRITE ${DATA}/paid.drive "${deny}${home}expect-stock 1001 6000\n")

function(drive folder script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "STOP;FILES;EXPECT" "")
  set(command ${DRIVE} --verbose --data ${DATA}/${folder} ${DATA}/${script})
  if(arg_STOP)
    set(command ${CMAKE_COMMAND} -E env PURLWICK_STOP_AT=${arg_STOP} ${command})
  endif()
  if(arg_FILES)
    set(command prlimit --nofile=${arg_FILES} ${command})
  endif()
  execute_process(COMMAND ${command} TIMEOUT 120 RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(DEFINED arg_EXPECT AND NOT status MATCHES "${arg_EXPECT}")
    message(FATAL_ERROR "${script} on ${folder}: expected status ${arg_EXPECT}, got ${status}:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

foreach(files 16 18)
  foreach(folder win${files} pack${files})
    drive(${folder} setup.drive EXPECT 0)
  endforeach()
  # Killed by a stop point: no status of its own.
  drive(win${files} win.drive STOP save-set.journal-written EXPECT "[^0]")
  drive(pack${files} buy.drive STOP store.paid EXPECT "[^0]")
  foreach(folder win${files} pack${files})
    drive(${folder} low.drive FILES ${files})
    if(NOT output MATCHES "Too many open files")
      message(FATAL_ERROR "The start under ${files} open files read everything:\n${output}")
    endif()
    file(GLOB_RECURSE damaged ${DATA}/${folder}/*.damaged*)
    if(damaged)
      message(FATAL_ERROR "The start under ${files} open files kept aside ${damaged}")
    endif()
  endforeach()
  drive(win${files} won.drive EXPECT 0)
  drive(pack${files} paid.drive EXPECT 0)
  drive(pack${files} paid.drive EXPECT 0)
endforeach()
