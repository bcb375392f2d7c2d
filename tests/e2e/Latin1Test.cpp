// Latin-1 label text end to end on the headless program: labels typed in
// UTF-8 key scripts, saved, printed by Ghostscript, reopened and saved again;
// file names with letters beyond ASCII, typed and from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "E2eSupport.h"
#include "TestSupport.h"

namespace tl::test {
namespace {

// Seven labels, the last in the Symbol font (attribute menu, font 4); the
// document is saved as latin.ps, reopened and saved as again.ps, which is
// reopened and saved as third.ps.
const char* const kLabelsSession =
    "F1 \"Temperature (°C)\" Enter\n"
    "F1 \"µm\" Enter\n"
    "F1 \"±2\" Enter\n"
    "F1 \"Å\" Enter\n"
    "F1 \"Zürich\" Enter\n"
    "F1 \"½\" Enter\n"
    "F1 \"l\" Enter F2 F1 \"4\" Enter\n"
    "F10 Enter \"latin.ps\" Enter\n"
    "\"latin.ps\" Enter\n"
    "F10 Enter \"again.ps\" Enter\n"
    "\"again.ps\" Enter\n"
    "F10 Enter \"third.ps\" Enter\n"
    "Enter F10 q\n";

TEST(Latin1EndToEnd, LabelsPrintAsTypedAndSurviveReopening) {
  const std::string dir = tempDir();
  writeFile(dir + "/orreryps.ps", readFile(fixturePath("orreryps.ps")));
  ProgramRun run = runHeadless(dir, kLabelsSession, "orreryps.ps");
  ASSERT_EQ(run.exitCode, 0) << run.errors;

  const std::string saved = readFile(dir + "/latin.ps");
  ASSERT_FALSE(saved.empty());
  for (const char* line : {"(Temperature \\(\xB0" "C\\)) show", "(\xB5m) show", "(\xB1" "2) show", "(\xC5) show",
                           "(Z\xFCrich) show", "(\xBD) show", "(l) show"})
    EXPECT_NE(saved.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;

  Raster page;
  std::string log;
  EXPECT_TRUE(renderPage(dir + "/latin.ps", 72, page, log)) << log;
  std::string text;
  EXPECT_TRUE(extractText(dir + "/latin.ps", text)) << text;
  for (const char* want : {"Temperature (\xC2\xB0" "C)", "\xCE\xBB", "\xC2\xB5m", "\xC2\xB1" "2", "\xC3\x85",
                           "Z\xC3\xBCrich", "\xC2\xBD"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in:\n" << text;

  // A save and reopening keeps the labels in their order: reopened and
  // saved, the document is the same bytes, and again after a second round.
  EXPECT_EQ(labelGroups(saved).size(), 7u);
  EXPECT_EQ(readFile(dir + "/again.ps"), saved) << "reopened and saved: the same bytes";
  EXPECT_EQ(readFile(dir + "/third.ps"), saved) << "reopened and saved twice: the same bytes";
}

TEST(Latin1Names, TypedNamesAreUtf8AndCommandLineNamesShowInLatin1) {
  const std::string dir = tempDir();
  const std::string graph = "Z\xC3\xBCrich-\xCE\xBB.ps";  // u dieresis and lambda, in UTF-8
  const std::string second = "\xC3\x85ngstr\xC3\xB6m.ps";  // A ring, o dieresis
  writeFile(dir + "/" + graph, readFile(fixturePath("orreryps.ps")));
  writeFile(dir + "/" + second, readFile(fixturePath("orreryps.ps")));
  // The command-line graph saved under the proposed name (its own), then the
  // second graph opened by its typed name and saved under another typed name.
  ProgramRun run = runHeadless(dir,
                               "F1 \"a\" Enter F10 Enter Enter y\n"
                               "\"Ångström.ps\" Enter F1 \"b\" Enter F10 Enter \"Grüße.ps\" Enter\n"
                               "Enter F10 q\n",
                               "'" + graph + "'");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // The console shows the name in Latin-1, the lambda as '?'; the file keeps its name.
  EXPECT_NE(run.trace.find("text \"Z\\xFCrich-?.ps exists - replace it (y/n)? \""), std::string::npos) << run.trace;
  EXPECT_NE(readFile(dir + "/" + graph).find("\r\n(a) show\r\n"), std::string::npos) << "saved over the graph itself";
  EXPECT_EQ(readFile(dir + "/" + second), readFile(fixturePath("orreryps.ps"))) << "opened, not written";
  EXPECT_NE(run.trace.find("text \"this is a PostScript file \""), std::string::npos);
  EXPECT_NE(readFile(dir + "/Gr\xC3\xBC\xC3\x9F" "e.ps").find("\r\n(b) show\r\n"), std::string::npos)
      << "the typed name is the UTF-8 name";
}

}  // namespace
}  // namespace tl::test
