// The save step through key scripts: the prompt with its default, the replace
// question, device names, Escape, failing writes that keep the old file, the
// empty reply, the autosave over the input file, and what the user is told
// about a write (outputs in memory that fail where a test wants).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <vector>

#include "PsoutSupport.h"
#include "psout/DocumentWriter.h"
#include "psout/SaveGraph.h"
#include "session/ConsolePrims.h"

namespace tl::test {
namespace {

constexpr const char* kOldGraph = "MAP 300 907 DAP 600 907 EXIT\r\n";

struct Save {
  explicit Save(const std::string& keys) : rig(keys) {
    rig.startDisplay();
    prepareForOutput(rig.s());
    dir = tempDir();
    input = dir + "/graph.dat";
    writeFile(input, kOldGraph);
    rig.s().state.inputName = input;
    rig.s().state.graphSaved = false;
    test::fillGraph(rig.s().doc.graph, kOldGraph, GraphKind::OriginalLips, {});
  }
  Rig rig;
  std::string dir, input;
  Session& s() { return rig.s(); }
  std::string trace() { return rig.traceText(); }
  int count(const std::string& needle) {
    std::string t = trace();
    int n = 0;
    for (size_t p = t.find(needle); p != std::string::npos; p = t.find(needle, p + 1)) ++n;
    return n;
  }
};

bool isDocument(const std::string& bytes) { return bytes.rfind("%!PS-Adobe-2.0\r\n", 0) == 0 && bytes.back() == '\n'; }

TEST(SaveGraph, EnterProposesInputNameAndYReplacesIt) {
  Save t("Enter y");
  EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Saved);
  EXPECT_TRUE(isDocument(readFile(t.input)));
  EXPECT_NE(readFile(t.input).find("0 3370 m\r\n1000 3370 l\r\n"), std::string::npos);
  EXPECT_TRUE(t.s().state.graphSaved);
  EXPECT_TRUE(t.s().state.endGraph);
  EXPECT_EQ(t.s().doc.graph.lastPos(), 0);
  EXPECT_EQ(t.count("text \"output filename? \""), 1);
  EXPECT_EQ(t.count("exists - replace it (y/n)? \""), 1);
  size_t question = t.trace().find("text \"" + t.input + " exists - replace it (y/n)? \"");
  ASSERT_NE(question, std::string::npos);
  EXPECT_NE(t.trace().find("text \"y\"", question), std::string::npos);  // the answer is echoed
}

TEST(SaveGraph, AnotherKeyAsksAgainAndEscapeReturns) {
  Save t("Enter n Enter F1 Esc");
  EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Escaped);
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_FALSE(t.s().state.endGraph);
  EXPECT_NE(t.s().doc.graph.lastPos(), 0);
  EXPECT_EQ(t.count("text \"output filename? \""), 3);
  EXPECT_EQ(t.count("writing output file"), 0);
}

TEST(SaveGraph, NewNameIsWrittenWithoutQuestion) {
  Save t("");
  std::string name = t.dir + "/new.ps";
  Save u("\"" + name + "\" Enter");
  EXPECT_EQ(saveGraph(u.s()), SaveOutcome::Saved);
  EXPECT_TRUE(isDocument(readFile(name)));
  EXPECT_EQ(readFile(u.input), kOldGraph);
  EXPECT_EQ(u.count("exists"), 0);
  EXPECT_TRUE(u.s().state.endGraph);
  EXPECT_EQ(u.count("text \"writing output file " + name + "\""), 1);
  EXPECT_EQ(u.count("couldn't finish"), 0);
}

