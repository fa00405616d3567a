/*
 * Turns the text of a description into an image model in one pass over its lines. Lines without
 * indentation are program-wide statements or open a window; indented lines add members, a menu or
 * controls to the window opened last. The pass is ordered: a picture must be read before the
 * window or control that uses it, while the start-up window is looked up by name only at the end.
 * Object ids are handed out as the lines are read, and the first line that cannot be read ends the
 * work with its number.
 */
#include "data/image/description.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "data/image/description_controls.h"
#include "data/image/description_lines.h"
#include "image/builtin_constants.h"
#include "platform/gbk.h"

namespace image_description {

namespace {

using image::IdKind;
using image::ObjectId;

constexpr int kStep = 2;  // spaces per level of indentation

// Reads a type with at most one dimension: "integer[3]" is an integer array of 3. Unknown types, a
// zero count and anything but digits between the brackets give nullopt.
std::optional<image::Variable> ReadVariable(std::string_view typeText) {
  image::Variable v;
  const auto bracket = typeText.find('[');
  if (bracket != std::string_view::npos) {
    std::uint32_t count = 0;
    // For "integer[3]" the bracket is at 7 and the size is 10, so one character is taken from 8.
    // With nothing after the bracket the length wraps round and substr clips it to an empty text,
    // which from_chars refuses.
    const std::string_view digits = typeText.substr(bracket + 1, typeText.size() - bracket - 2);
    // The end must be reached as well: for "integer[2][3]" the digits are "2][3", where reading
    // stops after the 2.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (typeText.back() != ']' || ec != std::errc() || end != digits.data() + digits.size() ||
        count == 0) {
      return std::nullopt;
    }
    v.dimensions.push_back(count);
    typeText = typeText.substr(0, bracket);
  }
  static const std::map<std::string_view, std::uint32_t> kTypes = {
      {"text", image::data_type::kText},       {"integer", image::data_type::kInteger},
      {"logical", image::data_type::kLogical}, {"datetime", image::data_type::kDateTime},
      {"bytes", image::data_type::kBytes},
  };
  const auto it = kTypes.find(typeText);
  if (it == kTypes.end()) return std::nullopt;
  v.type = it->second;
  return v;
}

// The position in kFields is the index into ProjectInfo's texts, so reordering the names would
// store them in other fields.
std::optional<int> ProjectField(std::string_view name) {
  static constexpr std::string_view kFields[] = {
      "product",  "description", "author", "postalCode", "address",
      "contact1", "contact2",    "email",  "homePage",   "closing"};
  for (int i = 0; i < image::ProjectInfo::kTextCount; ++i) {
    if (kFields[i] == name) return i;
  }
  return std::nullopt;
}

bool Plain(const Token& t) {
  return t.key.empty() && !t.quoted;
}

// Holds the image being built and the state of the window being read. Good for one Build, which
// moves the image out; sources must outlive it.
class Builder {
 public:
  explicit Builder(const Sources& sources) : sources_(sources) {}

  image::Result<image::Image> Build(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      const bool ok = line.indent == 0 ? TopLevel(line) : InWindow(line);
      if (!ok) return image::ImageError{image::ErrorKind::BadModel, error_};
    }
    // Checked once after all lines, so that Next can return an id without a failure path. The
    // image is given up here, before any such id gets out.
    if (overflow_) {
      return image::ImageError{image::ErrorKind::BadModel,
                               "too many objects: serials run into the constants' ids"};
    }
    const auto* startup = FindWindowNamed(startupName_);
    if (!startup) {
      return image::ImageError{image::ErrorKind::BadModel,
                               "no start-up window (startup names a window of the description)"};
    }
    // startup points into img_, so its id is taken before the image is moved out.
    img_.program.startupWindow = startup->id;
    // One past the highest serial in use, constants included, so that an object added later cannot
    // take an existing one: a highest serial of 0x2A gives 0x0001002B.
    img_.program.nextSerial = 0x00010000u | (maxSerial_ + 1);
    return std::move(img_);
  }

