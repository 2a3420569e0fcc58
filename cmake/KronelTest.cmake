# kronel_test_name(<out-var> <name>)
# The CTest name of a test declared in tests/<area>/: "<area>.<name>", so that a listing or a
# failure says which part of the tree the test belongs to, and "ctest -R '^caducor\.'" runs one
# area. Executable targets keep the bare name (target names are unique across the tree anyway).
function(kronel_test_name out name)
    file(RELATIVE_PATH area "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    if(area STREQUAL "" OR area MATCHES "^\\.\\.")
        message(FATAL_ERROR "Tests are declared in a folder under tests/: ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    string(REPLACE "/" "." area "${area}")
    set(${out} "${area}.${name}" PARENT_SCOPE)
endfunction()

# kronel_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <VAR=value...>])
# Declares one QtTest executable and registers it with CTest under its area's name. Widget tests
# run offscreen.
function(kronel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        KRONEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    kronel_test_name(test ${name})
    add_test(NAME ${test} COMMAND ${name})
    set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ${ARG_ENVIRONMENT})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()
