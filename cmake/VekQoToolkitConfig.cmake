include("${CMAKE_CURRENT_LIST_DIR}/VekQoToolkitTargets.cmake")