 private:
  // Returns false so that a reader can fail in one statement; Build stops at the first false and
  // returns error_.
  bool Fail(const Line& line, const std::string& message) {
    error_ = "line " + std::to_string(line.number) + ": " + message;
    return false;
  }

  // Every id made here passes through Next, which keeps both the overflow check and maxSerial_
  // right. Constants have fixed ids and call Note alone.
  ObjectId Next(IdKind kind) {
    const ObjectId id = ids_.Next(kind);
    if (image::SerialOf(id) >= builtin::kFirstConstantSerial) overflow_ = true;
    Note(id);
    return id;
  }
  void Note(ObjectId id) { maxSerial_ = std::max<std::uint32_t>(maxSerial_, image::SerialOf(id)); }

  const image::Window* FindWindowNamed(const std::string& name) const {
    for (const auto& w : img_.resources.windows) {
      if (w.name == name) return &w;
    }
    return nullptr;
  }

  bool TopLevel(const Line& line) {
    const auto& t = line.tokens;
    // Any unindented line closes the window, and only OpenWindow opens one again: a member line
    // after a global statement is refused.
    window_ = false;
    const std::string& word = t[0].value;
    if (!Plain(t[0])) return Fail(line, "a statement starts with a word");
    if (word == "window") return OpenWindow(line);
    if (word == "project" && t.size() == 3 && Plain(t[1]) && t[2].quoted) {
      const auto field = ProjectField(t[1].value);
      if (!field) return Fail(line, "unknown project field " + t[1].value);
      // The description is UTF-8 while the model's texts are GBK, so texts are converted on the
      // way in.
      img_.project.texts[*field] = gbk::FromUtf8(t[2].value);
      return true;
    }
    if (word == "library" && t.size() == 2 && t[1].value == "tamric") {
      img_.program.libraries.push_back(image::CoreLibrary());
      return true;
    }
    if (word == "icon" && t.size() == 2) {
      auto bytes = sources_.readFile(t[1].value);
      if (!bytes) return Fail(line, "cannot read " + t[1].value);
      img_.program.icon = std::move(*bytes);
      return true;
    }
    if (word == "startup" && t.size() == 2 && Plain(t[1])) {
      // Only the name is kept, as the window may come further down. A later startup statement
      // replaces an earlier one.
      startupName_ = t[1].value;
      return true;
    }
    if (word == "global" && t.size() == 3) return Variable(line, IdKind::GlobalVariable);
    if (word == "constant" && t.size() == 4) return Constant(line);
    return Fail(line, "cannot read the statement " + word);
  }

  bool Variable(const Line& line, IdKind kind) {
    auto v = ReadVariable(line.tokens[2].value);
    if (!v) return Fail(line, "unknown type " + line.tokens[2].value);
    // Global names are unique in the program, member names in their window; a member may share its
    // name with a global.
    auto& names = kind == IdKind::GlobalVariable ? globalNames_ : memberNames_;
    if (!names.insert(line.tokens[1].value).second) {
      return Fail(line, "a second variable named " + line.tokens[1].value);
    }
    v->id = Next(kind);
    auto& list =
        kind == IdKind::GlobalVariable ? img_.program.globals : img_.program.classes.back().members;
    // The class at the back belongs to the open window, since OpenWindow adds the two together and
    // InWindow refuses lines without one.
    list.push_back(std::move(*v));
    return true;
  }

  bool Constant(const Line& line) {
    const auto& t = line.tokens;
    const auto named =
        std::find_if(std::begin(builtin::kConstantNames), std::end(builtin::kConstantNames),
                     [&](const auto& c) { return c.name == t[1].value; });
    if (named == std::end(builtin::kConstantNames)) {
      return Fail(line, "no constant id for " + t[1].value + " (image/builtin_constants.h)");
    }
    // Compared by id, before any file is read.
    if (image::FindConstant(img_, named->id)) return Fail(line, "a second " + t[1].value);
    std::optional<std::string> bytes;
    if (t[2].value == "file") {
      bytes = sources_.readFile(t[3].value);
    } else if (t[2].value == "builtin") {
      bytes = sources_.builtinText(t[3].value);
    } else {
      return Fail(line, "a constant comes from a file or is builtin");
    }
    if (!bytes) return Fail(line, "cannot read " + t[3].value);
    // The kind follows from the fixed id, not from where the bytes come: a text constant may be
    // read from a file too.
    const bool text = image::KindOf(named->id) == IdKind::TextConstant;
    if (text && bytes->find('\0') != std::string::npos) {
      return Fail(line, "a text constant holds no zero byte");
    }
    Note(named->id);
    img_.resources.constants.push_back({named->id, std::move(*bytes)});
    return true;
  }

