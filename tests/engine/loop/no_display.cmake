# The game where there is no display and no sound device: one line that says so, and exit status 1.
# Run by CTest with GAME set to the game and DATA to a folder it may write.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
          --unset=SDL_VIDEODRIVER --unset=SDL_AUDIODRIVER --unset=PULSE_SERVER ${GAME} --data ${DATA}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
string(STRIP "${output}" output)
if(NOT status EQUAL 1 OR NOT output MATCHES "^purlwick: There is no display[^\n]*$")
  message(FATAL_ERROR "Expected one line about the display and status 1, got status ${status}:\n${output}")
endif()
