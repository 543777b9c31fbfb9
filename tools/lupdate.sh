#!/usr/bin/env bash
# Refreshes one pair of translation sources from the given source files or folders:
#   tools/lupdate.sh STEM PATH...   ->  resources/translations/STEM_zh.ts and STEM_en.ts
# New texts arrive in STEM_en.ts marked unfinished: give each its English translation (and drop
# the type="unfinished" mark). tools/check_translations.py (a test) fails while any is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
stem=$1; shift
LUPDATE=$(command -v lupdate || echo /usr/lib/qt5/bin/lupdate)
for lang in zh en; do
    target=en_US; [ $lang = zh ] && target=zh_CN
    "$LUPDATE" -silent -no-obsolete -locations none -extensions cpp,h,ui \
        -source-language zh_CN -target-language $target "$@" \
        -ts "$root/resources/translations/${stem}_${lang}.ts"
done
