#!/usr/bin/env bash
# Draws the ribbon icons of the main window (64 x 64 PNG, shown at 52 x 52): a rounded tile in the
# colour of the ribbon tab with a simple white figure. Run from the top of the tree; writes into
# resources/images/.
set -euo pipefail
out=${1:-resources/images}
mkdir -p "$out"
W="stroke white fill none stroke-width 4"
F="stroke none fill white"

tile() { # name colour draw...
    local name=$1 colour=$2; shift 2
    convert -size 64x64 xc:none -fill "$colour" -draw "roundrectangle 2,2 61,61 12,12" \
        "$@" -strip "PNG32:$out/$name"
}

# System settings: a gear.
tile SystemSet.png '#5b6b7c' \
    -fill white -draw "circle 32,32 32,12" \
    -stroke white -strokewidth 7 -draw "line 32,8 32,56" -draw "line 8,32 56,32" \
    -draw "line 15,15 49,49" -draw "line 15,49 49,15" -stroke none \
    -fill '#5b6b7c' -draw "circle 32,32 32,24"
# Device management (blue).
tile ChannelConfig.png '#2f6fb0' \
    -fill white -draw "rectangle 12,14 20,20" -draw "rectangle 12,29 20,35" -draw "rectangle 12,44 20,50" \
    -draw "rectangle 25,15 52,19" -draw "rectangle 25,30 52,34" -draw "rectangle 25,45 52,49"
tile AcquisitionDevices.png '#2f6fb0' \
    -fill none -stroke white -strokewidth 4 -draw "roundrectangle 10,16 54,48 4,4" -stroke none \
    -fill white -draw "circle 19,32 19,28" -draw "circle 32,32 32,28" -draw "circle 45,32 45,28" \
    -draw "rectangle 16,48 20,56" -draw "rectangle 30,48 34,56" -draw "rectangle 44,48 48,56"
tile TemperatureField.png '#2f6fb0' \
    -stroke white -strokewidth 4 -draw "line 10,14 10,52" -draw "line 10,52 54,52" \
    -draw "line 54,52 54,14" -strokewidth 3 -fill none \
    -draw "path 'M 14,30 Q 20,24 26,30 T 38,30 T 50,30'" -draw "path 'M 14,42 Q 20,36 26,42 T 38,42 T 50,42'" \
    -stroke none
tile TempCriteria.png '#2f6fb0' \
    -fill none -stroke white -strokewidth 4 -draw "roundrectangle 26,8 38,44 6,6" -stroke none \
    -fill white -draw "circle 32,48 32,38" -draw "rectangle 30,20 34,44" \
    -draw "rectangle 42,14 50,16" -draw "rectangle 42,22 48,24" -draw "rectangle 42,30 50,32"
tile VerifyDevice.png '#2f6fb0' \
    -fill none -stroke white -strokewidth 4 -draw "rectangle 12,10 52,54" -draw "line 12,22 52,22" \
    -stroke none -fill white -draw "circle 46,16 46,14" -draw "rectangle 20,30 44,46"
# Data verification (green).
tile Layout.png '#2e8b57' \
    -fill none -stroke white -strokewidth 3 -draw "rectangle 10,10 54,54" \
    -draw "line 10,32 54,32" -draw "line 32,10 32,54" -stroke none \
    -fill white -draw "circle 21,21 21,17" -draw "circle 43,21 43,17" -draw "circle 21,43 21,39" \
    -draw "circle 43,43 43,39" -draw "circle 32,32 32,28"
tile Parameters.png '#2e8b57' \
    -stroke white -strokewidth 3 -draw "line 10,10 10,54" -draw "line 10,54 54,54" \
    -strokewidth 4 -draw "line 14,46 22,36" -draw "line 22,36 30,40" -draw "line 30,40 38,22" \
    -draw "line 38,22 46,26" -draw "line 46,26 52,14" -stroke none
# Calibration (orange).
tile PriorCalibration.png '#c8702a' \
    -fill none -stroke white -strokewidth 4 -draw "arc 10,14 54,58 180,360" \
    -draw "line 32,36 20,22" -stroke none -fill white -draw "circle 32,36 32,32" \
    -draw "polygon 40,44 54,44 47,54"
