// The command line: parsing (options, values, errors) and the process's
// contract (exit codes, the one-line reasons, help and version).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/CommandLine.h"

namespace tl {
namespace {

// Records a parse failure, with the parser's own message, as a failed expectation but still
// returns default Options, so a test that expected success goes on checking fields instead of
// stopping on an empty optional.
Options parseOk(const std::vector<std::string>& args) {
  std::string error;
  auto o = parseCommandLine(args, error);
  EXPECT_TRUE(o.has_value()) << error;
  return o ? *o : Options{};
}

TEST(CommandLine, DefaultsWithNoArguments) {
  Options o = parseOk({});
  EXPECT_EQ(o.adapter, Adapter::Vga);
  EXPECT_EQ(o.scale, 0);
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.keysPath || o.tracePath || o.screenshotPath || o.graphFile);
}

// The graph file is the one argument not taken as an option's value; here it comes last, after
// each option has taken its value.
TEST(CommandLine, EveryOptionAndTheGraphFile) {
  Options o = parseOk({"--adapter", "ega", "--scale", "3", "--headless", "--keys", "k.txt", "--trace", "t.txt",
                       "--screenshot", "s.png", "graph.ps"});
  EXPECT_EQ(o.adapter, Adapter::Ega);
  EXPECT_EQ(o.scale, 3);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.keysPath, "k.txt");
  EXPECT_EQ(o.tracePath, "t.txt");
  EXPECT_EQ(o.screenshotPath, "s.png");
  EXPECT_EQ(o.graphFile, "graph.ps");
}

// A positional argument may come before the options, and "--opt=value" is accepted as well as
// "--opt value"; "-" is taken as a plain value for --keys.
TEST(CommandLine, EqualsFormAndGraphFileFirst) {
  Options o = parseOk({"graph.dat", "--adapter=herc", "--keys=-", "--headless"});
  EXPECT_EQ(o.adapter, Adapter::HercMono);
  EXPECT_EQ(o.keysPath, "-");
  EXPECT_EQ(o.graphFile, "graph.dat");
}

TEST(CommandLine, ExportWithAndWithoutAGraphFile) {
  Options o = parseOk({"--export", "out.pdf", "graph.lip"});
  EXPECT_EQ(o.exportPath, "out.pdf");
  EXPECT_EQ(o.graphFile, "graph.lip");
  o = parseOk({"--adapter=ega", "--export=out.png"});
  EXPECT_EQ(o.exportPath, "out.png");
  EXPECT_EQ(o.adapter, Adapter::Ega);
  EXPECT_FALSE(o.graphFile);
  EXPECT_FALSE(parseOk({"graph.lip"}).exportPath);
}

// After "--" an argument beginning with dashes is taken as the graph file; a lone "-" is a graph
// name even without "--".
TEST(CommandLine, DoubleDashEndsOptions) {
  Options o = parseOk({"--", "--odd-name.ps"});
  EXPECT_EQ(o.graphFile, "--odd-name.ps");
  EXPECT_EQ(parseOk({"-"}).graphFile, "-");
}

struct AdapterCase {
  const char* name;
  Adapter adapter;
};

class CommandLineAdapters : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(CommandLineAdapters, NameTheDetectedAdapter) {
  EXPECT_EQ(parseOk({"--adapter", GetParam().name}).adapter, GetParam().adapter);
}

INSTANTIATE_TEST_SUITE_P(All, CommandLineAdapters,
                         ::testing::Values(AdapterCase{"cga", Adapter::Cga}, AdapterCase{"mcga", Adapter::Mcga},
                                           AdapterCase{"ega", Adapter::Ega}, AdapterCase{"ega64", Adapter::Ega64},
                                           AdapterCase{"egamono", Adapter::EgaMono},
                                           AdapterCase{"ibm8514", Adapter::Ibm8514},
                                           AdapterCase{"herc", Adapter::HercMono},
                                           AdapterCase{"att400", Adapter::Att400}, AdapterCase{"vga", Adapter::Vga},
                                           AdapterCase{"pc3270", Adapter::Pc3270},
                                           AdapterCase{"none", Adapter::None}));

// Help and version succeed even when they follow --headless without --keys, or come before an
// unknown option that would otherwise be an error.
TEST(CommandLine, HelpAndVersionEndTheParsing) {
  EXPECT_TRUE(parseOk({"--help"}).help);
  EXPECT_TRUE(parseOk({"--headless", "--version"}).version);
  EXPECT_TRUE(parseOk({"-h", "--bogus"}).help);
}

