# Run by CTest: plays SCRIPT against its trace with a snapshot at FRAME, then
# compares the picture with EXPECTED.
get_filename_component(name "${EXPECTED}" NAME)
set(got "${WORK_DIR}/${name}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${SIMULATOR}" --snapshot "${FRAME}:${got}" --expect "${TRACE}" "${SCRIPT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the simulator failed (${rc})")
endif()
execute_process(COMMAND "${COMPARE}" "${EXPECTED}" "${got}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the snapshot differs from ${EXPECTED}")
endif()
