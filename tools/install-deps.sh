#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs.
# Idempotent: when everything is already there it prints nothing and returns at once.
set -euo pipefail

PACKAGES=(
    g++ lld cmake ninja-build pkgconf
    qtbase5-dev qttools5-dev qttools5-dev-tools libqt5serialport5-dev qtconnectivity5-dev
    libqt5sql5-sqlite
    libqcustomplot-dev libxlsxwriter-dev zlib1g-dev libsqlcipher-dev sqlcipher sqlite3 libstb-dev
    libglu1-mesa-dev libdouble-conversion-dev libxcb1-dev
    xvfb xauth x11-utils imagemagick socat poppler-utils python3-openpyxl openbox
    fonts-wqy-zenhei fonts-arphic-uming xdg-utils
    qttranslations5-l10n libreoffice-calc
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
