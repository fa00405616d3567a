#!/usr/bin/env bash
# Makes the built-in pictures of the program image with ImageMagick (convert, version 6), the
# AR PL KaitiM GB font (fonts-arphic-gkai00mp) and ../skins/skinart.py, which also draws the
# skin pictures, so the window mask and the black-gold skin share one outline. Run from
# anywhere; writes next to this script. The results are committed, so the build does not need
# ImageMagick. Everything is drawn from fixed seeds, so a rerun gives the same pictures.
set -euo pipefail
cd "$(dirname "$0")"
kai=/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# logo: 151 x 56, GIF89a. A vermilion seal with 墨 in it, the name in Kai, a line below, on a
# paper-white ground that ends in a deep blue band behind a thin gold rule. The settings window
# carries the logo's last column on to its right edge and writes its light captions from x = 140
# on: they stand on the blue band and its continuation. logo S FILE draws it S times as large
# (logo@2x.png: 302 x 112, full colour, for screens with two device pixels per window pixel).
logo() {
  local s=$1 out=$2 colours=()
  [ "$s" -eq 1 ] && colours=(-colors 128)
  # A 1-pixel rule or outline at window pixel v: its middle at 2x is the middle of the 2 pixels.
  m() { echo "$(($1 * s))$([ "$s" -eq 2 ] && echo .5)"; }
  convert -size $((151 * s))x$((56 * s)) gradient:'#fdfaf2'-'#e8eef8' \
    \( -size $((17 * s))x$((56 * s)) gradient:'#24345e'-'#1a2446' \) -gravity northwest \
    -geometry +$((134 * s))+0 -composite \
    -fill '#c8a24a' -draw "$([ "$s" -eq 1 ] && echo 'line 133,0 133,55' ||
      echo "rectangle $((133 * s)),0 $((134 * s - 1)),$((56 * s - 1))")" \
    \( -size $((38 * s))x$((38 * s)) xc:none -fill '#b3261e' \
       -draw "roundrectangle 0,0 $((38 * s - 1)),$((38 * s - 1)) $((5 * s)),$((5 * s))" \
       -fill none -stroke '#f6e7dc' -strokewidth "$s" \
       -draw "roundrectangle $(m 3),$(m 3) $(m 34),$(m 34) $((3 * s)),$((3 * s))" \
       -stroke none -font "$kai" -pointsize $((27 * s)) -fill '#fbf3ec' -gravity center \
       -annotate +0+0 '墨' \) \
    -gravity northwest -geometry +$((7 * s))+$((9 * s)) -composite \
    -font "$kai" -pointsize $((20 * s)) -fill '#14163a' -annotate +$((50 * s))+$((9 * s)) '墨梭小子' \
    -pointsize $((11 * s)) -fill '#46577e' -annotate +$((52 * s))+$((37 * s)) '打字练习 2.1' \
    "${colours[@]}" -strip "$out"
}
logo 1 GIF:logo.gif
logo 2 PNG24:logo@2x.png

# skinMask: 471 x 408, GIF87a: the black-gold outline (rounded corners, two bites out of the
# upper left edge, a bump above the top edge), black inside, white outside, grey on the edge.
# displayTexture 82 x 132 and typedTexture 82 x 122, GIF87a, 256 colours: dark stone that tiles
# without seams.
python3 ../skins/skinart.py "$work" skin-mask.pgm display-texture.ppm typed-texture.ppm
convert "$work/skin-mask.pgm" -colors 16 -strip GIF87:skin-mask.gif
for name in display-texture typed-texture; do
  convert "$work/$name.ppm" -colors 256 -strip GIF87:"$name.gif"
done
