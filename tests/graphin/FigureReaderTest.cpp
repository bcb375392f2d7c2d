// The figure files' recognition, their box comments and the reading of
// Ghostscript's reports, on texts written here.
#include <gtest/gtest.h>

#include <string>

#include "FigureFixtures.h"
#include "graphin/FigureReader.h"

namespace tl::test {
namespace {

// The same EPS bytes count as a figure when the graph check found unmarked PostScript, and not
// when it found a GRAPH file, so the verdict passed in decides as much as the bytes do.
TEST(FigureReader, RecognisesFigureFilesByTheirFirstBytes) {
  // A DOS EPS wrapping of the hand-made EPS text, built by the fixtures; its PostScript section is
  // expected back whole at the end of this test.
  const std::string dos = dosEps(kHandEps);
  // found is the graph check's verdict passed in; figure and source are what recogniseFigure
  // should return for those bytes.
  struct Case {
    const char* name;
    std::string bytes;
    GraphFound found;
    bool figure;
    FigureSource source;
  } cases[] = {
      {"EPS", std::string(kHandEps), GraphFound::UnmarkedPostScript, true, FigureSource::Eps},
      {"PostScript", std::string(kBoxlessPs), GraphFound::UnmarkedPostScript, true, FigureSource::PostScript},
      {"PDF", "%PDF-1.7\n%\xE2\xE3\n1 0 obj", GraphFound::NotAGraph, true, FigureSource::Pdf},
      {"DOS EPS", dos, GraphFound::NotAGraph, true, FigureSource::Eps},
      {"PDF word later", "x %PDF-1.7", GraphFound::NotAGraph, false, FigureSource::Eps},
      {"a GRAPH file", std::string(kHandEps), GraphFound::GraphPostScript, false, FigureSource::Eps},
      {"LIPS", "(O] 1 DAM", GraphFound::OrreryLips, false, FigureSource::Eps},
      {"text", "hello", GraphFound::NotAGraph, false, FigureSource::Eps},
  };
  // The PDF marker counts only at the very start: the same marker behind two other bytes gives no
  // figure.
  for (const Case& c : cases) {
    const FigureFile f = recogniseFigure(c.bytes, c.found);
    EXPECT_EQ(f.figure, c.figure) << c.name;
    // A refused file's source is not checked, so those cases carry Eps only to fill the field.
    if (f.figure) {
      EXPECT_EQ(f.source, c.source) << c.name;
    }
  }
  // A DOS EPS file gives its PostScript section, without header or preview.
  EXPECT_EQ(recogniseFigure(dos, GraphFound::NotAGraph).bytes, kHandEps);
}

// Dropping the last byte makes the section's stated end reach one byte past the file; a section
// whose bytes are not PostScript is refused even when it fits.
TEST(FigureReader, RefusesADosEpsWhoseSectionLiesOutsideTheFile) {
  std::string cut = dosEps(kHandEps);
  cut.resize(cut.size() - 1);
  EXPECT_FALSE(recogniseFigure(cut, GraphFound::NotAGraph).figure);
  std::string notPs = dosEps("garbage that is no PostScript");
  EXPECT_FALSE(recogniseFigure(notPs, GraphFound::NotAGraph).figure);
}

// The fine HiRes box wins only when it lies inside the coarse one; an (atend) box is taken from
// the trailer; a zero box, a non-numeric value or a box after %%EndComments without (atend) counts
// as no box.
TEST(FigureReader, ReadsTheBoxComments) {
  struct Case {
    const char* name;
    const char* text;
    bool found;
    PointBox box;
  } cases[] = {
      {"plain", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 10 20 310 220\n%%EndComments\n", true, {10, 20, 310, 220}},
      {"CR line ends", "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 1 2 3 4\r", true, {1, 2, 3, 4}},
      {"fine box preferred",
       "%!PS-Adobe-3.0\r\n%%BoundingBox: 9 19 311 221\r\n%%HiResBoundingBox: 9.5 19.25 310.75 220.5\r\n",
       true,
       {9.5, 19.25, 310.75, 220.5}},
      {"fine box outside the coarse one ignored",
       "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 100 100\n%%HiResBoundingBox: 0 0 300 300\n", true, {0, 0, 100, 100}},
      {"at the end",
       "%!PS-Adobe-3.0\n%%BoundingBox: (atend)\n%%EndComments\nstroke\n%%Trailer\n%%BoundingBox: 5 6 70 80\n%%EOF\n",
       true,
       {5, 6, 70, 80}},
      {"negative corner", "%!PS-Adobe-3.0\n%%BoundingBox: -50 -20 50 20\n", true, {-50, -20, 50, 20}},
      {"none", "%!PS-Adobe-3.0\n%%Title: x\n%%EndComments\n", false, {}},
      {"empty", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 0 0\n", false, {}},
      {"malformed", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 wide 10\n", false, {}},
      {"only in the body", "%!PS-Adobe-3.0\n%%EndComments\nfoo\n%%BoundingBox: 1 2 3 4\n", false, {}},
  };
  for (const Case& c : cases) {
    PointBox b;
    // The return value tells whether a box was found; b is compared only when one was.
    EXPECT_EQ(commentBoundingBox(c.text, b), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_DOUBLE_EQ(b.left, c.box.left) << c.name;
    EXPECT_DOUBLE_EQ(b.bottom, c.box.bottom) << c.name;
    EXPECT_DOUBLE_EQ(b.right, c.box.right) << c.name;
    EXPECT_DOUBLE_EQ(b.top, c.box.top) << c.name;
  }
}

// The report's boxes come back with 7200 taken off each coordinate on both axes: 7219.5 gives
// 19.5, 7229.25 gives 29.25, 7501 gives 301 and 7411 gives 211.
TEST(FigureReader, ReadsTheInkMeasureBackInTheFiguresOwnPoints) {
  const InkMeasure m = readInkMeasure(
      "%%TaglinerPages: 1\n%%BoundingBox: 7219 7229 7501 7411\n"
      "%%HiResBoundingBox: 7219.5 7229.25 7501 7411\n");
  // The fractional left and bottom show that the HiRes line is used over the integer one.
  ASSERT_TRUE(m.ok);
  EXPECT_TRUE(m.inked);
  EXPECT_EQ(m.pages, 1);
  EXPECT_DOUBLE_EQ(m.ink.left, 19.5);
  EXPECT_DOUBLE_EQ(m.ink.bottom, 29.25);
  EXPECT_DOUBLE_EQ(m.ink.right, 301);
  EXPECT_DOUBLE_EQ(m.ink.top, 211);

  // A page without ink reports zero pages and an all-zero box: it reads successfully, but as not
  // inked.
  const InkMeasure blank =
      readInkMeasure("%%TaglinerPages: 0\n%%BoundingBox: 0 0 0 0\n%%HiResBoundingBox: 0.000000 0.000000 0.000000 0.000000\n");
  EXPECT_TRUE(blank.ok);
  EXPECT_FALSE(blank.inked);
  // Text without the expected lines, such as an error report, gives ok false.
  EXPECT_FALSE(readInkMeasure("Error: /undefined in foo\n").ok);
}

// The crop box 50 40 250 150 is 200 wide and 110 high; a 90 rotation swaps these, so the page box
// runs from 0 to 110 across and from 0 to 200 up.
TEST(FigureReader, ReadsThePdfReportAndTurnsThePage) {
  const PdfFirstPage p = readPdfInfo(
      "        File has 3 pages\n\nProducer: x\n\n"
      "Page 1 MediaBox: [0 0 300 200] CropBox: [50 40 250 150]    Rotate = 90 \n");
  EXPECT_EQ(p.pages, 3);
  ASSERT_TRUE(p.hasMediaBox);
  ASSERT_TRUE(p.hasCropBox);
  EXPECT_EQ(p.rotate, 90);
  const PointBox b = pdfPageBox(p);
  EXPECT_DOUBLE_EQ(b.left, 0);
  EXPECT_DOUBLE_EQ(b.right, 110);  // the crop box is 200 x 110, turned
  EXPECT_DOUBLE_EQ(b.top, 200);

  // A 180 rotation keeps width and height; a crop box larger than the media box is clipped to it,
  // leaving 300 by 200.
  PdfFirstPage wide = p;
  wide.rotate = 180;
  wide.cropBox = {-100, -100, 1000, 1000};  // reaching past the media box: cut to it
  EXPECT_DOUBLE_EQ(pdfPageBox(wide).right, 300);
  EXPECT_DOUBLE_EQ(pdfPageBox(wide).top, 200);

  // A file with no pages reads as 0 pages; an error with no page count gives -1.
  EXPECT_EQ(readPdfInfo("   **** Warning: PDF document has no pages.\n\n        File has 0 page.\n").pages, 0);
  EXPECT_EQ(readPdfInfo("Error: something\n").pages, -1);
}

}  // namespace
}  // namespace tl::test