struct BadCase {
  std::vector<std::string> args;
  const char* reasonPart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// Each failing command line must give a reason that contains the expected words and has no line
// break, because the process prints it as a single line.
TEST_P(CommandLineErrors, GiveAOneLineReason) {
  std::string error;
  EXPECT_FALSE(parseCommandLine(GetParam().args, error).has_value());
  EXPECT_NE(error.find(GetParam().reasonPart), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// --scale rejects zero, negatives, trailing junk and large values such as 99; --export may not be
// combined with --screenshot, --trace or --scale, in either order on the line.
INSTANTIATE_TEST_SUITE_P(
    All, CommandLineErrors,
    ::testing::Values(BadCase{{"--headless"}, "--headless needs --keys"},
                      BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"-x"}, "unknown option"},
                      BadCase{{"--adapter", "svga"}, "unknown adapter 'svga'"}, BadCase{{"--adapter"}, "needs a value"},
                      BadCase{{"--scale", "0"}, "--scale"}, BadCase{{"--scale", "2x"}, "--scale"},
                      BadCase{{"--scale", "-1"}, "--scale"}, BadCase{{"--scale=99"}, "--scale"},
                      BadCase{{"--trace="}, "non-empty"}, BadCase{{"--headless=yes", "--keys", "k"}, "no value"},
                      BadCase{{"a.ps", "b.ps"}, "unexpected argument 'b.ps'"},
                      BadCase{{"--export"}, "needs a value"}, BadCase{{"--export="}, "non-empty"},
                      BadCase{{"--export", "x.pdf", "--screenshot", "s.png"}, "cannot be combined with --screenshot"},
                      BadCase{{"--trace", "t", "--export", "x.pdf"}, "cannot be combined with --trace"},
                      BadCase{{"--export", "x.pdf", "--scale", "2"}, "cannot be combined with --scale"}));

// ---- the program as a process ------------------------------------------------

struct ProcessRun {
  int code = -1;
  std::string out, err;
};

// Wraps the text in single quotes; each quote inside becomes '\'' (close, escaped quote, reopen),
// so "a'b" becomes 'a'\''b'.
std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the built program through the shell with stdin, stdout and stderr redirected to files in
// the temp directory; args is appended unquoted, so the shell splits it into words. A run ended by
// a signal gets code -1.
ProcessRun runProcess(const std::string& args, const std::string& stdinText = "") {
  std::string dir = test::tempDir();
  test::writeFile(dir + "/in", stdinText);
  std::string cmd = shellQuote(TAGLINER_BINARY) + " " + args + " <" + dir + "/in >" + dir + "/out 2>" + dir + "/err";
  int status = std::system(cmd.c_str());
  ProcessRun r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = test::readFile(dir + "/out");
  r.err = test::readFile(dir + "/err");
  return r;
}

// Exit code 2, nothing on stdout, and stderr holds one line: its only newline is its last
// character, since find returns size - 1.
TEST(CommandLineProcess, BadCommandLineExitsTwoWithOneLine) {
  for (const char* args : {"--bogus", "--headless", "--adapter svga --headless --keys -", "a b"}) {
    ProcessRun r = runProcess(args);
    EXPECT_EQ(r.code, 2) << args;
    ASSERT_FALSE(r.err.empty()) << args;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    EXPECT_EQ(r.out, "") << args;
  }
}

TEST(CommandLineProcess, HelpAndVersionExitZero) {
  ProcessRun help = runProcess("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  ProcessRun version = runProcess("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.out.find("6.14"), std::string::npos);
}

// Key script errors give the line number and the bad key; a script that cannot be opened is
// reported with its path, also with exit 2.
TEST(CommandLineProcess, BadKeyScriptExitsTwo) {
  ProcessRun r = runProcess("--headless --keys - ", "F1 Bogus\n");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("line 1: unknown key 'Bogus'"), std::string::npos) << r.err;
  ProcessRun missing = runProcess("--headless --keys /nonexistent-dir/keys.txt");
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("/nonexistent-dir/keys.txt"), std::string::npos) << missing.err;
}

// A trace that cannot be written, found before the run starts.
TEST(CommandLineProcess, UncreatableTraceExitsOne) {
  ProcessRun r = runProcess("--headless --keys - --trace /nonexistent-dir/trace.txt", "");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("trace"), std::string::npos);
}