  bool OpenWindow(const Line& line) {
    const auto& t = line.tokens;
    if (t.size() < 2 || !Plain(t[1])) return Fail(line, "a window needs a name");
    if (FindWindowNamed(t[1].value)) return Fail(line, "a second window " + t[1].value);
    image::Window w;
    w.id = Next(IdKind::Window);
    w.classId = Next(IdKind::Class);
    w.name = t[1].value;  // ASCII, the same in GBK
    image::Control self;
    const std::vector<Token> rest(t.begin() + 2, t.end());
    if (auto error = ReadControlParts(rest, Pictures(), self)) return Fail(line, *error);
    // The window's own properties are its first element, in front of its menu items and controls.
    w.elements.push_back({Next(IdKind::WindowSelf), image::ControlType::Window, std::move(self)});
    // The class and the window hold each other's ids, and both stay at the back of their lists
    // while the window's lines are read.
    img_.program.classes.push_back({w.classId, w.id, "", "", {}});
    img_.resources.windows.push_back(std::move(w));
    window_ = true;
    // Names, handlers and nesting start afresh: two windows may each have a control or a handler
    // of the same name.
    handlers_.clear();
    controlNames_.clear();
    memberNames_.clear();
    parents_.clear();
    menuIndent_ = -1;
    return true;
  }

  bool InWindow(const Line& line) {
    if (!window_) return Fail(line, "an indented line belongs to a window");
    if (line.indent % kStep != 0) return Fail(line, "indent by two spaces a level");
    // Lines deeper than the menu line belong to it. The first line back at its level or above ends
    // the menu and is read as a member, a menu or a control.
    if (menuIndent_ >= 0 && line.indent > menuIndent_) return MenuLine(line);
    menuIndent_ = -1;
    const auto& t = line.tokens;
    if (line.indent == kStep && t[0].value == "member" && t.size() == 3) {
      return Variable(line, IdKind::MemberVariable);
    }
    if (line.indent == kStep && t[0].value == "menu" && t.size() == 1) {
      if (menuSeen_.count(img_.resources.windows.back().id)) return Fail(line, "a second menu");
      menuSeen_.insert(img_.resources.windows.back().id);
      menuIndent_ = line.indent;
      // At -1 the first item can only have level 0.
      lastMenuLevel_ = -1;
      return true;
    }
    return Control(line);
  }

  bool MenuLine(const Line& line) {
    const auto& t = line.tokens;
    // Under a menu line at indent 2, indent 4 gives level 0 and indent 6 gives level 1.
    const int level = (line.indent - menuIndent_) / kStep - 1;
    // One level deeper than the item before is a child; going back up by several levels at once is
    // allowed.
    if (level > lastMenuLevel_ + 1) return Fail(line, "a menu item nested too deep");
    if (level == 0 && lastMenuLevel_ >= 0) return Fail(line, "a menu has one top entry");
    image::MenuItem item;
    item.level = static_cast<std::uint32_t>(level);
    if (t[0].value == "separator" && t.size() == 1) {
      item.caption = "-";
    } else if (t[0].value == "item" && t.size() >= 3 && Plain(t[1]) && t[2].quoted) {
      if (!ItemName(line, t[1].value)) return false;
      item.caption = gbk::FromUtf8(t[2].value);
      for (std::size_t i = 3; i < t.size(); ++i) {
        if (t[i].value == "checked") {
          item.flags |= image::kMenuChecked;
        } else if (t[i].value == "popup") {
          item.flags |= image::kMenuHiddenBarEntry;
        } else if (t[i].value == "->" && i + 1 < t.size() && Plain(t[i + 1])) {
          // Takes the handler's name along with the arrow, so the loop goes on after both.
          item.clickHandler = Handler(t[++i].value);
        } else {
          return Fail(line, "cannot read " + t[i].value);
        }
      }
    } else {
      return Fail(line, "a menu holds items and separators");
    }
    lastMenuLevel_ = level;
    // Items are stored flat in the order read; their levels alone carry the nesting.
    img_.resources.windows.back().elements.push_back(
        {Next(IdKind::MenuItem), image::ControlType::MenuItem, std::move(item)});
    return true;
  }

