# Run by CTest: installs the built package into WORK_DIR/prefix, checks that
# no protected or local header went with it, then configures, builds and runs
# the client in CLIENT_DIR against the installed package only.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${command}")
  endif()
endfunction()

run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

file(GLOB_RECURSE private_headers
  "${SOURCE_DIR}/VekQoToolkit/ProtectedInterfaces/*.h" "${SOURCE_DIR}/VekQoToolkit/*.m/LocalInterfaces/*.h")
foreach(header IN LISTS private_headers)
  get_filename_component(name "${header}" NAME)
  file(GLOB_RECURSE found "${prefix}/*/${name}")
  if(found)
    message(FATAL_ERROR "a header that is not exported was installed: ${found}")
  endif()
endforeach()

# Every exported header compiles on its own from the installed tree: one that
# needs a header that stays behind fails here.
file(GLOB exported RELATIVE "${SOURCE_DIR}/VekQoToolkit/PublicInterfaces" "${SOURCE_DIR}/VekQoToolkit/PublicInterfaces/*.h")
set(every_header "${WORK_DIR}/VekQoEveryExportedHeader.cpp")
file(WRITE "${every_header}" "")
foreach(name IN LISTS exported)
  file(APPEND "${every_header}" "#include \"${name}\"\n")
endforeach()

set(flags "-Wall -Wextra -Werror")
if(SANITIZE)
  string(APPEND flags " -fsanitize=address,undefined -fno-omit-frame-pointer")
endif()
run("${CMAKE_COMMAND}" -S "${CLIENT_DIR}" -B "${WORK_DIR}/client" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_CXX_FLAGS=${flags}" "-DCMAKE_PREFIX_PATH=${prefix}"
  "-DEVERY_HEADER=${every_header}"
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run("${CMAKE_COMMAND}" --build "${WORK_DIR}/client")
run("${WORK_DIR}/client/VekQoClientCheck")
