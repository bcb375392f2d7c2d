// The Ghostscript runner with stand-in programs named gs on a search path of
// the test's own: the document reaches standard input whole and the output
// comes back whole (more than the pipes hold, both ways at once), the fixed
// options come first, failures give the first line of standard error (and
// every run the whole of it), a
// missing program is told apart, and a run past its limit is killed with the
// processes it started.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "TestSupport.h"
#include "platform/Ghostscript.h"

namespace tl {
namespace {

using namespace std::chrono_literals;

// PATH set to a folder holding one script named gs (or nothing), for one test.
class FakeGhostscript {
 public:
  explicit FakeGhostscript(const std::string& script) : dir_(test::tempDir()) {
    const char* old = std::getenv("PATH");
    saved_ = old ? old : "";
    if (!script.empty()) {
      test::writeFile(dir_ + "/gs", "#!/bin/sh\n" + script);
      chmod((dir_ + "/gs").c_str(), 0755);
    }
    // Without a script the folder is the whole search path: no gs at all.
    setenv("PATH", (script.empty() ? dir_ : dir_ + ":/usr/bin:/bin").c_str(), 1);
  }
  ~FakeGhostscript() { setenv("PATH", saved_.c_str(), 1); }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_, saved_;
};

TEST(Ghostscript, InputAndOutputLargerThanThePipesPassWhole) {
  FakeGhostscript fake("exec cat\n");
  std::string big(3 * 1024 * 1024, 'x');
  for (size_t i = 0; i < big.size(); i += 4099) big[i] = static_cast<char>('a' + i % 26);
  GhostscriptJob job;
  job.input = big;
  const GhostscriptResult r = runGhostscript(job);
  ASSERT_EQ(r.outcome, GhostscriptOutcome::Finished);
  EXPECT_TRUE(r.output == big);
}

TEST(Ghostscript, FixedOptionsFirstAndStandardInputLast) {
  FakeGhostscript fake("for a in \"$@\"; do printf '[%s]' \"$a\"; done\n");
  GhostscriptJob job;
  job.arguments = {"-sDEVICE=pbmraw", "-r63.9x57.9", "two words; $(rm -rf x)"};
  const GhostscriptResult r = runGhostscript(job);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.output,
            "[-dSAFER][-dBATCH][-dNOPAUSE][-q][-sstdout=%stderr][-sDEVICE=pbmraw][-r63.9x57.9]"
            "[two words; $(rm -rf x)][-_]");
}

// Devices such as bbox report on standard error: a successful run keeps it
// whole (up to 64 KiB), beside its first line.
TEST(Ghostscript, StandardErrorComesBackWhole) {
  FakeGhostscript fake("printf '\\n  first\\n%%%%BoundingBox: 1 2 3 4\\n' >&2\nhead -c 70000 /dev/zero | tr '\\0' y >&2\n");
  const GhostscriptResult r = runGhostscript(GhostscriptJob{});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.message, "first");
  EXPECT_EQ(r.errors.substr(0, 32), "\n  first\n%%BoundingBox: 1 2 3 4\n");
  EXPECT_EQ(r.errors.size(), 64u * 1024);
}

TEST(Ghostscript, FailuresAndTheirOneLine) {
  struct Case {
    const char* script;
    GhostscriptOutcome outcome;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {"cat >/dev/null; printf '\\n  Error: /undefined in foo  \\r\\nOperand stack:\\n' >&2; exit 1\n",
       GhostscriptOutcome::Failed, 1, "PDF export failed: Error: /undefined in foo"},
      {"cat >/dev/null; exit 255\n", GhostscriptOutcome::Failed, 255,
       "PDF export failed: Ghostscript ended with status 255"},
      {"kill -9 $$\n", GhostscriptOutcome::Failed, 128 + 9, "PDF export failed: Ghostscript ended with status 137"},
      // Stops reading at once: our writes meet a closed pipe, not a signal.
      {"exit 3\n", GhostscriptOutcome::Failed, 3, "PDF export failed: Ghostscript ended with status 3"},
  };
  const std::string input(1 << 20, '%');
  for (const Case& c : cases) {
    FakeGhostscript fake(c.script);
    GhostscriptJob job;
    job.input = input;
    const GhostscriptResult r = runGhostscript(job);
    EXPECT_EQ(r.outcome, c.outcome) << c.script;
    EXPECT_EQ(r.exitStatus, c.status) << c.script;
    EXPECT_EQ(ghostscriptFailureLine(r, "PDF export", job.timeLimit), c.line) << c.script;
  }
}

TEST(Ghostscript, NoProgramOnTheSearchPath) {
  FakeGhostscript empty("");
  GhostscriptJob job;
  job.input = "showpage\n";
  const GhostscriptResult r = runGhostscript(job);
  EXPECT_EQ(r.outcome, GhostscriptOutcome::NotFound);
  EXPECT_EQ(ghostscriptFailureLine(r, "print preview", job.timeLimit), "print preview needs Ghostscript (gs)");
}

TEST(Ghostscript, ARunPastItsLimitIsKilledWithWhatItStarted) {
  // The script starts a child that would outlive it and keep the pipes open.
  FakeGhostscript fake("sleep 30 &\necho $! > \"$(dirname \"$0\")/child\"\nwait\n");
  GhostscriptJob job;
  job.input = "x";
  job.timeLimit = 300ms;
  const auto start = std::chrono::steady_clock::now();
  const GhostscriptResult r = runGhostscript(job);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.outcome, GhostscriptOutcome::TimedOut);
  EXPECT_LT(took, 20s);  // not the child's 30 s
  EXPECT_EQ(ghostscriptFailureLine(r, "print preview", 5000ms), "print preview took longer than 5 seconds");
  const std::string child = test::readFile(fake.dir() + "/child");
  ASSERT_FALSE(child.empty());
  // The sleeping child was killed too: it is gone (or a zombie waiting for
  // init) as soon as the kill has been delivered; without the kill it would
  // sleep 30 s, past this wait.
  const std::string stat = "/proc/" + std::to_string(std::atoi(child.c_str())) + "/stat";
  std::string state = test::readFile(stat);
  for (auto until = std::chrono::steady_clock::now() + 20s;
       !(state.empty() || state.find(") Z") != std::string::npos) && std::chrono::steady_clock::now() < until;
       state = test::readFile(stat))
    std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(state.empty() || state.find(") Z") != std::string::npos) << state;
}

}  // namespace
}  // namespace tl
