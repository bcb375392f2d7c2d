/*
 * Helpers shared by the output tests. They set the per-run texts a write needs, write a session's
 * document into memory, split output at CR LF, compare bytes with golden files, and run
 * Ghostscript on a written file.
 */
#include "PsoutSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sys/wait.h>

#include "labels/WorkingCopy.h"
#include "psout/DocumentWriter.h"

namespace tl::test {

void prepareForOutput(Session& s) {
  s.doc.trailerText = kTrailerText;
  s.doc.fontLine = kDefaultFontLine;
}

std::string writeToMemory(Session& s) {
  MemoryOutput out;
  const WriteResult result = writeDocument(s.doc, out);
  // A failed write is recorded as a test failure with its reason, but the bytes are still returned
  // so the caller carries on.
  EXPECT_TRUE(result.ok) << result.reason;
  return out.bytes();
}

Label& addLabel(Session& s, std::string_view text, uint16_t x, uint16_t y, uint8_t style, int16_t points,
                uint8_t background, int16_t direction) {
  Label* l = insertLabel(s.doc.labels);
  l->text = std::string(text);
  l->x = x;
  l->y = y;
  l->fontStyle = style;
  l->pointSize = points;
  l->background = background;
  l->direction = direction;
  return *l;
}

std::vector<std::string> crlfLines(std::string_view doc) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < doc.size()) {
    size_t end = doc.find("\r\n", start);
    // A last piece without CR LF is kept, while a trailing CR LF leaves no empty piece: "a\r\nb"
    // gives {"a","b"} and "a\r\n" gives {"a"}.
    if (end == std::string_view::npos) {
      lines.emplace_back(doc.substr(start));
      break;
    }
    lines.emplace_back(doc.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string goldenPath(const std::string& name) { return std::string(TAGLINER_SOURCE_DIR) + "/tests/golden/" + name; }

void expectGolden(const std::string& name, const std::string& actual) {
  const char* update = std::getenv("TAGLINER_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites the golden file before it is read, so the comparison that
  // follows then passes.
  if (update && std::string(update) == "1") writeFile(goldenPath(name), actual);
  std::string expected = readFile(goldenPath(name));
  ASSERT_FALSE(expected.empty()) << "missing golden file " << name;
  if (expected == actual) return;
  size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  // The failure shows up to 80 bytes from each side, starting 40 before the first differing byte:
  // a difference at byte 100 shows bytes 60 to 139.
  ADD_FAILURE() << name << " differs at byte " << i << ": expected \""
                << expected.substr(i > 40 ? i - 40 : 0, 80) << "\" got \"" << actual.substr(i > 40 ? i - 40 : 0, 80)
                << "\"";
}

GsResult runGhostscript(const std::string& args, const std::string& psFile) {
  GsResult r;
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE " + args + " '" + psFile + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  // A gs ended by a signal gives status -1, the same as when popen fails.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}


}  // namespace tl::test
