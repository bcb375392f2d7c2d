// Figure files: the recognition by first bytes, the bounding box comments
// (CR, LF or CR LF line ends), and Ghostscript's reports read as text.
#include "graphin/FigureReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace tl {

namespace {

// The four bytes a DOS EPS file starts with, compared in order; its 30-byte header holds the
// offset and the length of the PostScript section as little-endian words at offsets 4 and 8.
constexpr unsigned char kDosEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
constexpr size_t kDosEpsHeader = 30;
// The measuring page: twice the offset in each direction.
constexpr const char* kMeasurePage = "<< /PageSize [14400 14400] >> setpagedevice\n";

// A prefix longer than s never matches, since substr then yields all of s, which is shorter than
// the prefix.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The byte at at+3 is the most significant, so the bytes 1E 00 00 00 give 30; the caller must
// leave four bytes from at, which recogniseFigure does by asking for the whole 30-byte header
// first.
uint32_t littleEndian32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// Calls f(line) for each line (without its end) until f returns false.
template <typename F>
void forEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!f(text.substr(start, end - start))) return;
    start = end + 1;
    // A CR directly followed by LF is one line end, so "a\r\nb" gives "a" and "b", while "a\n\rb"
    // gives "a", "" and "b"; nothing is reported after a final line end.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads up to n numbers separated by blanks (and the brackets and commas of
// Ghostscript's reports) from text; the count read.
int readNumbers(std::string_view text, double* out, int n) {
  int got = 0;
  size_t i = 0;
  while (got < n && i < text.size()) {
    const char c = text[i];
    if (isBlank(c) || c == '[' || c == ']' || c == ',') {
      ++i;
      continue;
    }
    double v = 0;
    // from_chars takes no leading '+' and no blanks, so reading stops at the first field that is
    // not a number; "[0 0 612 792]" gives 4.
    const auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (r.ec != std::errc()) break;
    out[got++] = v;
    i = static_cast<size_t>(r.ptr - text.data());
  }
  return got;
}

bool readBox(std::string_view text, PointBox& box) {
  double v[4];
  if (readNumbers(text, v, 4) != 4) return false;
  box = {v[0], v[1], v[2], v[3]};
  return true;
}

// Zero or negative width or height fails, so both an empty box and an inverted one are refused.
bool validBox(const PointBox& b) { return b.right > b.left && b.top > b.bottom; }

std::string_view afterWord(std::string_view line, std::string_view word) {
  // The caller has already matched word at the start of line, so substr never starts past the end.
  std::string_view rest = line.substr(word.size());
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  return rest;
}

// The value of a box comment in the header, or of its last occurrence in the
// file when the header defers it with "(atend)"; false when it is missing.
bool boxComment(std::string_view ps, std::string_view word, PointBox& box) {
  bool found = false, atEnd = false, inHeader = true;
  std::string_view value;
  forEachLine(ps, [&](std::string_view line) {
    if (inHeader) {
      // The header ends at %%EndComments or at the first non-empty line not starting with '%'; an
      // empty line keeps it open. The scan goes on into the body only when the header said
      // "(atend)".
      if (startsWith(line, "%%EndComments") || (!line.empty() && line[0] != '%')) {
        inHeader = false;
        return atEnd;
      }
      if (startsWith(line, word)) {
        value = afterWord(line, word);
        atEnd = startsWith(value, "(atend)");
        found = !atEnd;
        // A header value other than "(atend)" is taken at once, so the first such header line
        // wins.
        if (found) return false;
      }
      return true;
    }
    if (startsWith(line, word)) {
      value = afterWord(line, word);
      // In the body every match overwrites value, so the last occurrence in the file is the one
      // read.
      found = true;
    }
    return true;
  });
  return found && readBox(value, box) && validBox(box);
}

}  // namespace

FigureFile recogniseFigure(std::string_view bytes, GraphFound found) {
  FigureFile f;
  if (found == GraphFound::UnmarkedPostScript) {
    // Without any line end the whole file counts as its first line.
    const std::string_view firstLine = bytes.substr(0, bytes.find_first_of("\r\n"));
    f.figure = true;
    f.source = firstLine.find("EPSF") != std::string_view::npos ? FigureSource::Eps : FigureSource::PostScript;
    f.bytes = bytes;
    return f;
  }
  // The PDF and DOS EPS tests apply only to bytes that were found to be no graph at all; graphs
  // and files that are too big are never figures.
  if (found != GraphFound::NotAGraph) return f;
  if (startsWith(bytes, "%PDF-")) {
    f.figure = true;
    f.source = FigureSource::Pdf;
    f.bytes = bytes;
    return f;
  }
  if (bytes.size() >= kDosEpsHeader &&
      startsWith(bytes, std::string_view(reinterpret_cast<const char*>(kDosEpsMagic), 4))) {
    // The words are widened to 64 bits so that offset + length cannot wrap; offset 30 with length
    // 1000 needs at least 1030 bytes.
    const uint64_t offset = littleEndian32(bytes, 4), length = littleEndian32(bytes, 8);
    if (offset < kDosEpsHeader || length == 0 || offset + length > bytes.size()) return f;
    const std::string_view ps = bytes.substr(offset, length);
    if (!startsWith(ps, "%!PS-")) return f;
    f.figure = true;
    f.source = FigureSource::Eps;
    f.bytes = ps;
  }
  return f;
}