  bool Control(const Line& line) {
    ControlLine c;
    if (auto error = ReadControlLine(line, Pictures(), c)) return Fail(line, *error);
    if (!ItemName(line, c.name)) return false;
    while (!parents_.empty() && parents_.back().first >= line.indent) parents_.pop_back();
    // After the pops the last entry is the nearest control further out. With controls at 2 and 4
    // open, a line at 4 drops the second and becomes a child of the first; a line at 8 is refused,
    // as 6 is expected.
    const int expected = parents_.empty() ? kStep : parents_.back().first + kStep;
    if (line.indent != expected) return Fail(line, "a control nested too deep");
    // Parent 0 marks a control placed directly on the window.
    c.control.parent = parents_.empty() ? 0 : parents_.back().second;
    const ObjectId id = Next(IdKind::Control);
    parents_.push_back({line.indent, id});
    img_.resources.windows.back().elements.push_back({id, c.type, std::move(c.control)});
    return true;
  }

  // Controls and menu items share one set of names in a window. "-" stands for no name and may be
  // repeated.
  bool ItemName(const Line& line, const std::string& name) {
    if (name == "-" || controlNames_.insert(name).second) return true;
    return Fail(line, "a second element named " + name);
  }

  // The first mention of a handler creates its method in the window's class; later mentions get
  // the same id, so several items can share one handler.
  ObjectId Handler(const std::string& name) {
    auto [it, added] = handlers_.try_emplace(name, 0);
    if (!added) return it->second;
    image::Method m;
    m.id = it->second = Next(IdKind::Method);
    m.owner = img_.program.classes.back().id;
    m.name = gbk::FromUtf8(name);
    img_.program.methods.push_back(std::move(m));
    return it->second;
  }

  // The lookup sees only what has been read so far, and holds this, so it must not outlive the
  // Builder.
  PictureLookup Pictures() {
    return [this](std::string_view name) -> std::optional<std::string> {
      if (name == "icon") {
        if (img_.program.icon.empty()) return std::nullopt;
        return img_.program.icon;
      }
      for (const auto& named : builtin::kConstantNames) {
        const image::Constant* c = image::FindConstant(img_, named.id);
        // A name that belongs to a text constant, or to a constant not yet read, is no picture and
        // falls through to nullopt.
        if (named.name == name && c && image::KindOf(c->id) == IdKind::ImageConstant) {
          return c->bytes;
        }
      }
      return std::nullopt;
    };
  }

  const Sources& sources_;
  image::Image img_;
  image::IdAllocator ids_;
  std::uint32_t maxSerial_ = 0;
  bool overflow_ = false;
  std::string error_;
  std::string startupName_;
  std::set<std::string> globalNames_;
  std::set<ObjectId> menuSeen_;
  // The window being read.
  bool window_ = false;
  std::map<std::string, ObjectId> handlers_;
  std::set<std::string> controlNames_, memberNames_;
  std::vector<std::pair<int, ObjectId>> parents_;  // indent and id of the enclosing controls
  int menuIndent_ = -1;
  int lastMenuLevel_ = -1;
};

}  // namespace

image::Result<image::Image> ParseDescription(std::string_view text, const Sources& sources) {
  std::string error;
  const auto lines = SplitLines(text, error);
  // Errors in the line structure are reported before any statement is read.
  if (!error.empty()) return image::ImageError{image::ErrorKind::BadModel, error};
  return Builder(sources).Build(lines);
}

}  // namespace image_description
