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
# The longest tests start first (their time limit stands for their length). A test that computes
# holds one of the cores' "cpu" slots (cpu-slots.json) while it runs; the tests labelled "wait"
# (cmake/Mervo.cmake) spend their time on simulated instruments' clocks and take none, so up to
# MERVO_WAIT_BESIDE of them (default 6) run beside the computing ones, on two cores as on eight.
cores=$(nproc)
beside=${MERVO_WAIT_BESIDE:-6}
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpu": [{"id": "cores", "slots": %d}]}]}\n' \
    "$cores" >cpu-slots.json
xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --output-on-failure --parallel "$((cores + beside))" --resource-spec-file cpu-slots.json \
    --timeout 600 "$@"
