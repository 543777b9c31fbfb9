#!/usr/bin/env bash
# Draws the texture of the three-dimensional layout view (256 x 256 JPEG): a brushed steel panel
# with a frame and a grid of seams, so the faces of the drawn shape read as walls of a chamber.
# Run from the top of the tree; writes resources/images/Texture.jpg. The noise has a fixed seed,
# so the picture is the same on every run.
set -euo pipefail
out=${1:-resources/images}
mkdir -p "$out"
convert -size 256x256 xc:'#a7aeb6' -seed 7 -attenuate 0.7 +noise Gaussian \
    -motion-blur 0x14+0 -modulate 100,30 \
    -fill none -stroke '#5f666e' -strokewidth 3 -draw "rectangle 2,2 253,253" \
    -strokewidth 1 -draw "line 0,85 255,85" -draw "line 0,170 255,170" \
    -draw "line 85,0 85,255" -draw "line 170,0 170,255" \
    -stroke '#d8dde2' -draw "line 0,87 255,87" -draw "line 0,172 255,172" \
    -draw "line 87,0 87,255" -draw "line 172,0 172,255" \
    -stroke none -fill '#4f555c' \
    -draw "circle 12,12 12,8" -draw "circle 243,12 243,8" \
    -draw "circle 12,243 12,239" -draw "circle 243,243 243,239" \
    -strip -quality 90 "$out/Texture.jpg"
