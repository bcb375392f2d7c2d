// The inclusion wrapper of a figure, and the content comparison.
#include "document/Figure.h"

#include <cstdio>

namespace tl {

namespace {

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

}  // namespace

std::string figureBegin(const Figure& f) {
  const double s = f.scale * kMilsPerPoint;
  std::string out;
  out += "/TaglinerFigureState save def\r\n";
  out += "/TaglinerDictCount countdictstack def\r\n";
  out += "/TaglinerOpCount count 1 sub def\r\n";
  out += "userdict begin\r\n";
  out += "/showpage { } def /copypage { } def /erasepage { } def\r\n";
  out += "/setpagedevice { pop } def /initgraphics { } def /initmatrix { } def /initclip { } def\r\n";
  out += "0 setgray 0 setlinecap 1 setlinewidth 0 setlinejoin 10 setmiterlimit [ ] 0 setdash newpath\r\n";
  out += "/languagelevel where { pop languagelevel 1 ne { false setstrokeadjust false setoverprint } if } if\r\n";
  out += number(f.frameX) + " " + number(f.frameY) + " translate " + number(s) + " " + number(s) + " scale " +
         number(-f.box.left) + " " + number(-f.box.bottom) + " translate\r\n";
  out += "%%BeginDocument: figure\r\n";
  return out;
}

std::string figureEnd(bool bytesEndInNewline) {
  std::string out = bytesEndInNewline ? "" : "\r\n";
  out += "%%EndDocument\r\n";
  out += "count TaglinerOpCount sub { pop } repeat\r\n";
  out += "countdictstack TaglinerDictCount sub { end } repeat\r\n";
  out += "TaglinerFigureState restore\r\n";
  return out;
}

bool sameFigure(const Figure& a, const Figure& b) {
  auto sameBox = [](const PointBox& x, const PointBox& y) {
    return x.left == y.left && x.bottom == y.bottom && x.right == y.right && x.top == y.top;
  };
  return a.source == b.source && sameBox(a.box, b.box) && sameBox(a.ink, b.ink) && a.frameX == b.frameX &&
         a.frameY == b.frameY && a.scale == b.scale;
}

}  // namespace tl
