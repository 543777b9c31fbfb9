# Shared helpers of the build.

# Every library of a top folder: static, with its folder on the include path of its users.
function(mervo_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        if(MERVO_SANITIZE)
            # The sanitized build compiles a library's sources eight to a file: each batch
            # parses the Qt headers once. (A source whose file-local names clash with another's
            # is marked SKIP_UNITY_BUILD_INCLUSION where its library lists it.)
            set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        endif()
    else()
        # A folder whose sources are still to come.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# The libraries every program links, in link order (the Bluetooth backend is added per program).
set(MERVO_APP_LIBS mervo_admin mervo_calibration mervo_reports mervo_runs mervo_config
    mervo_drivers mervo_core mervo_platform CACHE INTERNAL "")

# The two programs: main() from app/ over the main window's objects (mervo_window, compiled once
# for both programs and the window's tests) and the resources' (mervo_resources).
function(mervo_add_program name)
    cmake_parse_arguments(ARG "" "BLE_BACKEND" "" ${ARGN})
    add_executable(${name} ${MERVO_APP_MAIN})
    target_link_libraries(${name} PRIVATE mervo_window mervo_resources mervo_app ${ARG_BLE_BACKEND})
    add_dependencies(${name} mervo_translations)
endfunction()

# The tests' own code: compiled without optimisation and with line tables only, and the test
# programs linked by lld. The code under test keeps the programs' flags (it lives in the libraries);
# a test's own lines only drive it, and a failure's report needs no more than their file and line.
# Compiled this way a test file takes about half the time, its link a third.
function(mervo_test_code target)
    target_compile_options(${target} PRIVATE -O0 -g1)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
endfunction()

# A fixture shared by several tests, compiled once for all of them as tests' own code: its folder
# and tests/ on their include path.
#   mervo_test_fixture(NAME x SOURCES ... LIBS ...)
function(mervo_test_fixture)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_library(${ARG_NAME} OBJECT ${ARG_SOURCES})
    mervo_test_code(${ARG_NAME})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS} Qt5::Test)
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# A Qt Test program under CTest, run headless.
#   mervo_add_test(NAME tst_x SOURCES ... LIBS ... LABELS unit db ... [TIMEOUT s])
function(mervo_add_test)
    cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    # The program's resources are compiled once (mervo_resources), not into every test naming them.
    set(resources "")
    list(FIND ARG_SOURCES ${CMAKE_SOURCE_DIR}/resources/mervo.qrc qrc)
    if(NOT qrc EQUAL -1)
        list(REMOVE_AT ARG_SOURCES ${qrc})
        set(resources mervo_resources)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    mervo_test_code(${ARG_NAME})
    target_link_libraries(${ARG_NAME} PRIVATE ${resources})
    # The drivers leave the Bluetooth LE backend to whoever links them: a test that names none
    # gets the one without Bluetooth.
    set(ble_backend mervo_ble_null)
    foreach(lib IN LISTS ARG_LIBS)
        if(lib MATCHES "^mervo_ble_")
            set(ble_backend "")
        endif()
    endforeach()
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} Qt5::Test ${ble_backend})
    target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(MERVO_SANITIZE)
        # The programs a test starts leave the leak check to the test; libraries stay loaded.
        target_sources(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SanitizerSupport.cpp)
    endif()
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${MERVO_SANITIZE_TIMEOUT_FACTOR}")
    # One limit, the test's: Qt Test's own watchdog gives a test function five minutes over all
    # its rows, which a long table of real-clock rows can pass on a busy machine without hanging.
    math(EXPR function_timeout_ms "${ARG_TIMEOUT} * 1000")
    set_tests_properties(${ARG_NAME} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MERVO_SOURCE_DIR=${CMAKE_SOURCE_DIR};MERVO_BINARY_DIR=${CMAKE_BINARY_DIR};QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}")
    if(MERVO_SANITIZE_ENVIRONMENT)
        set_property(TEST ${ARG_NAME} APPEND PROPERTY ENVIRONMENT ${MERVO_SANITIZE_ENVIRONMENT})
    endif()
    mervo_test_schedule(${ARG_NAME} LABELS ${ARG_LABELS} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# How ctest schedules a test. The longest tests start first (their time limit stands for their
# length), so none of them is left for the end. A test that computes asks for one "cpu" slot; a
# waiting test (MERVO_WAITING_TESTS, labelled "wait") spends its time on simulated instruments'
# own clocks (scans a second or more apart, silences, reconnects) and asks for none, so that
# tools/test.sh, which gives ctest one "cpu" slot per core and a parallel level above the cores,
# runs the waiting tests beside the computing ones. Plain `ctest -j N` ignores the slots.
# The waiting tests, as measured alone on one core: about a tenth of their time or less on the CPU.
set(MERVO_WAITING_TESTS
    tst_lx30tc tst_lx30rm tst_lx31 tst_2638a tst_toolcomm tst_replysync tst_registerfaults
    tst_parametersonline tst_parametersonlinesilence tst_parametersonlinerecovery tst_simprogram
    tst_thaw tst_hangs tst_acquisitionsim tst_durablerun tst_liveness tst_registerloggerrun
    tst_calibrationrunslow smoke_bench_simmemory
    CACHE INTERNAL "")
function(mervo_test_schedule name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES COST ${ARG_TIMEOUT})
    if(name IN_LIST MERVO_WAITING_TESTS)
        set_property(TEST ${name} APPEND PROPERTY LABELS wait)
    else()
        set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "cpu:1")
    endif()
endfunction()
