// The launcher's algorithm against a scripted loader, registry and message box.

#include "launcher/win_main.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/gbk.h"

namespace {

using launcher::Candidate;

// What the last entry call received.
struct EntryRecord {
  int calls = 0;
  std::int32_t values[3] = {};
  // Only the pointer is kept, so the text it refers to must outlive the call if a test is to read
  // it.
  MosuoModule module = nullptr;
  std::string commandLine;
  std::int32_t showCommand = 0;
};
EntryRecord lastEntry;
std::vector<std::string>* events = nullptr;

std::int32_t RecordingEntry(std::int32_t imageId, std::int32_t reserved0, std::int32_t reserved2,
                            MosuoModule module, const char* commandLine, std::int32_t show) {
  ++lastEntry.calls;
  lastEntry.values[0] = imageId;
  lastEntry.values[1] = reserved0;
  lastEntry.values[2] = reserved2;
  lastEntry.module = module;
  // Copied, since the argument may point into text that lives only as long as the call. The entry
  // must get "" and not null when nothing is left to hand on.
  lastEntry.commandLine = commandLine;
  lastEntry.showCommand = show;
  events->push_back("entry");
  return 42;
}

// Gives the entry for the one agreed request only, so a launcher that asked with another number
// would end at the missing interface message.
MosuoRuntimeEntry GoodSock(std::int32_t request) {
  return request == MOSUO_LOAD_REQUEST ? &RecordingEntry : nullptr;
}
MosuoRuntimeEntry RefusingSock(std::int32_t) {
  return nullptr;
}

// How a library behaves once it has loaded: Good hands out the entry, NoExport has no GetLibSock
// to find, and Refusing has one that returns null. A library that does not load at all is simply
// left out of the loader's map.
enum class Kind { Good, NoExport, Refusing };

class ScriptedLoader final : public launcher::Loader {
 public:
  // Looked up by the exact text of the path, so "tamric.tlr" and "/opt/vell/tamric.tlr" are
  // different libraries.
  std::map<std::string, Kind> libraries;
  std::vector<std::string> tried;
  std::vector<std::string>& log;
  explicit ScriptedLoader(std::vector<std::string>& l) : log(l) {}

  launcher::Loader::Library Load(const std::string& path) override {
    tried.push_back(path);
    log.push_back("load " + path);
    auto it = libraries.find(path);
    // The handle is the address of the Kind inside the map, which Find casts back. Map nodes do
    // not move, so it stays good until the entry is removed or the map is replaced, which tests do
    // only between runs.
    return it == libraries.end() ? nullptr : &it->second;
  }
  void* Find(launcher::Loader::Library library, const char* symbol) override {
    if (std::string(symbol) != "GetLibSock") return nullptr;
    switch (*static_cast<Kind*>(library)) {
      case Kind::Good:
        return reinterpret_cast<void*>(&GoodSock);
      case Kind::Refusing:
        return reinterpret_cast<void*>(&RefusingSock);
      case Kind::NoExport:
        return nullptr;
    }
    return nullptr;
  }
  void Unload(launcher::Loader::Library) override { log.push_back("unload"); }
};

class FixedRegistry final : public launcher::Registry {
 public:
  std::optional<std::string> value;
  // Counted so that a test can tell an unread registry from one that was read and had no value.
  int reads = 0;
  std::optional<std::string> InstallPath() override {
    ++reads;
    return value;
  }
};

class RecordedMessages final : public launcher::MessageBoxes {
 public:
  std::vector<std::string>& log;
  explicit RecordedMessages(std::vector<std::string>& l) : log(l) {}
  void ShowError(std::string_view text, std::string_view title) override {
    // The launcher passes its texts in GBK; they are converted so that the log can be compared
    // with the UTF-8 literals below.
    log.push_back("message " + gbk::ToUtf8(title) + " " + gbk::ToUtf8(text));
  }
};

const std::string kNamedLibraryFailed = "message 错误 不能加载指定维尔语言核心支持库！";
const std::string kNoLibraryFound =
    "message 错误 不能加载维尔语言系统核心支持库“tamric.tlr”或“tamric.tle”！请将维尔系统中附带的该"
    "文件拷贝到Windows系统的System目录下。";
const std::string kNoLoadInterface = "message 错误 不能找到系统核心支持库中的加载接口！";

class WinMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lastEntry = {};
    events = &log;
  }
  std::int32_t Run(const std::string& commandLine) {
    launcher::Services services{loader, registry, messages};
    return launcher::WinMain(services, "/app/mosuo", commandLine.c_str(), 10);
  }
  // Shared by the loader, the message box and the entry, so one list shows the order of events
  // across all of them. Declared before the members that hold references to it, so it is also
  // destroyed after them.
  std::vector<std::string> log;
  ScriptedLoader loader{log};
  FixedRegistry registry;
  RecordedMessages messages{log};
};