TEST(SaveGraph, DeviceNamesAreWrittenWithoutQuestion) {
  for (const char* device : {"prn", "Lpt2", "COM1"}) {
    Save t(std::string("\"") + device + "\" Enter");
    std::string devices = tempDir();
    t.rig.fs.setDeviceRoot(devices);
    saveGraph(t.s());
    std::string file = devices + (std::string(device) == "prn" ? "/lp0" : std::string(device) == "Lpt2" ? "/lp1" : "/ttyS0");
    EXPECT_TRUE(isDocument(readFile(file))) << device;
    EXPECT_EQ(t.count("exists"), 0) << device;
    EXPECT_TRUE(t.s().state.endGraph) << device;
  }
}

TEST(SaveGraph, NameThatCannotBeCreatedIsReported) {
  Save t("");
  std::string bad = t.dir + "/no/such/dir.ps";
  Save u("\"" + bad + "\" Enter Esc");
  saveGraph(u.s());
  EXPECT_EQ(u.count("text \"couldn't open file " + bad + "\""), 1);
  EXPECT_FALSE(u.s().state.graphSaved);
}

TEST(SaveGraph, FailingWriteAsksAgainAndKeepsTheOldFile) {
  Save t("Enter y Esc");
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Escaped);
  }
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_EQ(t.count("text \"couldn't finish writing file " + t.input + "\""), 1);
  EXPECT_EQ(t.count("text \"output filename? \""), 2);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_FALSE(t.s().state.endGraph);
}

TEST(SaveGraph, OtherDeviceIsRefusedAndAsksAgain) {
  Save t("\"/dev/full\" Enter Esc");
  saveGraph(t.s());
  EXPECT_EQ(t.count("text \"can't write to /dev/full: it's a device\""), 1);
  EXPECT_EQ(t.count("text \"output filename? \""), 2);
  EXPECT_EQ(t.count("writing output file"), 0);
  EXPECT_FALSE(t.s().state.graphSaved);
}

TEST(SaveGraph, EmptyReplyWritesNothingAndAsksAgain) {
  Save t("Space Esc");
  EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Escaped);
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_EQ(t.count("text \"output filename? \""), 2);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_EQ(t.count("quit this graph"), 0);
}

TEST(Autosave, WritesOverTheInputFileWithoutAsking) {
  Save t("");
  EXPECT_EQ(autosave(t.s()), SaveOutcome::Saved);
  EXPECT_TRUE(isDocument(readFile(t.input)));
  EXPECT_TRUE(t.s().state.graphSaved);
  EXPECT_EQ(t.count("text \"writing output file " + t.input + "\""), 1);
  EXPECT_EQ(t.count("output filename"), 0);
}

TEST(Autosave, NothingToSaveWritesNothing) {
  Save t("");
  t.s().state.graphSaved = true;
  EXPECT_EQ(autosave(t.s()), SaveOutcome::NothingToSave);
  EXPECT_EQ(readFile(t.input), kOldGraph);
}

TEST(Autosave, FailureFallsBackToThePromptAndEscapeKeepsTheGraph) {
  Save t("Esc");
  {
    FileSizeLimit limit(1000);
    EXPECT_EQ(autosave(t.s()), SaveOutcome::Escaped);
  }
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_EQ(t.count("couldn't finish writing file"), 1);
  EXPECT_EQ(t.count("text \"output filename? \""), 1);
  EXPECT_FALSE(t.s().state.graphSaved);
}

TEST(Autosave, NoInputNamePrompts) {
  Save t("");
  std::string name = t.dir + "/named.ps";
  Save u("\"" + name + "\" Enter");
  u.s().state.inputName.clear();
  EXPECT_EQ(autosave(u.s()), SaveOutcome::Saved);
  EXPECT_TRUE(isDocument(readFile(name)));
}

// An output in memory that keeps what it held when closed in `sink`; it
// fails after `limit` bytes, or only at close.
class RecordedOutput : public MemoryOutput {
 public:
  RecordedOutput(std::string& sink, size_t limit, bool failAtClose) : sink_(sink), failAtClose_(failAtClose) {
    failAfter(limit);
  }
  bool close() override {
    sink_ = bytes();
    return MemoryOutput::close() && !failAtClose_;
  }

