// What the writer refuses: anything its own reader would not give back as the same model.
#include <limits>

#include "image/blocks.h"
#include "image/section_codecs.h"

namespace image {

namespace {

// Each check returns false on a fault and leaves the description in error, so callers need only
// stop and pass false on.
class Checker {
 public:
  bool Id(ObjectId id, IdKind kind, std::string_view what) {
    if (IsWellFormed(id) && KindOf(id) == kind) return true;
    return Fail(std::string(what) + " id " + IdText(id) + " is not of kind " +
                std::string(KindName(kind)));
  }
  bool Variables(const std::vector<Variable>& vars, IdKind kind, std::string_view what) {
    for (const auto& v : vars) {
      if (!Id(v.id, kind, what)) return false;
      if (v.dimensions.size() > std::numeric_limits<std::uint8_t>::max()) {
        return Fail(std::string(what) + " " + IdText(v.id) + " has more than 255 dimensions");
      }
    }
    return true;
  }
  // The first fault wins; later ones are dropped. The result is always false, so a check can
  // report and leave in one return statement.
  bool Fail(std::string message) {
    if (error.kind == ErrorKind::None) error = {ErrorKind::BadModel, std::move(message)};
    return false;
  }
  ImageError error;
};

bool CheckProgram(Checker& c, const Program& p) {
  if (p.libraries.size() > std::numeric_limits<std::uint16_t>::max()) {
    return c.Fail("more than 65535 libraries");
  }
  for (const auto& lib : p.libraries) {
    if (lib.name.find('\r') != std::string::npos ||
        lib.identifier.find('\r') != std::string::npos) {
      return c.Fail("library name or identifier holds a CR");
    }
  }
  // A start-up window of 0 means there is none, so it skips the id check.
  if (p.startupWindow != 0 && !c.Id(p.startupWindow, IdKind::Window, "start-up window")) {
    return false;
  }
  for (const auto& cls : p.classes) {
    if (!c.Id(cls.id, IdKind::Class, "class") ||
        !c.Variables(cls.members, IdKind::MemberVariable, "class member")) {
      return false;
    }
  }
  // Parameters have ids of the local-variable kind, as locals do; only the wording of the message
  // differs.
  for (const auto& m : p.methods) {
    if (!c.Id(m.id, IdKind::Method, "method") ||
        !c.Variables(m.locals, IdKind::LocalVariable, "local variable") ||
        !c.Variables(m.parameters, IdKind::LocalVariable, "parameter")) {
      return false;
    }
  }
  return c.Variables(p.globals, IdKind::GlobalVariable, "global variable");
}

bool CheckElement(Checker& c, const Element& e) {
  const auto type = static_cast<std::uint16_t>(e.type);
  const std::string name = "element " + IdText(e.id);
  // An enum can hold a number that names no known type, so the value is tested before anything is
  // chosen by it.
  if (!IsKnownControlType(type)) return c.Fail(name + " has unknown type " + std::to_string(type));
  const bool menu = e.type == ControlType::MenuItem;
  // Must match ElementKindFor in the resources reader, or elements accepted here would fail on
  // reading.
  const IdKind kind = menu                            ? IdKind::MenuItem
                      : e.type == ControlType::Window ? IdKind::WindowSelf
                                                      : IdKind::Control;
  if (!c.Id(e.id, kind, "element")) return false;
  // Catches both mismatches, a menu item with a control body and a control with a menu-item body.
  // ElementBody lays out bytes by the body but writes the type separately, so the reader would
  // take such a record for the wrong layout.
  if (menu != std::holds_alternative<MenuItem>(e.body)) {
    return c.Fail(name + ": a menu-item body belongs to menu items only");
  }
  // The reader ends a caption at its first zero, so whatever followed an inner zero would be read
  // as the click handler.
  if (menu && std::get<MenuItem>(e.body).caption.find('\0') != std::string::npos) {
    return c.Fail(name + " caption holds a zero byte");
  }
  return true;
}

bool CheckResources(Checker& c, const Resources& r) {
  for (const auto& w : r.windows) {
    if (!c.Id(w.id, IdKind::Window, "window") || !c.Id(w.classId, IdKind::Class, "window class")) {
      return false;
    }
    for (const auto& e : w.elements) {
      if (!CheckElement(c, e)) return false;
    }
  }
  // Zero bytes inside a text constant need no check: the text is stored with its length, and the
  // reader removes just the one zero the writer added.
  for (const auto& k : r.constants) {
    const IdKind kind = KindOf(k.id);
    if (!IsWellFormed(k.id) || (kind != IdKind::TextConstant && kind != IdKind::ImageConstant &&
                                kind != IdKind::SoundConstant)) {
      return c.Fail("constant id " + IdText(k.id) + " is of no constant kind");
    }
  }
  return true;
}

}  // namespace

// The result of CheckResources is dropped because the fault is already in c.error. Resources are
// looked at only when the program passed, so a program fault hides those in resources.
ImageError CheckModel(const Image& image) {
  Checker c;
  if (CheckProgram(c, image.program)) CheckResources(c, image.resources);
  return c.error;
}

}  // namespace image
