#!/usr/bin/env bash
# Installs what is missing, then configures and builds the whole tree into ./build.
# MERVO_BUILD_DIR names another build folder; arguments go to cmake's configure step
# (tools/test.sh --sanitize builds into build-asan with -DMERVO_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/${MERVO_BUILD_DIR:-build}"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
