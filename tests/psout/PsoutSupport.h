// Helpers of the output tests: a session ready to write, documents captured
// in memory, golden files, and Ghostscript runs (rendering to a bitmap).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"

namespace tl::test {

// Sets the per-run texts a cycle start would set (trailer, font0 line).
void prepareForOutput(Session& s);
// Writes the document into memory; the bytes (the write must succeed).
std::string writeToMemory(Session& s);
// A label at the head of the list.
Label& addLabel(Session& s, std::string_view text, uint16_t x, uint16_t y, uint8_t style, int16_t points,
                uint8_t background = 0, int16_t direction = 0);
// The lines of a document split at CR LF (the last, empty piece dropped).
std::vector<std::string> crlfLines(std::string_view doc);

// tests/golden/<name>; with TAGLINER_UPDATE_GOLDEN=1 in the environment the
// file is written from actual first.
std::string goldenPath(const std::string& name);
void expectGolden(const std::string& name, const std::string& actual);

struct GsResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};
// Runs gs with the given arguments (paths are our own) on a document file.
GsResult runGhostscript(const std::string& args, const std::string& psFile);


}  // namespace tl::test
