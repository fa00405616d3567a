#!/usr/bin/env bash
# Makes the built-in pictures of the program image with ImageMagick (convert, version 6) and the
# AR PL UMing font. Run from anywhere; writes next to this script. The results are committed, so
# the build does not need ImageMagick. Random textures use fixed seeds, so a rerun gives the same
# pictures.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/arphic/uming.ttc

# logo: 151 x 56, GIF89a. A navy-to-sky banner with the product name.
convert -size 151x56 gradient:'#000080'-'#7fb2ff' \
  -font "$font" -pointsize 20 -fill '#fff6d0' -gravity center -annotate +0-6 '墨梭小子 2.1' \
  -pointsize 11 -fill white -annotate +0+16 '中英文打字练习' \
  -colors 64 -strip GIF:logo.gif

# skinMask: 471 x 408, GIF87a. Black window shape with soft grey edges in a white surround:
# rounded corners, two round bites out of the upper left edge, a small bump above the top edge.
convert -size 471x408 xc:white -fill black \
  -draw 'roundrectangle 3,10 467,404 22,22' \
  -draw 'roundrectangle 180,2 290,20 8,8' \
  -fill white -draw 'circle 3,70 15,70' -draw 'circle 3,130 15,130' \
  -blur 0x1 -colorspace gray -colors 16 -strip GIF87:skin-mask.gif

# displayTexture 82 x 132 and typedTexture 82 x 122, GIF87a, 256 colours: dark stone.
for spec in display-texture:132:11 typed-texture:122:23; do
  IFS=: read -r name height seed <<<"$spec"
  convert -seed "$seed" -size 82x"$height" plasma:'#303030'-'#101010' -blur 0x0.7 \
    -modulate 100,30 -colors 256 -strip GIF87:"$name".gif
done
