// The save step through key scripts: the prompt with its default, the replace
// question, device names, Escape, failing writes that keep the old file, the
// empty reply, and the autosave over the input file.
#include <gtest/gtest.h>

#include "PsoutSupport.h"
#include "psout/SaveGraph.h"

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
    rig.s().doc.graph.assign(kOldGraph);
    rig.s().doc.graph.kind = GraphKind::OriginalLips;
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
  saveGraph(t.s());
  EXPECT_TRUE(isDocument(readFile(t.input)));
  EXPECT_NE(readFile(t.input).find("0 3370 m\r\n1000 3370 l\r\n"), std::string::npos);
  EXPECT_TRUE(t.s().state.graphSaved);
  EXPECT_TRUE(t.s().state.endGraph);
  EXPECT_EQ(t.s().state.lastKey, 27);
  EXPECT_EQ(t.s().doc.graph.bufferSize, 0);
  EXPECT_EQ(t.count("text \"output filename? \""), 1);
  EXPECT_EQ(t.count("exists - replace it (y/n)? \""), 1);
  size_t question = t.trace().find("text \"" + t.input + " exists - replace it (y/n)? \"");
  ASSERT_NE(question, std::string::npos);
  EXPECT_NE(t.trace().find("text \"y\"", question), std::string::npos);  // the answer is echoed
}

TEST(SaveGraph, AnotherKeyAsksAgainAndEscapeReturns) {
  Save t("Enter n Enter F1 Esc");
  saveGraph(t.s());
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_FALSE(t.s().state.endGraph);
  EXPECT_EQ(t.s().state.lastKey, 27);
  EXPECT_NE(t.s().doc.graph.bufferSize, 0);
  EXPECT_EQ(t.count("text \"output filename? \""), 3);
  EXPECT_TRUE(t.s().state.outputName.empty());
}

TEST(SaveGraph, NewNameIsWrittenWithoutQuestion) {
  Save t("");
  std::string name = t.dir + "/new.ps";
  Save u("\"" + name + "\" Enter");
  saveGraph(u.s());
  EXPECT_TRUE(isDocument(readFile(name)));
  EXPECT_EQ(readFile(u.input), kOldGraph);
  EXPECT_EQ(u.count("exists"), 0);
  EXPECT_TRUE(u.s().state.endGraph);
  EXPECT_EQ(u.s().state.outputName, name);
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
    saveGraph(t.s());
  }
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_EQ(t.count("text \"couldn't finish writing file " + t.input + "\""), 1);
  EXPECT_EQ(t.count("text \"output filename? \""), 2);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_FALSE(t.s().state.endGraph);
  EXPECT_FALSE(t.s().state.writeOk);
}

TEST(SaveGraph, FullDeviceAsksAgain) {
  Save t("\"/dev/full\" Enter y Esc");
  saveGraph(t.s());
  EXPECT_EQ(t.count("text \"couldn't finish writing file /dev/full\""), 1);
  EXPECT_FALSE(t.s().state.graphSaved);
}

TEST(SaveGraph, EmptyReplyWritesNothingAndAsksAgain) {
  Save t("Space Esc");
  t.s().state.writeOk = true;  // an earlier save in the same run
  saveGraph(t.s());
  EXPECT_EQ(readFile(t.input), kOldGraph);
  EXPECT_EQ(t.count("text \"output filename? \""), 2);
  EXPECT_FALSE(t.s().state.graphSaved);
  EXPECT_EQ(t.count("quit this graph"), 0);
}

TEST(Autosave, WritesOverTheInputFileWithoutAsking) {
  Save t("");
  autosave(t.s());
  EXPECT_TRUE(isDocument(readFile(t.input)));
  EXPECT_TRUE(t.s().state.writeOk);
  EXPECT_EQ(t.count("output filename"), 0);
}

TEST(Autosave, NothingToSaveWritesNothing) {
  Save t("");
  t.s().state.graphSaved = true;
  autosave(t.s());
  EXPECT_EQ(readFile(t.input), kOldGraph);
}

TEST(Autosave, FailureFallsBackToThePromptAndEscapeKeepsTheGraph) {
  Save t("Esc");
  {
    FileSizeLimit limit(1000);
    autosave(t.s());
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
  autosave(u.s());
  EXPECT_TRUE(isDocument(readFile(name)));
}

}  // namespace
}  // namespace tl::test
