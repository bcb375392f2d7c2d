// The inclusion wrapper of a figure, and the content comparison.
#include "document/Figure.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "document/Copyblock.h"
#include "document/Num16.h"
#include "document/PageLayout.h"

namespace tl {

namespace {

// The shortest text that reads back as the same double, so that a figure's
// record comes back from its comment line unchanged.
std::string number(double v) {
  char buf[40];
  // Adding 0.0 turns a negative zero into plain zero, so "-0" is never written. to_chars without a
  // format gives the shortest round-trip form, which fits in the 40 bytes.
  const auto r = std::to_chars(buf, buf + sizeof buf, v + 0.0);
  return std::string(buf, r.ptr);
}

}  // namespace

std::string figureBegin(const Figure& f) {
  // Converts figure points to frame mils: at scale 1, one point is 1000/72, about 13.89 mils.
  const double s = f.scale * kMilsPerPoint;
  std::string out;
  out += "/TaglinerFigureState save def\r\n";
  out += "/TaglinerDictCount countdictstack def\r\n";
  // The name literal is already on the operand stack when count runs, hence the 1 sub: the saved
  // value is the depth before this line.
  out += "/TaglinerOpCount count 1 sub def\r\n";
  out += "userdict begin\r\n";
  out += "/showpage { } def /copypage { } def /erasepage { } def\r\n";
  out += "/setpagedevice { pop } def /initgraphics { } def /initmatrix { } def /initclip { } def\r\n";
  out += "0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [ ] 0 setdash newpath\r\n";
  out += "/languagelevel where { pop languagelevel 1 ne { false setstrokeadjust false setoverprint } if } if\r\n";
  // Read right to left for a point: it is first shifted so the box's lower-left corner sits at the
  // origin, then scaled from points to mils, then moved to (frameX, frameY). The box corner
  // therefore lands exactly on the frame position.
  out += number(f.frameX) + " " + number(f.frameY) + " translate " + number(s) + " " + number(s) + " scale " +
         number(-f.box.left) + " " + number(-f.box.bottom) + " translate\r\n";
  out += "%%BeginDocument: figure\r\n";
  return out;
}

std::string figureEnd(std::string_view bytes, std::string_view beforeRestore) {
  // Empty bytes count as not ending in a line end, so %%EndDocument always starts a line of its
  // own.
  const bool endsInLineEnd = !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
  std::string out = endsInLineEnd ? "" : "\r\n";
  out += "%%EndDocument\r\n";
  // Both counts were taken before "userdict begin", so these loops drop whatever the figure pushed
  // and also end that userdict. The name TaglinerFigureState is then found again for the restore.
  out += "count TaglinerOpCount sub { pop } repeat\r\n";
  out += "countdictstack TaglinerDictCount sub { end } repeat\r\n";
  out += beforeRestore;
  out += "TaglinerFigureState restore\r\n";
  return out;
}

namespace {

// The graph area's centre and size in frame mils (x from -1000 to 9000, y
// from -1630 to 6370), and the letter sheet's centre in page mils.
constexpr double kAreaCentreX = 4000, kAreaCentreY = 2370;
constexpr double kAreaWidth = 10000, kAreaHeight = 8000;
constexpr int kSheetCentreX = 4250, kSheetCentreY = 5500;

// Floor for left and bottom, ceil for right and top, so the box in points always contains the box
// in mils.
int16_t pointsDown(double mils) { return wrap16(static_cast<long long>(std::floor(mils * 72.0 / 1000.0))); }
int16_t pointsUp(double mils) { return wrap16(static_cast<long long>(std::ceil(mils * 72.0 / 1000.0))); }

}  // namespace

void placeFigure(Figure& f, PageLayout& layout, Copyblock& copyblock) {
  // A box under one point in either direction counts as one, so the divisions below never divide
  // by zero. For a 612 x 792 box: w 8500, h 11000, scale min(1, 1.176, 0.727) = 0.727, frameX
  // round(4000 - 3090.9) = 909, frameY 2370 - 4000 = -1630.
  const double w = std::max(f.box.width(), 1.0) * kMilsPerPoint;
  const double h = std::max(f.box.height(), 1.0) * kMilsPerPoint;
  // Capped at 1: a figure is shrunk to fit the area but never enlarged.
  f.scale = std::min({1.0, kAreaWidth / w, kAreaHeight / h});
  f.frameX = std::round(kAreaCentreX - w * f.scale / 2);
  f.frameY = std::round(kAreaCentreY - h * f.scale / 2);

  copyblock.left = wrap16(static_cast<long long>(f.frameX));
  copyblock.bottom = wrap16(static_cast<long long>(f.frameY));
  // Right and top round up so the copyblock covers the whole scaled box. In the example, right =
  // ceil(909 + 6181.8) = 7091 and top = 6370.
  copyblock.right = wrap16(static_cast<long long>(std::ceil(f.frameX + w * f.scale)));
  copyblock.top = wrap16(static_cast<long long>(std::ceil(f.frameY + h * f.scale)));
  copyblock.width = wrap16(copyblock.right - copyblock.left);
  copyblock.height = wrap16(copyblock.top - copyblock.bottom);

  // Starts from a default layout, so fields not set below, such as layoutChanged, take their
  // defaults.
  layout = PageLayout{};
  // A square box stays portrait.
  layout.rotated = w > h;
  // Landscape: page x = originX - frame y, page y = originY + frame x.
  // Portrait: the page is the frame moved by the origin.
  double left, bottom, right, top;
  if (layout.rotated) {
    // These values put the area centre (4000, 2370) on the sheet centre: 6620 - 2370 = 4250 and
    // 1500 + 4000 = 5500.
    layout.originX = wrap16(kSheetCentreX + static_cast<int>(kAreaCentreY));
    layout.originY = wrap16(kSheetCentreY - static_cast<int>(kAreaCentreX));
    left = layout.originX - copyblock.top;
    right = layout.originX - copyblock.bottom;
    bottom = layout.originY + copyblock.left;
    top = layout.originY + copyblock.right;
  } else {
    // The portrait origin is (250, 3130), and the area centre plus it gives (4250, 5500). The
    // example's page box is 1159..7341 by 1500..9500 mils, which becomes 83..529 by 108..684
    // points.
    layout.originX = wrap16(kSheetCentreX - static_cast<int>(kAreaCentreX));
    layout.originY = wrap16(kSheetCentreY - static_cast<int>(kAreaCentreY));
    left = layout.originX + copyblock.left;
    right = layout.originX + copyblock.right;
    bottom = layout.originY + copyblock.bottom;
    top = layout.originY + copyblock.top;
  }
  layout.bboxLeft = pointsDown(left);
  layout.bboxBottom = pointsDown(bottom);
  layout.bboxRight = pointsUp(right);
  layout.bboxTop = pointsUp(top);
  layout.bboxWidth = wrap16(layout.bboxRight - layout.bboxLeft);
  layout.bboxHeight = wrap16(layout.bboxTop - layout.bboxBottom);
}

std::string figureComment(const Figure& f, size_t length) {
  static constexpr const char* kSources[] = {"eps", "ps", "pdf"};
  // The modulo keeps the index inside kSources for any source value. The fields follow in the
  // order a reader must take them back.
  std::string out = std::string(kFigureCommentWord) + " " + kSources[static_cast<int>(f.source) % 3] + " " +
                    std::to_string(length);
  for (double v : {f.box.left, f.box.bottom, f.box.right, f.box.top, f.ink.left, f.ink.bottom, f.ink.right, f.ink.top,
                   f.frameX, f.frameY, f.scale})
    out += " " + number(v);
  return out;
}

// Doubles are compared exactly. number() writes round-trip text, so a record read back from its
// comment compares equal.
bool sameFigure(const Figure& a, const Figure& b) {
  auto sameBox = [](const PointBox& x, const PointBox& y) {
    return x.left == y.left && x.bottom == y.bottom && x.right == y.right && x.top == y.top;
  };
  return a.source == b.source && sameBox(a.box, b.box) && sameBox(a.ink, b.ink) && a.frameX == b.frameX &&
         a.frameY == b.frameY && a.scale == b.scale;
}

}  // namespace tl
