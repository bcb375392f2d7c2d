// F6 F3 in whole runs: the preview replaces the graph area (a key script's
// shot captures it), any key brings back the extras menu over the same
// picture as before; with no gs, or a gs that fails, one console line says
// so and the editor goes on with nothing changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "E2eSupport.h"
#include "TestSupport.h"

namespace tl::test {
namespace {

constexpr const char* kGraph =
    "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\n%%BoundingBox: 18 36 594 756\r\n"
    "/setorigin { 7.375 inch 1.5 inch translate 90 rotate 0 0 m } def\r\n%%EndProlog\r\n"
    "%StartGraph\r\n10 setlinewidth\r\n1000 2000 m\r\n6000 2000 l\r\n6000 5000 l\r\nstroke\r\n"
    "3000 1500 m\r\n(Time \\(s\\)) show\r\n%EndGraph\r\nshowpage\r\n";

constexpr const char* kExtrasLegend = "text \"F1 expand    F2 contract    F5 rotate label           F10 VG Format\"";
constexpr const char* kPreviewLegend = "text \"F3 preview (the page as it will print)\"";

bool samePicture(const Picture& a, const Picture& b, int rows) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

int countOf(const Picture& p, uint32_t rgb, int rows) {
  int n = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < p.width; ++x) n += p.at(x, y) == rgb;
  return n;
}

TEST(PrintPreview, ShownUntilAKeyThenTheMenuOverTheSamePicture) {
  if (std::system("gs --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const std::string dir = tempDir();
  writeFile(dir + "/graph.ps", kGraph);
  const ProgramRun run = runHeadless(
      dir, "F1 \"Peak\" Enter shot before.png F6 F3 shot preview.png Up shot after.png Esc F10 q n\n", "graph.ps");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::string trace = run.trace;
  const size_t shown = trace.find("text \"print preview: the page as it will print - press any key to return\"");
  ASSERT_NE(shown, std::string::npos) << trace;
  // The key (an extended one) is taken whole; the menu comes back.
  const size_t key = trace.find("key Up", shown);
  ASSERT_NE(key, std::string::npos);
  EXPECT_NE(trace.find(kExtrasLegend, key), std::string::npos);
  EXPECT_NE(trace.find(kPreviewLegend, key), std::string::npos);

  Picture before, preview, after;
  ASSERT_TRUE(readPng(dir + "/before.png", before));
  ASSERT_TRUE(readPng(dir + "/preview.png", preview));
  ASSERT_TRUE(readPng(dir + "/after.png", after));
  const int rows = 431;  // the graph area above the separator
  EXPECT_FALSE(samePicture(before, preview, rows));
  // White ink on black paper, no yellow selection: the page, not the screen.
  EXPECT_GT(countOf(preview, 0xFFFFFF, rows), 200);
  EXPECT_EQ(countOf(preview, 0xFFFF55, rows), 0);
  EXPECT_TRUE(samePicture(before, after, rows));
}

struct NoPreviewCase {
  const char* name;
  const char* gsScript;  // nullptr: no gs on the search path at all
  const char* line;
};

TEST(PrintPreview, WithoutAWorkingGhostscriptOneLineAndTheEditorGoesOn) {
  const NoPreviewCase cases[] = {
      {"no gs", nullptr, "text \"print preview needs Ghostscript (gs)\""},
      {"failing gs", "#!/bin/sh\ncat >/dev/null\necho 'Error: /VMerror in --setpagedevice--' >&2\nexit 1\n",
       "text \"print preview failed: Error: /VMerror in --setpagedevice--\""},
      {"gs without a picture", "#!/bin/sh\ncat >/dev/null\nprintf 'P4\\n3 3\\n'\n",
       "text \"print preview failed: Ghostscript gave no picture\""},
  };
  for (const NoPreviewCase& c : cases) {
    const std::string dir = tempDir();
    writeFile(dir + "/graph.ps", kGraph);
    mkdir((dir + "/bin").c_str(), 0755);
    if (c.gsScript) {
      writeFile(dir + "/bin/gs", c.gsScript);
      chmod((dir + "/bin/gs").c_str(), 0755);
    }
    writeFile(dir + "/keys.txt", "F1 \"Peak\" Enter shot before.png F6 F3 shot failed.png F10 F10 Enter \"out.ps\" Enter\n"
                                 "Enter F10 q\n");
    const std::string path = c.gsScript ? dir + "/bin:/usr/bin:/bin" : dir + "/bin";
    const std::string cmd = "cd '" + dir + "' && PATH='" + path + "' '" + TAGLINER_BINARY +
                            "' --headless --keys keys.txt --trace trace.txt graph.ps >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
    const std::string trace = readFile(dir + "/trace.txt");
    const size_t said = trace.find(c.line);
    ASSERT_NE(said, std::string::npos) << c.name << "\n" << trace;
    EXPECT_NE(trace.find("beep", trace.rfind("key F3", said)), std::string::npos) << c.name;
    // The menu goes on under the message: F10 there switches the VG format.
    EXPECT_NE(trace.find(kExtrasLegend, said), std::string::npos) << c.name;
    Picture before, failed;
    ASSERT_TRUE(readPng(dir + "/before.png", before));
    ASSERT_TRUE(readPng(dir + "/failed.png", failed));
    EXPECT_TRUE(samePicture(before, failed, 431)) << c.name;
    // The editor went on: the label was saved, with the VG bar switched on after the failure.
    const std::string out = readFile(dir + "/out.ps");
    EXPECT_NE(out.find("(Peak) show"), std::string::npos) << c.name;
    EXPECT_NE(out.find("%StartLabels\r\ndobar"), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace tl::test