struct CandidateCase {
  const char* name;
  std::string commandLine;
  std::optional<std::string> registry;
  std::vector<std::string> tried;  // nothing loads
  std::string message;
  bool registryRead;
};

TEST_F(WinMainTest, TriesTheCandidatesInOrderAndShowsTheirMessage) {
  const std::string longDir(250, 'd');                       // + "/tamric.tlr" is 261 bytes
  const std::string tooLongValue(260, 'v');                  // does not fit the buffer at all
  const std::string longPath = "/" + std::string(258, 'p');  // 259 bytes: still fits
  // A path may have 259 bytes, as the buffer of 260 also holds the terminator. An explicit path of
  // 260 is not even tried and still gives the named library message, while a registry path that is
  // too long is skipped and the bare names follow. An empty registry value gets no separator, so
  // the bare names are tried twice.
  const CandidateCase cases[] = {
      {"no registry value", "", std::nullopt, {"tamric.tlr", "tamric.tle"}, kNoLibraryFound, true},
      {"registry directory",
       "",
       "/opt/vell",
       {"/opt/vell/tamric.tlr", "/opt/vell/tamric.tle", "tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
      {"registry directory with separator",
       "",
       "/opt/vell/",
       {"/opt/vell/tamric.tlr", "/opt/vell/tamric.tle", "tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
      {"empty registry value",
       "",
       "",
       {"tamric.tlr", "tamric.tle", "tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
      {"capital /LIB is no option",
       "/LIB\"/x/tamric.tle\"",
       std::nullopt,
       {"tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
      {"/lib with a blank is no option",
       "/lib /x/tamric.tle",
       std::nullopt,
       {"tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
      {"explicit library",
       "/lib\"/rt/tamric.tle\"   -a b",
       "/opt/vell",
       {"/rt/tamric.tle"},
       kNamedLibraryFailed,
       false},
      {"explicit library after leading spaces",
       "   /lib\"/rt/x.so\"",
       std::nullopt,
       {"/rt/x.so"},
       kNamedLibraryFailed,
       false},
      {"explicit empty path", "/lib\"\"", std::nullopt, {""}, kNamedLibraryFailed, false},
      {"explicit path that fits",
       "/lib\"" + longPath + "\"",
       std::nullopt,
       {longPath},
       kNamedLibraryFailed,
       false},
      {"explicit path too long",
       "/lib\"" + longPath + "x\"",
       std::nullopt,
       {},
       kNamedLibraryFailed,
       false},
      {"registry path too long once composed",
       "",
       longDir,
       {"tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
      {"registry value longer than the buffer",
       "",
       tooLongValue,
       {"tamric.tlr", "tamric.tle"},
       kNoLibraryFound,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    loader.tried.clear();
    registry.reads = 0;
    registry.value = c.registry;
    EXPECT_EQ(Run(c.commandLine), -1);
    EXPECT_EQ(loader.tried, c.tried);
    EXPECT_EQ(log.back(), c.message);
    EXPECT_EQ(registry.reads > 0, c.registryRead);
    // Not cleared between cases, so the count has to stay at zero through the whole loop.
    EXPECT_EQ(lastEntry.calls, 0);
  }
}

struct HandOnCase {
  const char* name;
  std::string commandLine;
  std::string library;  // the one that loads
  std::string handedOn;
};

TEST_F(WinMainTest, HandsTheRestOfTheCommandLineToTheEntry) {
  // The rest starts after the closing quote and the blanks behind it. Without a closing quote the
  // path takes everything, blanks included, and the entry gets "". When there is no option, only
  // leading blanks are dropped: "-a  b " keeps its inner and trailing ones.
  const HandOnCase cases[] = {
      {"closing quote, spaces, words", "/lib\"/rt/tamric.tle\"   -a b", "/rt/tamric.tle", "-a b"},
      {"closing quote and nothing after it", "/lib\"/rt/tamric.tle\"", "/rt/tamric.tle", ""},
      {"no closing quote: the rest is the path", "/lib\"/rt/tamric.tle   -a b",
       "/rt/tamric.tle   -a b", ""},
      {"leading spaces skipped", "  /lib\"/rt/tamric.tle\" x", "/rt/tamric.tle", "x"},
      {"capital /LIB handed on whole", "/LIB\"/rt/tamric.tle\" x", "tamric.tlr",
       "/LIB\"/rt/tamric.tle\" x"},
      {"/lib with a blank handed on whole", "  /lib /rt/tamric.tle", "tamric.tlr",
       "/lib /rt/tamric.tle"},
      {"no option", "-a  b ", "tamric.tlr", "-a  b "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    lastEntry = {};
    // Only this exact path loads, so a result of 42 also proves that the path was cut out
    // correctly; any other path would end in -1.
    loader.libraries = {{c.library, Kind::Good}};
    EXPECT_EQ(Run(c.commandLine), 42);
    EXPECT_EQ(lastEntry.calls, 1);
    EXPECT_EQ(lastEntry.commandLine, c.handedOn);
  }
}

TEST_F(WinMainTest, EntryGetsTheSixValuesAndItsResultIsTheExitCode) {
  loader.libraries = {{"tamric.tle", Kind::Good}};
  EXPECT_EQ(Run(""), 42);
  EXPECT_EQ(lastEntry.values[0], 200);
  EXPECT_EQ(lastEntry.values[1], 0);
  EXPECT_EQ(lastEntry.values[2], 2);
  EXPECT_STREQ(lastEntry.module, "/app/mosuo");
  EXPECT_EQ(lastEntry.showCommand, 10);
  // The library goes away only after the entry has returned.
  const std::vector<std::string> expected{"load tamric.tlr", "load tamric.tle", "entry", "unload"};
  EXPECT_EQ(log, expected);
}

TEST_F(WinMainTest, RegistryCandidatesComeFirstAndTheFirstThatLoadsWins) {
  registry.value = "/opt/vell";
  // The bare tamric.tlr would load as well. It must not appear among the tried paths, because the
  // search stops at the second registry candidate.
  loader.libraries = {{"/opt/vell/tamric.tle", Kind::Good}, {"tamric.tlr", Kind::Good}};
  EXPECT_EQ(Run(""), 42);
  EXPECT_EQ(loader.tried,
            (std::vector<std::string>{"/opt/vell/tamric.tlr", "/opt/vell/tamric.tle"}));
}

TEST_F(WinMainTest, LibraryWithoutUsableInterfaceIsUnloadedBeforeTheMessage) {
  for (Kind kind : {Kind::NoExport, Kind::Refusing}) {
    log.clear();
    // The second library is a good one, so a launcher that went on searching would return 42 here
    // and log another load.
    loader.libraries = {{"tamric.tlr", kind}, {"tamric.tle", Kind::Good}};
    EXPECT_EQ(Run(""), -1);
    // The next candidate is not tried: a library that loads ends the search.
    const std::vector<std::string> expected{"load tamric.tlr", "unload", kNoLoadInterface};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(lastEntry.calls, 0);
  }
}

TEST(DefaultCandidatesTest, CompositionAtTheBufferLimit) {
  // 248 + "/" + "tamric.tlr" = 259 bytes: the longest path that fits with its terminator.
  const std::string fits(248, 'a');
  auto candidates = launcher::DefaultCandidates(fits);
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], (Candidate{fits + "/tamric.tlr", true}));
  EXPECT_EQ(candidates[1], (Candidate{fits + "/tamric.tle", true}));
  // One byte more makes 249 + 1 + 10 = 260, which leaves no room for the terminator. The bare
  // names at 2 and 3 do not depend on the directory and still fit.
  candidates = launcher::DefaultCandidates(fits + "a");
  EXPECT_FALSE(candidates[0].fits);
  EXPECT_FALSE(candidates[1].fits);
  EXPECT_TRUE(candidates[2].fits);
}

TEST(ParseLibOptionTest, RestPointsIntoTheGivenText) {
  const char* text = "/lib\"a b\"  rest";
  const auto option = launcher::ParseLibOption(text);
  EXPECT_TRUE(option.present);
  EXPECT_EQ(option.library.path, "a b");
  // The option's opening takes 5 bytes, the path 3, the closing quote 1 and the blanks 2, which
  // makes 11. The pointers themselves are compared, so a copy of the text would fail.
  EXPECT_EQ(option.rest, text + 11);
}

}  // namespace