tile PosterioriCalibration.png '#c8702a' \
    -fill none -stroke white -strokewidth 4 -draw "arc 10,14 54,58 180,360" \
    -draw "line 32,36 44,22" -stroke none -fill white -draw "circle 32,36 32,32" \
    -draw "polygon 40,54 54,54 47,44"
# Reports (purple).
report() { # name extra...
    local name=$1; shift
    tile "$name" '#7a4fa0' -fill white -draw "polygon 14,8 40,8 50,18 50,56 14,56" \
        -fill '#7a4fa0' -draw "rectangle 20,26 44,28" -draw "rectangle 20,34 44,36" "$@"
}
report ValidationReport.png -stroke '#7a4fa0' -strokewidth 3 -draw "line 20,50 27,43" \
    -draw "line 27,43 33,47" -draw "line 33,47 44,40" -stroke none
report PriorCalibrationReport.png -draw "polygon 22,52 36,52 29,42"
report PosterioriCalibrationReport.png -draw "polygon 22,42 36,42 29,52"
# Users (teal).
person() { # name extra...
    local name=$1; shift
    tile "$name" '#1f8a8a' -fill white -draw "circle 26,22 26,12" -draw "ellipse 26,50 16,12 180,360" "$@"
}
person UserAdd.png -draw "rectangle 44,28 48,48" -draw "rectangle 36,36 56,40"
person UserQuery.png -fill none -stroke white -strokewidth 4 -draw "circle 45,40 45,32" \
    -draw "line 50,46 57,54" -stroke none
person UserModify.png -stroke white -strokewidth 5 -draw "line 40,52 54,34" -stroke none \
    -draw "polygon 37,56 39,50 43,53"
person UserDelete.png -stroke white -strokewidth 5 -draw "line 40,32 54,46" -draw "line 40,46 54,32" -stroke none
# Audit (brown).
tile AuditLog.png '#8a6a3a' \
    -fill white -draw "rectangle 14,8 50,56" -fill '#8a6a3a' \
    -draw "rectangle 20,16 44,19" -draw "rectangle 20,25 44,28" -draw "rectangle 20,34 44,37" \
    -draw "rectangle 20,43 36,46"
tile DownloadLog.png '#8a6a3a' \
    -fill white -draw "rectangle 26,8 38,32" -draw "polygon 16,30 48,30 32,46" \
    -draw "rectangle 12,50 52,55"
# Help (grey-blue).
tile Help.png '#4a6a8a' \
    -fill none -stroke white -strokewidth 6 -draw "arc 20,10 44,34 180,40" \
    -draw "line 41,30 32,38" -draw "line 32,38 32,42" -stroke none -fill white -draw "circle 32,51 32,47"
# Legend check marks of the run chart (16 x 16): a box, ticked or empty.
convert -size 16x16 xc:none -fill white -stroke '#404040' -strokewidth 1 \
    -draw "rectangle 1,1 14,14" -stroke '#2e8b57' -strokewidth 2 -fill none \
    -draw "polyline 4,8 7,11 12,4" -strip "PNG32:$out/Checkbox_checked.png"
convert -size 16x16 xc:none -fill white -stroke '#404040' -strokewidth 1 \
    -draw "rectangle 1,1 14,14" -strip "PNG32:$out/Checkbox_unchecked.png"
# Report logo (450 x 171, top left of the reports): a thermometer beside the name.
convert -size 450x171 xc:white -fill '#2f6fb0' -draw "roundrectangle 6,6 443,164 24,24" \
    -fill none -stroke white -strokewidth 8 -draw "roundrectangle 40,26 70,116 15,15" -stroke none \
    -fill white -draw "circle 55,126 55,100" -draw "rectangle 50,60 60,120" \
    -font DejaVu-Sans-Bold -pointsize 64 -fill white -annotate +100+110 'MERVO' \
    -pointsize 26 -annotate +104+146 'Temp' -strip "PNG32:$out/Logo.png"