 private:
  std::string& sink_;
  bool failAtClose_;
};

// Outputs in memory, none of them existing beforehand; the first `failing`
// ones opened fail as a case says.
class MemoryFiles : public FileSystem {
 public:
  MemoryFiles(int failing, size_t limit, bool failAtClose)
      : failing_(failing), limit_(limit), failAtClose_(failAtClose) {}
  Target examine(const std::string&) override { return {}; }
  std::unique_ptr<OutputFile> openWrite(const std::string& name) override {
    const bool fail = opened_++ < failing_;
    return std::make_unique<RecordedOutput>(closed[name], fail ? limit_ : static_cast<size_t>(-1),
                                            fail && failAtClose_);
  }
  std::map<std::string, std::string> closed;  // name: the bytes at close

 private:
  int failing_;
  size_t limit_;
  bool failAtClose_;
  int opened_ = 0;
};

// The save dialog on memory outputs, a VG graph with a label loaded.
struct MemorySave {
  MemorySave(const std::string& keys, int failing, size_t limit, bool failAtClose = false)
      : files(failing, limit, failAtClose), rig(keys) {
    rig.session = std::make_unique<Session>(*rig.gfx, *rig.con, *rig.io, files);
    rig.startDisplay();
    prepareForOutput(s());
    s().state.inputName = "graph.dat";
    s().state.graphSaved = false;
    test::fillGraph(s().doc.graph, kOldGraph, GraphKind::OriginalLips, {});
    s().doc.vgFormat = true;
    addLabel(s(), "Mars", 100, 100, 5, 20);
  }
  Session& s() { return *rig.session; }
  MemoryFiles files;
  Rig rig;
};

struct FailureCase {
  const char* name;
  size_t limit;
  bool failAtClose;
};

// "writing output file NAME", and when the document is not whole in the
// output: the chirp, "couldn't finish writing file NAME" over that line, a
// one-second pause, and the prompt again. Retried under another name, the
// save writes the whole document, the VG bar included.
TEST(SaveGraph, FailedWriteIsToldOnceAndTheRetryWritesTheWholeDocument) {
  const FailureCase cases[] = {
      {"nothing written", 0, false}, {"full after 500 bytes", 500, false},
      {"full after 4000 bytes", 4000, false}, {"written, failing at close", static_cast<size_t>(-1), true}};
  for (const auto& c : cases) {
    MemorySave t("\"full.ps\" Enter \"other.ps\" Enter", 1, c.limit, c.failAtClose);
    MemoryOutput reference;
    ASSERT_TRUE(writeDocument(t.s().doc, reference).ok);
    EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Saved) << c.name;
    EXPECT_TRUE(traceHasInOrder(t.rig, {"text \"output filename? \"", "text \"writing output file full.ps\"", "beep",
                                        "text \"couldn't finish writing file full.ps\"", "delay 1000",
                                        "text \"output filename? \"", "text \"writing output file other.ps\""}))
        << c.name << "\n" << t.rig.traceText();
    EXPECT_EQ(countLine(t.rig, "beep"), 1) << c.name;
    EXPECT_EQ(t.rig.traceText().find("couldn't finish writing file other.ps"), std::string::npos) << c.name;
    EXPECT_TRUE(t.files.closed["other.ps"] == reference.bytes()) << c.name;
    EXPECT_NE(t.files.closed["other.ps"].find("%StartLabels\r\ndobar\r\n"), std::string::npos) << c.name;
    EXPECT_TRUE(t.s().doc.vgFormat) << c.name;
  }
}

