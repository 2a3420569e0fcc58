# In a Release build the tests drive the libraries as they ship; the tests' own code needs no
# heavy optimisation, and compiles in two thirds of the time without it.
set(kronel_test_optimisation -O1)

# The ready program folder that the system tests (tests/system) lay out and run the programs from.
set(kronel_ready_folder "${PROJECT_BINARY_DIR}/tests/system/programa")

# The console refuses to start while another process named "Kronel" runs on the machine. Where
# the machine lets us, each test that starts it gets a process list of its own (a PID namespace,
# with bash as its first process to collect what the programs leave behind, and everything in it
# ended with the test), so those tests run side by side; elsewhere they take turns.
execute_process(COMMAND unshare --pid --fork --mount-proc --kill-child true
    RESULT_VARIABLE own_process_list OUTPUT_QUIET ERROR_QUIET)
if(own_process_list EQUAL 0)
    set(kronel_own_process_list unshare --pid --fork --mount-proc --kill-child
        bash -c "\"$@\" || exit" test)
endif()

# QtTest's own watchdog ends a test function that runs past QTEST_FUNCTION_TIMEOUT (five minutes
# unless set; a data-driven function counts as one, all its rows together), whatever time ctest
# gives the test. Each test's watchdog follows the TIMEOUT that ctest gives it, wherever in its
# folder that is set, with a minute more: a test given more time has it, and a hang is ended by
# ctest, whose message names the test.
set(kronel_watchdog_margin_s 60)
function(kronel_watchdogs_follow_timeouts)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} TIMEOUT seconds)
        if(seconds)
            math(EXPR ms "(${seconds} + ${kronel_watchdog_margin_s}) * 1000")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=${ms})
        endif()
    endforeach()
endfunction()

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

# kronel_add_test(<name> SOURCES <files...> LIBS <targets...> [ENVIRONMENT <VAR=value...>]
#                 [CASES <function[:row]...>] [LAUNCHER <command...>])
# Declares one QtTest executable and registers it with CTest under its area's name. Widget tests
# run offscreen. A test that spends its time waiting on real timers can name its CASES: each
# becomes a CTest test of its own ("<area>.<name>:<case>"), so that they wait side by side.
# LAUNCHER runs the test through a command of its own. The names registered are left in
# kronel_tests_added.
function(kronel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT;CASES;LAUNCHER" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        KRONEL_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
    kronel_test_name(test ${name})
    set(added)
    if(ARG_CASES)
        foreach(case IN LISTS ARG_CASES)
            string(REGEX REPLACE "[^A-Za-z0-9:]+" "_" case_name "${case}")
            add_test(NAME ${test}:${case_name}
                COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}> "${case}")
            list(APPEND added ${test}:${case_name})
        endforeach()
    else()
        add_test(NAME ${test} COMMAND ${ARG_LAUNCHER} $<TARGET_FILE:${name}>)
        set(added ${test})
    endif()
    if(CMAKE_BUILD_TYPE STREQUAL "Release")
        target_compile_options(${name} PRIVATE ${kronel_test_optimisation})
    endif()
    set_property(GLOBAL APPEND PROPERTY KRONEL_TEST_TARGETS ${name})
    set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 ${ARG_ENVIRONMENT})
    # Two of ctest's slots per test (scripts/test.sh gives ctest two per core), so that the tests
    # that mostly wait on the programs' timers can take one each and run beside them.
    set_tests_properties(${added} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300
        PROCESSORS 2)
    # Once per folder, after everything in it, so that a TIMEOUT set after this call counts.
    cmake_language(DEFER GET_CALL kronel_watchdogs scheduled)
    if(NOT scheduled)
        cmake_language(DEFER ID kronel_watchdogs CALL kronel_watchdogs_follow_timeouts)
    endif()
    set(kronel_tests_added ${added} PARENT_SCOPE)
endfunction()