bool commentBoundingBox(std::string_view ps, PointBox& box) {
  PointBox coarse;
  if (!boxComment(ps, "%%BoundingBox:", coarse)) {
    if (!boxComment(ps, "%%HiResBoundingBox:", box)) return false;
    return true;
  }
  // The fine box counts when it lies within a point of the coarse one, as
  // the two comments describe the same box.
  PointBox fine;
  // For example, with a coarse box of 0 0 612 792, a fine box of 0.3 0.2 611.8 791.5 is used,
  // while one whose left is -2 is not, and the coarse box stands.
  if (boxComment(ps, "%%HiResBoundingBox:", fine) && fine.left >= coarse.left - 1 && fine.bottom >= coarse.bottom - 1 &&
      fine.right <= coarse.right + 1 && fine.top <= coarse.top + 1) {
    box = fine;
    return true;
  }
  box = coarse;
  return true;
}

std::string inkMeasureProgram(std::string_view ps) {
  Figure measure;
  measure.frameX = kMeasureOffset;
  measure.frameY = kMeasureOffset;
  measure.scale = 1 / kMilsPerPoint;
  std::string out = kMeasurePage;
  // The page counter is defined in userdict before the wrapper begins, and the print command
  // passed to figureEnd reads it after the figure has run.
  out += "/TaglinerPages 0 def\n";
  out += figureBegin(measure);
  // Redefined after figureBegin, showpage inside the figure only adds one to the counter instead
  // of showing the page.
  out += "/showpage { userdict /TaglinerPages 2 copy get 1 add put } def\n";
  out += ps;
  out += figureEnd(ps, "(%%TaglinerPages: ) print userdict /TaglinerPages get == flush\r\n");
  out += "showpage\n";
  return out;
}

std::vector<std::string> inkMeasureArguments() { return {"-sDEVICE=bbox"}; }

InkMeasure readInkMeasure(std::string_view report) {
  InkMeasure m;
  bool pages = false, box = false;
  forEachLine(report, [&](std::string_view line) {
    if (startsWith(line, "%%TaglinerPages:")) {
      double n = 0;
      pages = readNumbers(afterWord(line, "%%TaglinerPages:"), &n, 1) == 1;
      // The count is cut to a whole number; it counts toward ok only when a number followed the
      // word.
      m.pages = static_cast<int>(n);
    } else if (startsWith(line, "%%HiResBoundingBox:")) {
      box = readBox(afterWord(line, "%%HiResBoundingBox:"), m.ink);
    }
    return true;
  });
  m.ok = pages && box;
  // The device reports 0 0 0 0 for a page without ink.
  m.inked = m.ok && validBox(m.ink) && !(m.ink.left == 0 && m.ink.bottom == 0);
  if (!m.inked) {
    m.ink = {};
    return m;
  }
  // Removing the offset gives the figure's own points: a report of 7236 7272 7812 8064 becomes 36
  // 72 612 864.
  m.ink.left -= kMeasureOffset;
  m.ink.bottom -= kMeasureOffset;
  m.ink.right -= kMeasureOffset;
  m.ink.top -= kMeasureOffset;
  return m;
}

std::vector<std::string> pdfInfoArguments() { return {"-dNODISPLAY", "-dPDFINFO", "-dFirstPage=1", "-dLastPage=1"}; }

PdfFirstPage readPdfInfo(std::string_view report) {
  PdfFirstPage p;
  forEachLine(report, [&](std::string_view raw) {
    std::string_view line = raw;
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    if (startsWith(line, "File has ")) {
      double n = 0;
      // The 9 skips "File has "; pages stays -1 when no such line has a number.
      if (readNumbers(line.substr(9), &n, 1) == 1) p.pages = static_cast<int>(n);
    } else if (startsWith(line, "Page 1 ")) {
      const size_t media = line.find("MediaBox:");
      // The offsets 9, 8 and 8 skip "MediaBox:", "CropBox:" and "Rotate =", and the numbers are
      // read from there.
      if (media != std::string_view::npos) p.hasMediaBox = readBox(line.substr(media + 9), p.mediaBox);
      const size_t crop = line.find("CropBox:");
      if (crop != std::string_view::npos) p.hasCropBox = readBox(line.substr(crop + 8), p.cropBox);
      const size_t rotate = line.find("Rotate =");
      double r = 0;
      if (rotate != std::string_view::npos && readNumbers(line.substr(rotate + 8), &r, 1) == 1)
        p.rotate = static_cast<int>(r);
    }
    return true;
  });
  return p;
}

PointBox pdfPageBox(const PdfFirstPage& page) {
  // A box given corner first in either order.
  auto normal = [](PointBox b) {
    if (b.right < b.left) std::swap(b.left, b.right);
    if (b.top < b.bottom) std::swap(b.bottom, b.top);
    return b;
  };
  PointBox b = normal(page.mediaBox);
  if (page.hasCropBox) {
    const PointBox c = normal(page.cropBox);
    const PointBox cut = {std::max(b.left, c.left), std::max(b.bottom, c.bottom), std::min(b.right, c.right),
                          std::min(b.top, c.top)};
    // When the crop box misses the media box, the cut is empty and the media box alone is kept.
    if (validBox(cut)) b = cut;
  }
  double w = b.width(), h = b.height();
  // The sum brings negative angles into range: -90 gives 270, and 270 % 180 is 90, so the sides
  // are swapped, just as they are for 90, 270 and 450.
  if (((page.rotate % 360) + 360) % 180 == 90) std::swap(w, h);
  return {0, 0, w, h};
}

std::vector<std::string> pdfToEpsArguments() {
  return {"-sDEVICE=eps2write", "-dUseCropBox", "-dFirstPage=1", "-dLastPage=1", "-sOutputFile=-"};
}

}  // namespace tl
