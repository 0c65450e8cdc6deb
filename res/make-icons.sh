#!/usr/bin/env bash
# Remakes the icon files checked in beside this script from the two XPM
# designs, so that building needs neither ImageMagick nor icoutils. Run it
# after editing an XPM and commit what it writes; tests/res/ checks that
# every file still shows its XPM's pixels.
#
#   res/make-icons.sh      (needs the Debian packages imagemagick and icoutils)
set -euo pipefail
cd "$(dirname "$0")"

# -strip leaves out the time stamps, so the same design makes the same file.
convert vivarium-16.xpm -strip vivarium-16.png
convert vivarium-32.xpm -strip vivarium-32.png
# The larger sizes for software centres: the 32 px glider with each pixel
# made a square of 2 x 2 or 4 x 4.
convert vivarium-32.xpm -scale 200% -strip vivarium-64.png
convert vivarium-32.xpm -scale 400% -strip vivarium-128.png
# icotool keeps each image's colours in a palette of the given depth and
# fails if they do not fit.
icotool --create --output=vivarium.ico \
  --bit-depth=8 vivarium-32.png --bit-depth=4 vivarium-16.png
