# The game where there is no display, then where there is one but no sound device. Without a display it
# prints one line that says so and exits with status 1; without sound it plays silently, printing nothing.
# Run by CTest with GAME set to the game and DATA to a folder it may write.
set(no_sound --unset=SDL_AUDIODRIVER --unset=PULSE_SERVER --unset=XDG_RUNTIME_DIR HOME=${DATA})

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER ${no_sound}
          ${GAME} --data ${DATA}
  TIMEOUT 20
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
string(STRIP "${output}" output)
# Where the machine could reach its graphics card directly, the line may be about OpenGL instead.
if(NOT status EQUAL 1 OR NOT output MATCHES "^purlwick: [^\n]+$")
  message(FATAL_ERROR "Expected one line and status 1, got status ${status}:\n${output}")
endif()

# Where the machine has a sound card this only shows that opening it is quiet.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ${no_sound} ${GAME} --data ${DATA}
  TIMEOUT 4
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT output STREQUAL "")
  message(FATAL_ERROR "Expected a silent game, got status ${status}:\n${output}")
endif()