// Escape after a failed save: back to editing with the document as it was.
TEST(SaveGraph, EscapeAfterAFailedWriteLeavesTheDocumentAsItWas) {
  MemorySave t("\"full.ps\" Enter Esc", 1, 500);
  EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Escaped);
  EXPECT_EQ(countLine(t.rig, "text \"couldn't finish writing file full.ps\""), 1);
  EXPECT_TRUE(t.s().doc.vgFormat);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_FALSE(t.s().state.endGraph);
  EXPECT_NE(t.s().doc.graph.lastPos(), 0);
  ASSERT_NE(t.s().doc.labels.head, nullptr);
  EXPECT_EQ(t.s().doc.labels.head->text, "Mars");
}

// The autosave tells a failure alike and falls back to the prompt.
TEST(Autosave, FailedWriteIsToldAndTheFallbackSaveWritesTheBar) {
  MemorySave t("\"other.ps\" Enter", 1, 700);
  EXPECT_EQ(autosave(t.s()), SaveOutcome::Saved);
  EXPECT_TRUE(traceHasInOrder(t.rig, {"text \"writing output file graph.dat\"", "beep",
                                      "text \"couldn't finish writing file graph.dat\"", "delay 1000",
                                      "text \"output filename? \"", "text \"writing output file other.ps\""}))
      << t.rig.traceText();
  EXPECT_NE(t.files.closed["other.ps"].find("%StartLabels\r\ndobar\r\n"), std::string::npos);
}

std::vector<std::string> folderNames(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d))
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.emplace_back(e->d_name);
  closedir(d);
  return out;
}

// Each step of replacing a file made to fail in turn: the user is told, the
// prompt comes again, no temporary file is left, and the old file is as it
// was. Only a failed folder sync comes after the rename: the file then holds
// the whole new document, and the save is still told as failed so the user
// saves again.
TEST(SaveGraph, EachFailingStepIsToldAndKeepsTheOldFile) {
  const struct {
    SaveStep step;
    const char* told;
    bool oldKept;
  } cases[] = {{SaveStep::Open, "couldn't open file ", true},
               {SaveStep::Write, "couldn't finish writing file ", true},
               {SaveStep::FinalFlush, "couldn't finish writing file ", true},
               {SaveStep::Fsync, "couldn't finish writing file ", true},
               {SaveStep::Rename, "couldn't finish writing file ", true},
               {SaveStep::FolderFsync, "couldn't finish writing file ", false}};
  // A graph whose document passes the output's 64 KiB buffer, so that the
  // document is written in more than one piece.
  std::string big;
  while (big.size() < 64000) big += "MAP 300 907 DAP 600 907 ";
  big += "EXIT\r\n";
  for (const auto& c : cases) {
    Save t("Enter y Esc");
    t.s().doc.graph.fill(big);
    for (int i = 0; i < 200; ++i) addLabel(t.s(), std::string(60, 'L'), 100, static_cast<uint16_t>(10 + i), 3, 20);
    const std::string whole = writeToMemory(t.s());
    ASSERT_GT(whole.size(), 65536u);
    t.rig.fs.failAt(c.step, EIO);
    EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Escaped) << static_cast<int>(c.step);
    EXPECT_EQ(t.count("text \"" + std::string(c.told) + t.input + "\""), 1) << static_cast<int>(c.step) << t.trace();
    EXPECT_EQ(t.count("text \"output filename? \""), 2) << static_cast<int>(c.step);
    EXPECT_FALSE(t.s().state.graphSaved);
    EXPECT_TRUE(readFile(t.input) == (c.oldKept ? std::string(kOldGraph) : whole)) << static_cast<int>(c.step);
    EXPECT_EQ(folderNames(t.dir), std::vector<std::string>{"graph.dat"}) << static_cast<int>(c.step);
  }
}

