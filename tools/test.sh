#!/usr/bin/env bash
# Installs, builds and runs the whole test suite headless (Xvfb, offscreen Qt platform).
# Extra arguments go to ctest, e.g. `tools/test.sh -L db`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
# The simulator tests talk over real pseudo-terminals and sockets with shortened waits; on a loaded
# machine one of them can miss a wait. A test that fails is run once more before it counts.
xvfb-run -a -s "-screen 0 1600x1000x24" \
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600 --repeat until-pass:2 "$@"
