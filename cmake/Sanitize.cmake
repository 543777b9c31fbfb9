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
    # Line tables are all a sanitizer's report needs (the file and line of every frame); full
    # debug information costs a quarter of this build's compile time. Given after the build
    # type's -g, so it is the level that holds.
    add_compile_options(-g1)
    add_link_options(${MERVO_SANITIZE_FLAGS})

    set(MERVO_SANITIZER_DIR ${CMAKE_SOURCE_DIR}/tools/sanitizer)
    # Leaks are checked at the end of every test program; the suppressions cover only leaks wholly
    # inside system libraries (Qt's platform plugins, fontconfig, the GL drivers).
    # intercept_tls_get_addr=0: the runtime of GCC 12 (up to 13) records a thread's block of a
    # library loaded at run time through its __tls_get_addr interceptor, and takes a block that
    # starts 16 bytes into a page for one with the header glibc 2.19 to 2.24 put before it: it
    # reads a start and a size from the 16 bytes before the block (here the allocator's chunk
    # header). The leak check's tracer scans that range and dies of a segmentation fault at the
    # program's end ("Tracer caught signal 11"), whenever one of the blocks lands there: Mesa's
    # llvmpipe threads and its LLVM make many of them in every GL test. Without the interception
    # those blocks are not scanned for pointers; the stacks, static thread storage (the program's
    # own thread_local included), globals and the heap still are.
    set(MERVO_SANITIZE_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=0:check_initialization_order=1:intercept_tls_get_addr=0"
        "LSAN_OPTIONS=suppressions=${MERVO_SANITIZER_DIR}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        CACHE INTERNAL "")
    # Sanitized code runs a few times slower: give each test the same margin over its time limit.
    set(MERVO_SANITIZE_TIMEOUT_FACTOR 3 CACHE INTERNAL "")
else()
    set(MERVO_SANITIZE_ENVIRONMENT "" CACHE INTERNAL "")
    set(MERVO_SANITIZE_TIMEOUT_FACTOR 1 CACHE INTERNAL "")
endif()