// A run whose trace or screenshots cannot be written fails (exit 1) with
// the reason; one that names the graph file for them is refused before
// anything is written (exit 2), the graph left as it was; a key script that
// is a folder, or holds a number out of range, is a bad command line.
TEST(CommandLineProcess, OutputsThatFailOrNameTheGraph) {
  const std::string dir = test::tempDir();
  const std::string graph = dir + "/g.lip";
  const std::string original = test::readFile(test::fixturePath("orrery.lip"));
  test::writeFile(graph, original);
  // Each case gives the extra arguments, the key script fed on stdin, the expected exit code and
  // text that stderr must contain.
  const struct {
    std::string args, keys;
    int code;
    std::string told;
  } cases[] = {
      {"--trace /dev/full " + graph, "F10 q", 1, "trace"},
      {"--screenshot " + dir + "/missing/x.png " + graph, "F10 q", 1, dir + "/missing/x.png"},
      {graph, "shot /dev/full F10 q", 1, "/dev/full"},
      {"--trace " + graph + " " + graph, "F10 q", 2, "names the graph file"},
      {"--trace " + dir + "/../" + dir.substr(dir.rfind('/') + 1) + "/g.lip " + graph, "F10 q", 2, "names the graph file"},
      {"--screenshot " + graph + " " + graph, "F10 q", 2, "names the graph file"},
      {graph, "shot " + graph + " F10 q", 2, "names the graph file"},
      {"--trace " + dir + "/new.lip " + dir + "/new.lip", "Enter F10 q", 2, "names the graph file"},
      {graph, "wait 86400001 F10 q", 2, "line 1: 'wait' needs milliseconds"},
      {graph, "F10\n gap 99999999999999999999 q", 2, "line 2: 'gap' needs milliseconds"},
      {graph, "chr 256 F10 q", 2, "line 1: 'chr' needs a number"},
  };
  for (const auto& c : cases) {
    const ProcessRun r = runProcess("--headless --keys - " + c.args, c.keys);
    EXPECT_EQ(r.code, c.code) << c.args << " / " << c.keys << ": " << r.err;
    EXPECT_NE(r.err.find(c.told), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << ": " << r.err;
    // After every case, failing or refused, the graph file still holds exactly the fixture's
    // bytes.
    EXPECT_EQ(test::readFile(graph), original) << c.args;
  }
  // A folder given as the key script must be reported as unreadable, not read as an empty script
  // that then runs out with exit 3.
  const ProcessRun folder = runProcess("--headless --keys " + dir + " " + graph);
  EXPECT_EQ(folder.code, 2) << folder.err;
  EXPECT_NE(folder.err.find("cannot read key script"), std::string::npos) << folder.err;
  EXPECT_EQ(folder.err.find("key script ended"), std::string::npos) << folder.err;
  // The same run with outputs of its own ends well.
  const ProcessRun good =
      runProcess("--headless --keys - --trace " + dir + "/t.txt --screenshot " + dir + "/s.png " + graph, "F10 q");
  EXPECT_EQ(good.code, 0) << good.err;
}

// Names are taken whole from the command line: a graph whose name is longer
// than 80 characters is the one loaded, not a file named by its first 80.
TEST(CommandLineProcess, LongGraphNamesAreNotCut) {
  const std::string dir = test::tempDir();
  const std::string longName = dir + "/" + std::string(100, 'g') + ".lip";
  const std::string cut = longName.substr(0, 80);
  test::writeFile(longName, test::readFile(test::fixturePath("orrery.lip")));
  test::writeFile(cut, "not a graph");
  const ProcessRun r = runProcess("--headless --keys - --trace " + dir + "/t.txt " + longName, "F10 q");
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string trace = test::readFile(dir + "/t.txt");
  EXPECT_NE(trace.find("this is an original ORRERY file"), std::string::npos) << trace.substr(0, 600);
  EXPECT_EQ(test::readFile(cut), "not a graph");
}

// These adapters are refused on stdout, not stderr, with exit 1; the trace still ends with the 7
// characters "exit 1\n".
TEST(CommandLineProcess, RefusedAdaptersExitOneWithTheMessage) {
  for (const char* name : {"ibm8514", "pc3270", "none"}) {
    std::string trace = test::tempDir() + "/trace.txt";
    ProcessRun r = runProcess(std::string("--headless --keys - --adapter ") + name + " --trace " + trace);
    EXPECT_EQ(r.code, 1) << name;
    EXPECT_EQ(r.out, "sorry - can't use this video adapter\n") << name;
    std::string t = test::readFile(trace);
    EXPECT_EQ(t.substr(t.size() - 7), "exit 1\n") << t;
  }
}

// With an empty script and the default VGA adapter the run ends with exit 3, and the screenshot is
// still written at the end. Bytes 1 to 3 of a PNG are "PNG", and bytes 16 to 23 are the IHDR width
// and height as big-endian 32-bit numbers: 0x280 is 640 and 0x1E0 is 480.
TEST(CommandLineProcess, ScriptRunningOutExitsThree) {
  std::string dir = test::tempDir();
  ProcessRun r = runProcess("--headless --keys - --trace " + dir + "/trace.txt --screenshot " + dir + "/end.png", "");
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err, "key script ended\n");
  std::string t = test::readFile(dir + "/trace.txt");
  EXPECT_EQ(t.substr(t.size() - 7), "exit 3\n") << t;
  std::string png = test::readFile(dir + "/end.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xE0", 8));  // 640 x 480
}

// The CGA mode gives a height of 0xC8, which is 200, and the same width of 640.
TEST(CommandLineProcess, ScreenshotHasTheModeSize) {
  std::string dir = test::tempDir();
  ProcessRun r = runProcess("--headless --keys - --adapter cga --screenshot " + dir + "/cga.png", "");
  EXPECT_EQ(r.code, 3);
  std::string png = test::readFile(dir + "/cga.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\0\xC8", 8));  // 640 x 200
}

// Without --headless the program needs a window: both display variables are removed and SDL is
// given a driver name it does not have, so setting up graphics fails; timeout stops a run that
// hangs. The message goes to stdout with exit 1.
TEST(CommandLineProcess, NoDisplayForAWindowExitsOne) {
  std::string dir = test::tempDir();
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=no-such-driver timeout 60 " +
                    shellQuote(TAGLINER_BINARY) + " </dev/null >" + dir + "/out 2>/dev/null";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(test::readFile(dir + "/out"), "sorry - can't initialize graphics mode\n");
}

}  // namespace
}  // namespace tl
