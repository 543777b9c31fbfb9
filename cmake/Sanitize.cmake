# -DMERVO_SANITIZE=ON builds every target with AddressSanitizer (leak check included) and
# UndefinedBehaviorSanitizer, and runs the tests with the options below. Use a build directory of
# its own (tools/test.sh --sanitize uses build-asan).
option(MERVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(MERVO_SANITIZE)
    # Undefined behaviour ends the program like a memory error does, so no test can pass over it.
    # A reading turned into an integer (a NaN, an overload marker) is checked too: GCC leaves
    # float-cast-overflow out of "undefined".
    set(MERVO_SANITIZE_FLAGS -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${MERVO_SANITIZE_FLAGS})
    add_link_options(${MERVO_SANITIZE_FLAGS})

    set(MERVO_SANITIZER_DIR ${CMAKE_SOURCE_DIR}/tools/sanitizer)
    # Leaks are checked at the end of every test program; the suppressions cover only leaks wholly
    # inside system libraries (Qt's platform plugins, fontconfig, the GL drivers).
    set(MERVO_SANITIZE_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=0:check_initialization_order=1"
        "LSAN_OPTIONS=suppressions=${MERVO_SANITIZER_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        CACHE INTERNAL "")
    # Sanitized code runs a few times slower: give each test the same margin over its time limit.
    set(MERVO_SANITIZE_TIMEOUT_FACTOR 3 CACHE INTERNAL "")
else()
    set(MERVO_SANITIZE_ENVIRONMENT "" CACHE INTERNAL "")
    set(MERVO_SANITIZE_TIMEOUT_FACTOR 1 CACHE INTERNAL "")
endif()
