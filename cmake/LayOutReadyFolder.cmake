# cmake -DBUILD=<build folder> -DREADY=<folder> -P LayOutReadyFolder.cmake
# Lays out the ready program folder from a build, afresh, as `cmake --install` gives it to the
# operator.
file(REMOVE_RECURSE "${READY}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${READY}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install ${BUILD} failed: ${result}")
endif()
