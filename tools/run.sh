#!/usr/bin/env bash
# Installs, builds, prepares the working folder ./work (the supplied database when it is missing,
# the translations) and starts mervo_temp from there. Needs a display (an X session, or xvfb-run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
work="$root/work"
mkdir -p "$work"
cp "$root"/build/mervo_zh.qm "$root"/build/mervo_en.qm "$work"/
if [ -f "$root/resources/help/help.html" ]; then cp "$root/resources/help/help.html" "$work/"; fi
if [ ! -f "$work/RM-740KD.db3" ]; then
    (cd "$work" && "$root/build/tools/mervo_mkdb" "$root/resources/database/RM-740KD.sql" RM-740KD.db3)
    echo "Created $work/RM-740KD.db3"
fi
cd "$work"
exec "$root/build/mervo_temp" "$@"
