// Helpers of the end-to-end scenarios (see E2eSupport.h). Page points are
// 1/72 inch with y upwards; frame mils as the document's origin procedure
// sets them; screen pixels at zoom 1, y downwards.
#include "E2eSupport.h"

#include <png.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "TestSupport.h"

namespace tl::test {

namespace {

// Wraps s in single quotes for sh and turns each ' into '\'' (close, escaped quote, reopen), so
// it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

// The exit code of a child that ended normally; -1 when it did not exit normally.
int waitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

// The keys go to dir/keys.txt, and the command first changes to dir so the relative names
// keys.txt, trace.txt and err.txt all land there. args are pasted in unquoted, standard input is
// /dev/null and standard output is dropped.
ProgramRun runHeadless(const std::string& dir, const std::string& keys, const std::string& args) {
  writeFile(dir + "/keys.txt", keys);
  std::string cmd = "cd " + quoted(dir) + " && " + quoted(TAGLINER_BINARY) +
                    " --headless --keys keys.txt --trace trace.txt " + args + " </dev/null >/dev/null 2>err.txt";
  ProgramRun r;
  r.exitCode = waitStatus(std::system(cmd.c_str()));
  r.trace = readFile(dir + "/trace.txt");
  r.errors = readFile(dir + "/err.txt");
  return r;
}

// Setting the format to RGB after the header read makes libpng convert any colour type to three
// bytes per pixel. A row stride of 0 asks for packed rows.
bool readPng(const std::string& path, Picture& out) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  img.format = PNG_FORMAT_RGB;
  std::vector<png_byte> buf(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  out.width = static_cast<int>(img.width);
  out.height = static_cast<int>(img.height);
  out.px.resize(static_cast<size_t>(out.width) * out.height);
  // Packs each pixel's three bytes as 0xRRGGBB; for example 0x12, 0x34, 0x56 give 0x123456.
  for (size_t i = 0; i < out.px.size(); ++i)
    out.px[i] = (uint32_t{buf[3 * i]} << 16) | (uint32_t{buf[3 * i + 1]} << 8) | buf[3 * i + 2];
  return true;
}

// Renders to psFile + ".pbm" on letter paper. gs output and errors are collected through the pipe
// into log. "Error" anywhere in that output counts as failure even when gs exits 0.
bool renderPage(const std::string& psFile, int dpi, Raster& out, std::string& log) {
  std::string pbm = psFile + ".pbm";
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -sPAPERSIZE=letter -r" + std::to_string(dpi) +
                    " -sOutputFile=" + quoted(pbm) + " " + quoted(psFile) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  std::array<char, 4096> chunk;
  size_t n;
  log.clear();
  while ((n = fread(chunk.data(), 1, chunk.size(), p)) > 0) log.append(chunk.data(), n);
  int status = waitStatus(pclose(p));
  if (status != 0 || log.find("Error") != std::string::npos) return false;
  return readPbm(pbm, out);
}

// Uses the txtwrite device with "-" as the output file, so the text arrives on the pipe. Since
// 2>&1 is added, gs messages mix into text. Only the exit code decides success.
bool extractText(const std::string& psFile, std::string& text) {
  std::string cmd = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + quoted(psFile) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  std::array<char, 4096> chunk;
  size_t n;
  text.clear();
  while ((n = fread(chunk.data(), 1, chunk.size(), p)) > 0) text.append(chunk.data(), n);
  return waitStatus(pclose(p)) == 0;
}

// The start values of ±2^30 make the first point set all four edges.
void Box::add(int x, int y) {
  left = std::min(left, x);
  right = std::max(right, x);
  top = std::min(top, y);
  bottom = std::max(bottom, y);
}

// Only rows above maxY, clipped to the picture's height, are scanned.
Box colourBox(const Picture& p, uint32_t rgb, int maxY) {
  Box b;
  for (int y = 0; y < std::min(maxY, p.height); ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y) == rgb) b.add(x, y);
  return b;
}

Box addedInk(const Raster& with, const Raster& without) {
  Box b;
  // Rasters of different sizes give the empty box.
  if (with.width != without.width || with.height != without.height) return b;
  for (int y = 0; y < with.height; ++y)
    for (int x = 0; x < with.width; ++x)
      if (with.at(x, y) && !without.at(x, y)) b.add(x, y);
  return b;
}

// Reads "X inch Y inch" from the origin procedure, 12 bytes after the start of "/setorigin {". For
// example "7.375 inch 1.5 inch translate 90 rotate" gives 7.375, 1.5 and rotated. rotated is set
// when "90 rotate" appears anywhere in the procedure.
bool readPlacement(const std::string& doc, PagePlacement& out) {
  size_t at = doc.find("/setorigin {");
  if (at == std::string::npos) return false;
  size_t end = doc.find("} def", at);
  if (end == std::string::npos) return false;
  std::istringstream in(doc.substr(at + 12, end - at - 12));
  std::string inch1, inch2;
  in >> out.originXInch >> inch1 >> out.originYInch >> inch2;
  if (!in || inch1 != "inch" || inch2 != "inch") return false;
  out.rotated = doc.substr(at, end - at).find("90 rotate") != std::string::npos;
  return true;
}

// A mil is 1/1000 inch (0.072 points). At 72 dpi, unrotated with the origin at 1 inch, raster (72,
// 720) is page point (72, 72) and frame (0, 0). On the default VGA screen that maps to sx = 1000 ×
// 0.0639 = 63.9 and sy = 6370 × 0.057875 + 7 = 375.66.
ScreenRect rasterToScreen(const Box& b, int dpi, const PagePlacement& pl, const ScreenGeometry& g) {
  const double pixelsPerMilX = g.maxX / 10000.0, pixelsPerMilY = g.mapHeight / 8000.0;
  auto toScreen = [&](double rx, double ry, double& sx, double& sy) {
    double px = rx * 72.0 / dpi;          // page points from the left edge
    double py = 792.0 - ry * 72.0 / dpi;  // page points from the bottom edge (letter)
    double ox = pl.originXInch * 72.0, oy = pl.originYInch * 72.0;
    double fx, fy;  // frame mils
    if (pl.rotated) {
      fx = (py - oy) / 0.072;
      fy = (ox - px) / 0.072;
    } else {
      fx = (px - ox) / 0.072;
      fy = (py - oy) / 0.072;
    }
    sx = (fx + 1000.0) * pixelsPerMilX;
    sy = (6370.0 - fy) * pixelsPerMilY + 7.0;
  };
  // Pixel edges, not centres: the box covers [left, right + 1).
  double x1, y1, x2, y2;
  toScreen(b.left, b.top, x1, y1);
  toScreen(b.right + 1, b.bottom + 1, x2, y2);
  // min and max restore the order, because the rotation and the y flips can swap the corners.
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

namespace {

// Splits on CR LF only. A last piece without CR LF is kept, and a trailing CR LF adds no empty
// line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> r;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    r.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return r;
}

}  // namespace

// 14 is the length of "%StartLabels\r\n". Lines before the first "font" line, such as "dobar",
// belong to no group.
std::vector<std::string> labelGroups(const std::string& doc) {
  size_t start = doc.find("%StartLabels\r\n");
  size_t end = doc.find("%EndLabels\r\n");
  std::vector<std::string> groups;
  if (start == std::string::npos || end == std::string::npos || end < start) return groups;
  start += 14;
  for (const std::string& line : lines(doc.substr(start, end - start))) {
    if (line.rfind("font", 0) == 0) groups.emplace_back();
    if (!groups.empty()) groups.back() += line + "\r\n";
  }
  return groups;
}

// Keeps the document up to the section start, plus a leading "dobar" line if there is one, then
// the given labels, then everything from %EndLabels on. When either marker is missing, the
// document comes back unchanged.
std::string withLabels(const std::string& doc, const std::vector<std::string>& labels) {
  size_t start = doc.find("%StartLabels\r\n");
  size_t end = doc.find("%EndLabels\r\n");
  if (start == std::string::npos || end == std::string::npos || end < start) return doc;
  start += 14;
  std::string head = doc.substr(0, start);
  if (doc.compare(start, 7, "dobar\r\n") == 0) head += "dobar\r\n";
  std::string r = head;
  for (const std::string& l : labels) r += l;
  return r + doc.substr(end);
}

}  // namespace tl::test
