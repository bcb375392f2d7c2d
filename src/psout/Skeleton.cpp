// The fixed sections of the output document: the header comments, the prolog
// of abbreviations and procedures, and the setup section that places and
// scales the page. Data values: the bounding box in points, the origin in
// page mils (user x to the right, y up; landscape turns the axes 90 degrees
// counter-clockwise). Every line ends with CR LF.
#include "psout/Skeleton.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "document/Num16.h"
#include "document/PageLayout.h"
#include "platform/OutputFile.h"
#include "session/ProgramState.h"

namespace tl {

namespace {

constexpr std::string_view kHeadLines[] = {
    "%!PS-Adobe-2.0",
    "%%Creator: Avery N. Calder",
    "%%Title:   TAGLINER graph",
};

constexpr std::string_view kPrologStart[] = {
    "save",
    "%Abbreviations",
    "/cpt /currentpoint    load   def",
    "/l    /lineto         load   def",
    "/m    /moveto         load   def",
    "/sd   /setdash        load   def",
    "/sf   /setfont        load   def",
    "/sg   /setgray        load   def",
    "/st   /stroke         load   def",
    "/inch { 72 mul } def",
    "/linethick 10 def     %default line thickness",
};

constexpr std::string_view kPrologEnd[] = {
    "             0 0 m } def",
    "/dobar { 28 setlinewidth barxl bary m",
    "          barxr bary l st } def",
    "/ss1 1 string def",
    "/x1 0 def /x2 0 def /y1 0 def /y2 0 def",
    "/charbox {           % find largest char. height",
    "           { ss1 0 3 2 roll put ss1 false charpath",
    "             pathbbox cpt newpath m",
    "             dup y2 gt { /y2 exch def } { pop } ifelse",
    "             pop",
    "             dup y1 lt { /y1 exch def } { pop } ifelse",
    "             pop",
    "           } forall",
    "        } bind def",
    "/fillbox {",
    "        dup gsave",
    "        cpt newpath m",
    "        cpt /y1 exch def /x1 exch def",
    "        cpt /y2 exch def pop",
    "        charbox",
    "        /x2 cpt pop def",
    "        /dely y2 y1 sub 9 div def",
    "        /x1 x1 dely sub def",
    "        /x2 x2 dely add def",
    "        /y1 y1 dely sub def",
    "        /y2 y2 dely add def",
    "        x1 y1 moveto",
    "        x2 y1 lineto",
    "        x2 y2 lineto",
    "        x1 y2 lineto",
    "        closepath",
    "        1 sg fill",
    "        grestore",
    "    } bind def",
    "/s { fillbox show } bind def",
    "/rs { 90 rotate s -90 rotate } bind def",
    "/rsho { 90 rotate show -90 rotate } bind def",
};

constexpr std::string_view kSetupLines[] = {
    "%%BeginSetup",
    "gsave",
    "statusdict dup",
    "/waittimeout 10 put",
    "/jobname (TAGLINER) put",
    "newpath",
    "setorigin",
    "0.072 0.072 scale                % set scale to 1/1000's inch",
    "linethick setlinewidth",
    // A graph body may show text without choosing a font (the plotting
    // program sets one before the part that is copied): it prints in font0,
    // as the screen draws it.
    "font0 sf",
    "%%EndSetup",
};

}  // namespace

std::string formatInches(int16_t mils) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%6.3f", static_cast<double>(mils) / 1000.0);
  return buf;
}

void writeHeaderAndProlog(const PageLayout& p, OutputFile& out) {
  for (auto line : kHeadLines) out.writeLine(line);
  out.writeLine("%%BoundingBox: " + std::to_string(p.bboxLeft) + "  " + std::to_string(p.bboxBottom) + "  " +
                std::to_string(p.bboxRight) + "  " + std::to_string(p.bboxTop));
  out.writeLine("%%Pages: 1");
  out.writeLine("%%EndComments");
  out.writeLine("% This printout is from " + std::string(kVersionText) + ", written by Avery N. Calder.");
  out.writeLine("% Tagliner operates on the output of L. P. Okafor's ORRERY or ORRERYPS ");
  out.writeLine("% program.  The output file drives a Postscript printer.");
  out.writeLine("% ------------------------ Prologue  -------------------------------");
  for (auto line : kPrologStart) out.writeLine(line);
  const VgBar bar = vgBar(p);
  out.writeLine("/barxl " + std::to_string(bar.left) + " def");
  out.writeLine("/barxr " + std::to_string(bar.right) + " def");
  out.writeLine("/bary " + std::to_string(bar.y) + " def");
  out.writeLine("/setorigin { " + formatInches(p.originX) + " inch " + formatInches(p.originY) + " inch translate");
  if (p.rotated) out.writeLine("             90 rotate");
  for (auto line : kPrologEnd) out.writeLine(line);
}

void writeSetup(OutputFile& out) {
  for (auto line : kSetupLines) out.writeLine(line);
}

}  // namespace tl
