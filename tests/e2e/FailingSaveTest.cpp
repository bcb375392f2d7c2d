// Saves that cannot succeed, in whole runs of the program driven by key
// scripts: a device other than the dialog's names, a full disk under the
// autosave, a read-only folder, a folder that disappears while the graph is
// open, names longer than 80 characters and a name that is a folder. Each run must report the
// failure, prompt again, and leave the file that was there byte for byte.
// Real mounts (a filled tmpfs, a read-only bind mount) are in
// tests/scripts/failing_saves.sh.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "labels/WorkingCopy.h"
#include "platform/KeyScript.h"
#include "platform/ProgramExit.h"
#include "shell/ProgramDriver.h"
#include "view/ScreenMap.h"

namespace tl {
namespace {

using test::FileSizeLimit;

namespace fs = std::filesystem;

// An action run once, just before the program reads a key, as soon as its
// condition holds (given the number of keys left in the script, the key
// about to be read included).
struct KeyHook {
  std::function<bool(size_t keysLeft)> when;
  std::function<void()> action;
};

// The headless front end with hooks run before key reads.
class HookedFrontend : public HeadlessFrontend {
 public:
  HookedFrontend(KeyScript script, std::vector<KeyHook> hooks)
      : HeadlessFrontend(std::move(script)), hooks_(std::move(hooks)) {}
  uint8_t readByte() override {
    for (KeyHook& h : hooks_)
      if (h.action && h.when(keysLeft())) {
        auto act = std::move(h.action);
        h.action = nullptr;
        act();
      }
    return HeadlessFrontend::readByte();
  }

 private:
  std::vector<KeyHook> hooks_;
};

// One whole run of the program on a graph file, in a folder of its own.
class FailingSave : public ::testing::Test {
 protected:
  void SetUp() override {
    char* old = getcwd(nullptr, 0);
    ASSERT_NE(old, nullptr);
    oldDir_ = old;
    free(old);
    work_ = test::tempDir();
    ASSERT_EQ(chdir(work_.c_str()), 0);
    graphDir_ = work_ + "/graphs";
    fs::create_directory(graphDir_);
    input_ = graphDir_ + "/plot.lip";
    original_ = test::readFile(test::fixturePath("orrery.lip"));
    ASSERT_FALSE(original_.empty());
    test::writeFile(input_, original_);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(oldDir_.c_str()), 0);
    std::error_code ec;
    fs::permissions(graphDir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(work_, ec);
  }

  // Runs the program on input_ with the keys; returns its exit code (3 when
  // the script ran out). The action runs before the key that leaves
  // `remaining` keys.
  int run(const std::string& keys, size_t remaining = 0, std::function<void()> action = nullptr) {
    std::vector<KeyHook> hooks;
    if (action) hooks.push_back({[remaining](size_t left) { return left == remaining; }, std::move(action)});
    return runHooked(keys, std::move(hooks));
  }
  int runHooked(const std::string& keys, std::vector<KeyHook> hooks) {
    std::string error;
    auto script = parseKeyScript(keys, error);
    EXPECT_TRUE(script) << error;
    if (!script) return -1;
    trace_.captureInMemory(true);
    fe_ = std::make_unique<HookedFrontend>(std::move(*script), std::move(hooks));
    io_ = std::make_unique<Io>(*fe_, trace_, fb_);
    gfx_ = std::make_unique<Graph>(fb_, Adapter::Vga);
    con_ = std::make_unique<Console>(*gfx_, *io_, trace_);
    session_ = std::make_unique<Session>(*gfx_, *con_, *io_, files_);
    session_->state.haveCommandLineName = true;
    session_->state.commandLineName = input_;
    int code = 0;
    try {
      code = runProgram(*session_);
    } catch (const ProgramExit& e) {
      code = e.code;
    }
    releaseLabels(*session_);
    return code;
  }

