# The game under a limit on the size of files (a quota, `ulimit -f`), with a request log already past it. A
# write past the limit fails as one to a full disk does, and the game plays on: it wins a level and saves it.
# Run by CTest with DRIVE set to the driver and DATA to a folder it may write.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/Host)
string(REPEAT "{\"method\":\"earlier\",\"params\":{}}\n" 4096 lines)
file(WRITE ${DATA}/Host/requests.jsonl "${lines}")
file(WRITE ${DATA}.drive "host {\"notifications\": \"deny\"}\nlevel 5\nplay 1\nexpect-saved LevelModel PurlwickCurrentLevel 5\n")

execute_process(
  COMMAND prlimit --fsize=65536 ${DRIVE} --data ${DATA} ${DATA}.drive
  TIMEOUT 120
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output MATCHES "won 1")
  message(FATAL_ERROR "Expected a won level and status 0, got status ${status}:\n${output}")
endif()
