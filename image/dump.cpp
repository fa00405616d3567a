/*
 * Builds the text listing of an image. DumpImage reads the bytes twice, once for the section chain
 * and once for the full model, and returns an error instead of a partial listing if either fails.
 * A Dumper then appends line after line to one string, so the order of its calls is the order of
 * the listing. Control trees are printed even when parents are unknown or refer to each other.
 */
#include "image/dump.h"

#include <cstdio>
#include <map>
#include <set>

#include "image/image.h"
#include "platform/gbk.h"

namespace image {

namespace {

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string Quoted(std::string_view gbkText) {
  return "\"" + gbk::ToUtf8(gbkText) + "\"";
}

// The cap of 20 levels, or 40 spaces, keeps a very deep chain of controls from swelling the output
// with indentation.
std::string Indent(std::size_t depth) {
  return std::string(2 * std::min<std::size_t>(depth, 20), ' ');
}

// Holds only a reference to the image, which must outlive it. Take moves the text out, so it
// belongs after the last Line.
class Dumper {
 public:
  explicit Dumper(const Image& image) : image_(image) {}

  // The sections are passed in because they come from a separate ReadSections call, not from
  // image_.
  void Sections(const std::vector<Section>& sections) {
    for (const auto& s : sections) {
      Line("section " + std::to_string(s.index) + " " + s.name + "  offset " +
           std::to_string(s.offset) + "  flags " + std::to_string(s.flags) + "  length " +
           std::to_string(s.data.size()) + "  header check " + Hex(s.headerCheck) +
           "  data check " + Hex(s.dataCheck));
    }
  }

  void Program() {
    const auto& p = image_.program;
    Line("program: next serial " + Hex(p.nextSerial) + ", flags " + std::to_string(p.flags) +
         ", icon " + std::to_string(p.icon.size()) + " bytes, debug command line " +
         Quoted(p.debugCommandLine));
    for (const auto& lib : p.libraries) {
      Line("  library " + Quoted(lib.name) + " " + std::to_string(lib.major) + "." +
           std::to_string(lib.minor) + " " + Quoted(lib.identifier) + " " +
           Quoted(lib.description) + " (needs " + std::to_string(lib.commandCount) + " commands, " +
           std::to_string(lib.dataTypeCount) + " data types, " + std::to_string(lib.constantCount) +
           " constants)");
    }
    for (const auto& c : p.classes) {
      Line("  class " + Hex(c.id) + " of window " + Hex(c.window) + " " + Quoted(c.name) + ", " +
           std::to_string(c.members.size()) + " members");
    }
    for (const auto& m : p.methods) {
      Line("  method " + Hex(m.id) + " of class " + Hex(m.owner) + " " + Quoted(m.name) +
           " returns " + Hex(m.returnType) + ", " + std::to_string(m.parameters.size()) +
           " parameters, " + std::to_string(m.locals.size()) + " locals, body " +
           std::to_string(m.body.size()) + " bytes");
    }
    Line("  global variables: " + std::to_string(p.globals.size()));
    Line("start-up window: " + Hex(p.startupWindow));
  }

  // Groups the controls by parent, then prints the menu and the control tree. The type is written
  // image::Window because the method of the same name hides it inside the class.
  void Window(const image::Window& w) {
    Line("window " + Hex(w.id) + " class " + Hex(w.classId) + " " + Quoted(w.name) + " (" +
         std::to_string(w.elements.size()) + " elements)");
    std::map<ObjectId, std::vector<const Element*>> children;
    std::set<ObjectId> ids;
    // Collected in a pass of its own because a control may stand before its parent in the list.
    for (const auto& e : w.elements) ids.insert(e.id);
    bool hasMenu = false;
    for (const auto& e : w.elements) {
      if (std::holds_alternative<MenuItem>(e.body)) {
        hasMenu = true;
        // Menu items must not reach the std::get below, which would throw for them.
        continue;
      }
      const ObjectId parent = std::get<Control>(e.body).parent;
      // Key 0 is the top level. A control whose parent is not in this window, or is the control
      // itself, is filed there so the first walk still finds it. The pointers refer to w.elements,
      // which does not change meanwhile.
      children[ids.count(parent) && parent != e.id ? parent : 0].push_back(&e);
    }
    if (hasMenu) Menu(w);
    // Shared by every Tree call for this window, so no id is printed twice.
    std::set<ObjectId> shown;
    Line("  controls");
    Tree(children, 0, 2, shown);
    for (const auto& e : w.elements) {  // elements whose parents form a loop
      if (std::holds_alternative<Control>(e.body) && !shown.count(e.id)) {
        Line("    (parent loop)");
        // If A and B name each other as parent, neither is filed under 0. Starting at A's parent B
        // prints A, then B as its child, and stops when A comes up again. B is then in shown, so
        // the pair is listed once.
        Tree(children, std::get<Control>(e.body).parent, 3, shown);
      }
    }
  }

