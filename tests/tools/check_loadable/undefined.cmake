# tools/check-loadable on a program whose library calls a function that nothing defines: mold links it
# against the library without a word, and the check refuses it and takes it away. Once the function is
# defined the same link passes. Run by CTest with CHECK (the tool), COMPILER, READELF, LINK_OPTIONS and DIR.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
file(WRITE ${DIR}/main.cpp "void Lower();\nint main(int count, char**) {\n  if (count > 9) Lower();\n}\n")
separate_arguments(link_options UNIX_COMMAND "${LINK_OPTIONS}")

function(link_against library_source)
  file(WRITE ${DIR}/lower.cpp "${library_source}")
  execute_process(COMMAND ${COMPILER} -fPIC -shared ${link_options} lower.cpp -o liblower.so
                  WORKING_DIRECTORY ${DIR} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CHECK} --readelf ${READELF} --link
                          ${COMPILER} ${link_options} main.cpp -L. -llower -Wl,-rpath,${DIR} -o program
                  WORKING_DIRECTORY ${DIR} RESULT_VARIABLE status ERROR_VARIABLE errors)
  set(status ${status} PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

link_against("void Missing();\nvoid Lower() { Missing(); }\n")
if(status EQUAL 0 OR EXISTS ${DIR}/program OR NOT errors MATCHES "Missing")
  message(FATAL_ERROR "Expected the program refused and removed, got status ${status}:\n${errors}")
endif()

link_against("void Missing() {}\nvoid Lower() { Missing(); }\n")
if(NOT status EQUAL 0 OR NOT EXISTS ${DIR}/program)
  message(FATAL_ERROR "Expected the program linked, got status ${status}:\n${errors}")
endif()