// A folder, a pipe or a device other than the dialog's names is refused
// with the reason, and the prompt comes again; nothing is written.
TEST(SaveGraph, TargetsThatAreNotFilesAreRefused) {
  const std::string dir = tempDir();
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  // A reader, so that a write into the pipe would go through instead of blocking.
  const int reader = open((dir + "/fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const struct {
    std::string name, words;
  } cases[] = {{dir, "a folder"}, {dir + "/fifo", "a pipe"}, {"/dev/null", "a device"}};
  for (const auto& c : cases) {
    Save t("\"" + c.name + "\" Enter Esc");
    EXPECT_EQ(saveGraph(t.s()), SaveOutcome::Escaped) << c.name;
    EXPECT_TRUE(traceHasInOrder(t.rig, {"text \"output filename? \"", "beep",
                                        "text \"can't write to " + c.name + ": it's " + c.words + "\"",
                                        "text \"output filename? \""}))
        << t.trace();
    EXPECT_EQ(t.count("exists - replace"), 0) << c.name;
    EXPECT_EQ(t.count("writing output file"), 0) << c.name;
  }
  close(reader);
}

// One file the user may not write, seen through a fake file system (root may
// write any file).
class ReadOnlyFiles : public FileSystem {
 public:
  Target examine(const std::string& name) override {
    return name == "locked.ps" ? Target{TargetKind::Regular, true} : Target{};
  }
  std::unique_ptr<OutputFile> openWrite(const std::string& name) override {
    opened.push_back(name);
    return std::make_unique<MemoryOutput>();
  }
  std::vector<std::string> opened;
};

TEST(SaveGraph, ReadOnlyFileIsNotReplaced) {
  ReadOnlyFiles files;
  Rig rig("\"locked.ps\" Enter \"free.ps\" Enter");
  rig.session = std::make_unique<Session>(*rig.gfx, *rig.con, *rig.io, files);
  rig.startDisplay();
  prepareForOutput(rig.s());
  test::fillGraph(rig.s().doc.graph, kOldGraph, GraphKind::OriginalLips);
  EXPECT_EQ(saveGraph(rig.s()), SaveOutcome::Saved);
  EXPECT_EQ(countLine(rig, "text \"can't replace locked.ps: read-only\""), 1) << rig.traceText();
  EXPECT_EQ(rig.traceText().find("exists - replace"), std::string::npos);
  EXPECT_EQ(files.opened, std::vector<std::string>{"free.ps"});
}

// The autosave of a graph read from a pipe does not write into the pipe: it
// says why and asks for a name.
TEST(Autosave, GraphFromAPipeGoesToThePrompt) {
  Save t("Esc");
  const std::string fifo = t.dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A reader, so that a write into the pipe would go through instead of blocking.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  t.s().state.inputName = fifo;
  EXPECT_EQ(autosave(t.s()), SaveOutcome::Escaped);
  EXPECT_TRUE(traceHasInOrder(t.rig, {"text \"can't write to " + fifo + ": it's a pipe\"", "delay 1000",
                                      "text \"output filename? \""}))
      << t.trace();
  EXPECT_EQ(t.count("writing output file"), 0);
  char byte = 0;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
  EXPECT_FALSE(t.s().state.graphSaved);
}

// Names are taken whole: one longer than 80 characters is saved under its
// own name; one longer than the system's path limit is refused, not cut.
TEST(SaveGraph, NamesAreNeverCut) {
  Save t("");
  const std::string longName = t.dir + "/" + std::string(120, 'n') + ".ps";
  Save u("\"" + longName + "\" Enter");
  EXPECT_EQ(saveGraph(u.s()), SaveOutcome::Saved);
  EXPECT_TRUE(isDocument(readFile(longName)));

  const std::string tooLong = t.dir + "/" + std::string(kMaxPathName, 'x');
  Save v("\"" + tooLong + "\" Enter Esc");
  EXPECT_EQ(saveGraph(v.s()), SaveOutcome::Escaped);
  EXPECT_EQ(v.count("text \"name too long - at most 4095 characters\""), 1) << v.trace().substr(0, 2000);
  EXPECT_EQ(v.count("text \"output filename? \""), 2);
  EXPECT_EQ(folderNames(t.dir).size(), 2u);  // graph.dat and the long name's file
}

}  // namespace
}  // namespace tl::test
