#pragma once
// The program's built-in pictures, sounds and texts by name ("keyClickSound", "defaultTune",
// "punctuationTable", ...), as the runtime found them in the program image. Filled once before
// the application starts and read on the user-interface thread afterwards. Windows built without
// the runtime (tests) find the store empty and use their own copies.

#include <QString>
#include <string>
#include <string_view>

namespace builtin {

void SetResource(std::string_view name, std::string bytes);
// nullptr when the image carried no constant of that name.
const std::string* Resource(std::string_view name);
void ClearResources();

// A built-in picture ("skinMask", "displayTexture", "typedTexture", "logo"): the image's, or the
// copy compiled into the application where no image was read (tests); empty when neither has it.
std::string Picture(std::string_view name);
// The drawing of a built-in picture at twice its size (":/pictures/NAME@2x.png"), for screens with
// more than one device pixel per window pixel; empty where the program has none.
QString TwicePicture(std::string_view name);

}  // namespace builtin