  void Constants() {
    Line("constants (" + std::to_string(image_.resources.constants.size()) + ")");
    for (const auto& c : image_.resources.constants) {
      std::string line = "  " + Hex(c.id) + " " + std::string(KindName(KindOf(c.id))) + " " +
                         std::to_string(c.bytes.size()) + " bytes";
      // Only text constants get a preview, cut to 60 bytes; the size printed before it is that of
      // the whole constant.
      if (KindOf(c.id) == IdKind::TextConstant) line += " " + Quoted(c.bytes.substr(0, 60));
      Line(line);
    }
  }

  void Line(const std::string& text) { out_ += text + "\n"; }
  std::string Take() { return std::move(out_); }

 private:
  // The menu's shape comes from list order and level alone, without parent links. Level 0 is
  // indented by 4 spaces and level 2 by 8.
  void Menu(const image::Window& w) {
    Line("  menu");
    for (const auto& e : w.elements) {
      const auto* item = std::get_if<MenuItem>(&e.body);
      if (!item) continue;
      std::string line = Indent(2 + item->level) + Hex(e.id) + " " + Quoted(item->caption);
      // A handler of 0 means there is none.
      if (item->clickHandler) line += " -> " + Hex(item->clickHandler);
      if (item->flags & kMenuChecked) line += " [checked]";
      if (item->flags & kMenuHiddenBarEntry) line += " [pop-up only]";
      Line(line);
    }
  }

  // Depth first with an explicit stack: a long parent chain must not exhaust the call stack.
  void Tree(const std::map<ObjectId, std::vector<const Element*>>& children, ObjectId root,
            std::size_t depth, std::set<ObjectId>& shown) {
    std::vector<std::pair<const Element*, std::size_t>> stack;
    auto push = [&](ObjectId parent, std::size_t d) {
      auto it = children.find(parent);
      if (it == children.end()) return;
      // Pushed in reverse because the stack hands back the last entry first; siblings thus appear
      // in the order of the element list.
      for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) stack.push_back({*e, d});
    };
    push(root, depth);
    while (!stack.empty()) {
      auto [e, d] = stack.back();
      stack.pop_back();
      // Skipping an id already seen also skips its children, which is what ends the walk in a
      // parent loop.
      if (!shown.insert(e->id).second) continue;
      ControlLine(*e, d);
      push(e->id, d + 1);
    }
  }

  void ControlLine(const Element& e, std::size_t depth) {
    const auto& c = std::get<Control>(e.body);
    std::string line = Indent(depth) + Hex(e.id) + " " + std::string(ControlTypeName(e.type)) +
                       " at " + std::to_string(c.left) + "," + std::to_string(c.top) + " size " +
                       std::to_string(c.width) + "x" + std::to_string(c.height);
    // Not every control has a caption, so it is looked up and left out of the line when absent.
    if (const Property* caption = FindProperty(c, property::kCaption)) {
      line += " " + Quoted(caption->value);
    }
    if (c.flags & kControlHidden) line += " [hidden]";
    if (c.flags & kControlDisabled) line += " [disabled]";
    for (const auto& ev : c.events) {
      line += " on " + std::to_string(ev.event) + " -> " + Hex(ev.method);
    }
    if (!c.properties.empty()) line += " (" + std::to_string(c.properties.size()) + " properties)";
    Line(line);
  }

  const Image& image_;
  std::string out_;
};

}  // namespace

Result<std::string> DumpImage(std::string_view imageBytes) {
  auto sections = ReadSections(imageBytes);
  if (!sections.Ok()) return sections.Error();
  auto image = ReadImage(imageBytes);
  if (!image.Ok()) return image.Error();
  // Refers into image, which therefore has to stay alive until the dumper is done.
  const Image& img = image.Value();
  Dumper d(img);
  d.Line("image: " + std::to_string(imageBytes.size()) + " bytes");
  d.Sections(sections.Value());
  d.Line("system information: version " + std::to_string(img.system.major) + "." +
         std::to_string(img.system.minor));
  d.Line("product: " + Quoted(img.project.texts[ProjectInfo::kProduct]));
  d.Program();
  for (const auto& w : img.resources.windows) d.Window(w);
  d.Constants();
  return d.Take();
}

}  // namespace image
