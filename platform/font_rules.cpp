#include "platform/font_rules.h"

#include <fontconfig/fontconfig.h>

namespace {

// The toolkit asks fontconfig whether to antialias unless the screen is scaled, so the rule
// leaves high-density screens to the outlines by itself. The face's strike copy (song_face.h)
// follows the same rule.
constexpr char kRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family" compare="contains"><string>AR PL UMing</string></test>
    <test name="pixelsize" compare="more_eq"><double>10.5</double></test>
    <test name="pixelsize" compare="less"><double>16.5</double></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
  </match>
  <match target="font">
    <test name="family" compare="eq"><string>Mosuo Song Strikes</string></test>
    <test name="pixelsize" compare="more_eq"><double>10.5</double></test>
    <test name="pixelsize" compare="less"><double>16.5</double></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

}  // namespace

bool LoadFontRules() {
  static const bool loaded = FcConfigParseAndLoadFromMemory(
      FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kRules), FcTrue);
  return loaded;
}
