# The game on a data folder that another copy holds. flock(1) stands for that copy, with the same lock on the
# same file. The game prints one line that says the game is already running, exits with status 1, and leaves
# the folder as it found it, a host file that does not read included. Run by CTest with GAME set to the game
# and DATA to a folder it may write.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(TOUCH ${DATA}/running.lock)
get_filename_component(broken_host ${DATA}/../second_copy_host.json ABSOLUTE)
file(WRITE ${broken_host} "{")

foreach(options "" "--host;${broken_host}")
  execute_process(
    COMMAND flock --nonblock --close ${DATA}/running.lock
            ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
            ${GAME} --data ${DATA} ${options}
    TIMEOUT 20
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  string(STRIP "${output}" output)
  if(NOT status EQUAL 1 OR NOT output MATCHES "^purlwick: [^\n]*already running[^\n]*$")
    message(FATAL_ERROR "Expected one line and status 1 with '${options}', got status ${status}:\n${output}")
  endif()
endforeach()

file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${DATA} ${DATA}/*)
if(NOT left STREQUAL "running.lock")
  message(FATAL_ERROR "Expected the folder as it was, found: ${left}")
endif()