  bool traceHas(const std::string& wanted) const { return trace_.captured().find(wanted) != std::string::npos; }
  int countLine(const std::string& wanted) const {
    std::istringstream in(trace_.captured());
    int n = 0;
    for (std::string line; std::getline(in, line);)
      if (line == wanted) ++n;
    return n;
  }
  int prompts() const { return countLine("text \"output filename? \""); }
  static std::string couldntOpen(const std::string& name) { return "text \"couldn't open file " + name + "\""; }
  static std::string couldntFinish(const std::string& name) {
    return "text \"couldn't finish writing file " + name + "\"";
  }
  // Names of the entries of a folder, sorted.
  static std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string oldDir_, work_, graphDir_, input_, original_;
  Framebuffer fb_;
  Trace trace_;
  std::unique_ptr<HookedFrontend> fe_;
  std::unique_ptr<Io> io_;
  std::unique_ptr<Graph> gfx_;
  std::unique_ptr<Console> con_;
  SystemFileSystem files_;
  std::unique_ptr<Session> session_;
};

constexpr const char* kAddLabel = "F1 \"Mars\" Enter ";

// A device that is not one of the dialog's names is refused before anything
// is written.
TEST_F(FailingSave, OtherDeviceIsRefusedAndPromptsAgain) {
  EXPECT_EQ(run(std::string(kAddLabel) + "F10 Enter \"/dev/full\" Enter Esc F10 q n"), 0);
  EXPECT_EQ(countLine("text \"can't write to /dev/full: it's a device\""), 1);
  EXPECT_EQ(prompts(), 2);
  EXPECT_EQ(countLine("beep"), 2);  // the refusal, then quitting with changes
  EXPECT_EQ(test::readFile(input_), original_);
}

TEST_F(FailingSave, AutosaveOnAFullDiskKeepsTheInputFile) {
  int code;
  {
    // Smaller than any document the writer makes.
    FileSizeLimit limit(2000);
    code = run(std::string(kAddLabel) + "F10 x Esc");
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(countLine(couldntFinish(input_)), 1);
  EXPECT_EQ(prompts(), 1);
  EXPECT_EQ(test::readFile(input_), original_);
  // The partial document never stays behind next to the graph.
  EXPECT_EQ(entries(graphDir_), std::vector<std::string>{"plot.lip"});
}

TEST_F(FailingSave, FullDiskFailsEveryNameAndKeepsTheInputFile) {
  const std::string other = work_ + "/other.ps";
  int code;
  {
    FileSizeLimit limit(2000);
    // The limit holds for the whole run: the second name fails alike, Esc
    // returns to the editor.
    code = run(std::string(kAddLabel) + "F10 Enter Enter y \"" + other + "\" Enter Esc F10 q n");
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(countLine(couldntFinish(input_)), 1);
  EXPECT_EQ(countLine(couldntFinish(other)), 1);
  EXPECT_EQ(prompts(), 3);
  EXPECT_EQ(test::readFile(input_), original_);
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(FailingSave, ReadOnlyFolderRefusesSaveAndAutosave) {
  fs::permissions(graphDir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (access(graphDir_.c_str(), W_OK) == 0)
    GTEST_SKIP() << "this user writes into read-only folders (root); failing_saves.sh uses a read-only mount";
  // The autosave cannot open the input for writing and falls back to the
  // prompt; replacing the file there fails too.
  EXPECT_EQ(run(std::string(kAddLabel) + "F10 x Enter y Esc"), 0);
  EXPECT_EQ(countLine(couldntOpen(input_)), 1);
  EXPECT_EQ(prompts(), 2);
  EXPECT_EQ(test::readFile(input_), original_);
  EXPECT_EQ(entries(graphDir_), std::vector<std::string>{"plot.lip"});
}

TEST_F(FailingSave, FolderRemovedWhileEditingThenSavedElsewhere) {
  // The graph's folder goes away after the graph was read; the autosave
  // cannot write there, the default name cannot be opened, and a name in
  // another folder saves the work.
  const std::string keys = std::string(kAddLabel) + "F10 x Enter \"saved.ps\" Enter Enter F10 q";
  //                        keys left before the x: x Enter "saved.ps"(8) Enter Enter F10 q
  const size_t leftAtX = 1 + 1 + 8 + 1 + 1 + 1 + 1;
  EXPECT_EQ(run(keys, leftAtX, [this] { fs::remove_all(graphDir_); }), 0);
  EXPECT_FALSE(fs::exists(graphDir_));
  EXPECT_EQ(countLine(couldntOpen(input_)), 1);
  EXPECT_EQ(prompts(), 2);
  const std::string saved = test::readFile(work_ + "/saved.ps");
  EXPECT_EQ(saved.rfind("%!PS-Adobe-", 0), 0u);
  EXPECT_NE(saved.find("(Mars)"), std::string::npos);
}

TEST_F(FailingSave, LongNameIsKeptWholeAndAMissingFolderReported) {
  // 90 characters typed, all kept: a file in a folder that does not exist.
  const std::string typed = "nosuchdir/" + std::string(80, 'x');
  EXPECT_EQ(run(std::string(kAddLabel) + "F10 Enter \"" + typed + "\" Enter Esc F10 q n"), 0);
  EXPECT_EQ(countLine(couldntOpen(typed)), 1);
  EXPECT_EQ(prompts(), 2);
  EXPECT_EQ(test::readFile(input_), original_);
  EXPECT_EQ(entries(work_), std::vector<std::string>{"graphs"});
}

TEST_F(FailingSave, LongNameSavesUnderItsWholeName) {
  const std::string typed(100, 'n');
  EXPECT_EQ(run(std::string(kAddLabel) + "F10 Enter \"" + typed + "\" Enter Enter F10 q"), 0);
  EXPECT_EQ(entries(work_), (std::vector<std::string>{"graphs", typed}));
  EXPECT_NE(test::readFile(work_ + "/" + typed).find("(Mars)"), std::string::npos);
  EXPECT_EQ(test::readFile(input_), original_);
}

TEST_F(FailingSave, NameOfAFolderIsRefusedAndTheFolderKept) {
  EXPECT_EQ(run(std::string(kAddLabel) + "F10 Enter \"graphs\" Enter Esc F10 q n"), 0);
  EXPECT_EQ(countLine("text \"graphs exists - replace it (y/n)? \""), 0);
  EXPECT_EQ(countLine("text \"can't write to graphs: it's a folder\""), 1);
  EXPECT_EQ(prompts(), 2);
  EXPECT_TRUE(fs::is_directory(graphDir_));
  EXPECT_EQ(entries(graphDir_), std::vector<std::string>{"plot.lip"});
  EXPECT_EQ(test::readFile(input_), original_);
}

constexpr const char* kVgOn = "F6 F10 ";

// A save that fails part way (the disk fills up) and is retried under
// another name once there is room writes the whole document, the VG bar
// included: the very bytes of a save that never failed.
TEST_F(FailingSave, RetryAfterAFullDiskWritesTheWholeDocumentWithTheBar) {
  const std::string clean = work_ + "/clean.ps", retried = work_ + "/retried.ps";
  const std::string edit = std::string(kAddLabel) + kVgOn;
  ASSERT_EQ(run(edit + "F10 Enter \"" + clean + "\" Enter Enter F10 q"), 0);
  std::optional<FileSizeLimit> limit(std::in_place, 2000);
  const int code = runHooked(edit + "F10 Enter Enter y \"" + retried + "\" Enter Enter F10 q",
                             {{[this](size_t) { return traceHas(couldntFinish(input_)); }, [&limit] { limit.reset(); }}});
  limit.reset();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(countLine(couldntFinish(input_)), 1);
  EXPECT_EQ(test::readFile(input_), original_);
  const std::string doc = test::readFile(retried);
  EXPECT_NE(doc.find("%StartLabels\r\ndobar\r\n"), std::string::npos);
  EXPECT_TRUE(doc == test::readFile(clean)) << "the retried save differs from a clean one";
}

// Escaping back to the editor after a failed save keeps the VG format: the
// picture redrawn from a cleared screen (F6 F2: contract, at zoom 1 the
// whole page again) still has the bar, and the next save writes it.
TEST_F(FailingSave, EscapeAfterAFailedSaveKeepsTheViewgraphBar) {
  const std::string later = work_ + "/later.ps";
  const std::string afterRepaint = "F10 Enter \"" + later + "\" Enter Enter F10 q";
  //                                 keys left before that F10: F10 Enter "later" Enter Enter F10 q
  const size_t leftAfterRepaint = 2 + later.size() + 4;
  bool vgOn = false;
  int barWhite = -1, barLength = 0;
  auto lookAtTheBar = [&] {
    const Session& s = *session_;
    vgOn = s.doc.vgFormat;
    int16_t x1 = -1000, y = static_cast<int16_t>(s.doc.layout.originX - 1750), x2 = 9500, y2 = y;
    milsToScreen(s.map, x1, y);
    milsToScreen(s.map, x2, y2);
    barWhite = 0;
    for (int x = std::max<int>(x1, 0); x <= std::min<int>(x2, fb_.width - 1); ++x, ++barLength)
      if (fb_.at(x, y) == 15) ++barWhite;
  };
  std::optional<FileSizeLimit> limit(std::in_place, 2000);
  const int code = runHooked(std::string(kAddLabel) + kVgOn + "F10 Enter Enter y Esc F6 F2 " + afterRepaint,
                             {{[this](size_t) { return traceHas(couldntFinish(input_)); }, [&limit] { limit.reset(); }},
                              {[=](size_t left) { return left == leftAfterRepaint; }, lookAtTheBar}});
  limit.reset();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(countLine(couldntFinish(input_)), 1);
  EXPECT_EQ(test::readFile(input_), original_);
  EXPECT_TRUE(vgOn);
  ASSERT_GT(barLength, 300);
  EXPECT_GE(barWhite, barLength - 4) << "of " << barLength << " pixels of the bar's row";
  EXPECT_NE(test::readFile(later).find("%StartLabels\r\ndobar\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tl
