#!/usr/bin/env bash
# Installs, builds and runs the whole test suite headless (Xvfb, offscreen Qt platform).
# Extra arguments go to ctest, e.g. `tools/test.sh -L db`.
# `tools/test.sh --sanitize [ctest arguments]` builds into ./build-asan with AddressSanitizer,
# its leak check and UndefinedBehaviorSanitizer, and runs the suite there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=build
configure=()
if [ "${1:-}" = "--sanitize" ]; then
    shift
    build=build-asan
    configure=(-DMERVO_SANITIZE=ON)
fi
MERVO_BUILD_DIR=$build bash "$root/tools/build.sh" "${configure[@]}"
cd "$root/$build"
export QT_QPA_PLATFORM=offscreen
# Every test runs once: a test that fails now and then is a fault to find, never retried away.
# The longest tests start first (their time limit stands for their length). The tests that wait
# on simulated instruments' clocks carry the label "wait" and the others a "cpu" slot each
# (cmake/Mervo.cmake); run with a slot file (ctest --resource-spec-file, one "cpu" slot per core)
# and a parallel level above the cores, the waiting ones run beside the computing ones.
xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
