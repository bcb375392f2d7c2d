// Reading documents: every fixture and golden document gives the document the
// interactive open gave before reading stood on its own (the values below were
// recorded from it), with nothing shown or said; the same bytes always give
// the same document; what the reader reports for each kind of file.
#include "graphin/DocumentReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GraphGen.h"
#include "TestSupport.h"
#include "document/Document.h"
#include "platform/Trace.h"

namespace tl {
namespace {

using test::Rig;

// Each label from the head: x y points style background direction textFont
// charSize fontSlot fontDef text.
std::string describeLabels(const Document& d) {
  std::ostringstream o;
  // Walks the list from head along next pointers, so an empty list adds no lines and a document
  // without labels ends its description at the trailer line. The enum fields go through int, so
  // the recorded lines hold plain numbers rather than whatever the enum would stream as.
  for (const Label* x = d.labels.head; x; x = x->next)
    o << "label " << x->x << " " << x->y << " " << x->pointSize << " " << int(x->fontStyle) << " "
      << int(x->background) << " " << x->direction << " " << x->textFont << " " << x->charSize << " " << x->fontSlot
      << " " << Trace::quote(x->fontDef) << " " << Trace::quote(x->text) << "\n";
  return o.str();
}

// The document as lines: the graph's kind, block size and section positions;
// box, origin and flags of the layout; the copyblock and VG flag; the three
// texts; then the labels.
std::string describe(const Document& d) {
  std::ostringstream o;
  const GraphBuffer& g = d.graph;
  // Positions as the block reports them. For orrery.lip the recorded line reads size 300 and data
  // 288: with the ten spare bytes this is a 290-byte file, and the data ends two bytes before the
  // file does.
  o << "kind " << int(g.kind()) << " size " << g.lastPos() << " data " << g.dataLength() << " body " << g.bodyStart()
    << " graph " << g.graphStart() << "-" << g.graphEnd() << " labels " << g.labelsStart() << "-" << g.labelsEnd()
    << " prolog " << g.prologEnd() << " fonts " << g.fontsStart() << "-" << g.fontsEnd() << "\n";
  const PageLayout& l = d.layout;
  // Box, origin and the two layout flags, in the order the recorded strings expect; a field added
  // here changes every entry of kRecorded.
  o << "box " << l.bboxLeft << " " << l.bboxBottom << " " << l.bboxRight << " " << l.bboxTop << " " << l.bboxWidth
    << " " << l.bboxHeight << " origin " << l.originX << " " << l.originY << " rotated " << l.rotated << " changed "
    << l.layoutChanged << "\n";
  const Copyblock& c = d.copyblock;
  // The VG flag goes on this line because the recorded VG document, golden/viewgraph.ps, also
  // differs in its copyblock, and both show together on one line.
  o << "copyblock " << c.left << " " << c.bottom << " " << c.right << " " << c.top << " " << c.width << " " << c.height
    << " vg " << d.vgFormat << "\n";
  // The texts are quoted, so the CR LF pairs and the trailing control byte appear as escapes in
  // the recorded strings and a one-byte difference shows up in the failure message.
  o << "font0 " << Trace::quote(d.fontLine) << "\n";
  o << "setorigin " << Trace::quote(d.setoriginText) << "\n";
  o << "trailer " << Trace::quote(d.trailerText) << "\n";
  // Labels come last, so a document with an extra or a missing label differs only in the tail of
  // the description.
  o << describeLabels(d);
  return o.str();
}

std::string testFile(const std::string& relative) {
  // The path is relative to the tests directory of the source tree given by TAGLINER_SOURCE_DIR,
  // for example "fixtures/orrery.lip" or "golden/labels.ps".
  return test::readFile(std::string(TAGLINER_SOURCE_DIR) + "/tests/" + relative);
}

// The block holds the file and ten spaces behind it; a LIPS graph's end
// repair, ",E;" at the end of the data, is the only change.
void expectBlockHoldsTheFile(const GraphBuffer& g, const std::string& file) {
  // The block is 1-based and ten bytes longer than the file. The 290-byte orrery.lip gives lastPos
  // 300.
  ASSERT_EQ(g.lastPos(), file.size() + 10);
  // Any kind other than PostScript gets the LIPS end repair. Callers pass only documents read
  // successfully, so a kind of None never reaches here.
  const bool lips = g.kind() != GraphKind::PostScript;
  for (long p = 1; p <= g.lastPos(); ++p) {
    // Skips the last three data positions, dataLength-2 to dataLength, which the repair
    // overwrites. For orrery.lip, with data 288, these are positions 286, 287 and 288, checked
    // below instead.
    if (lips && p > g.dataLength() - 3 && p <= g.dataLength()) continue;
    // Position p holds file byte p-1. Past the file's end, every position must be a space.
    const uint8_t want = p <= static_cast<long>(file.size()) ? static_cast<uint8_t>(file[p - 1]) : ' ';
    ASSERT_EQ(g.at(p), want) << "position " << p;
  }
  if (lips) {
    // The three repaired bytes must spell ",E;", ending exactly at dataLength.
    EXPECT_EQ(g.at(g.dataLength() - 2), ',');
    EXPECT_EQ(g.at(g.dataLength() - 1), 'E');
    EXPECT_EQ(g.at(g.dataLength()), ';');
  }
}

// One expected reading: a file relative to tests/, the kind the reader must report for it, and the
// full describe() text it must produce.
struct Recorded {
  const char* file;
  GraphFound found;
  const char* document;
};

// On a VGA screen.
const Recorded kRecorded[] = {
    {"fixtures/fuzz_graph_stray_markers_first_save.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 587 data 534 body 482 graph 482-535 labels 535-535 prolog 369 fonts 298-356\n"
     "box 18 36 594 756 576 720 origin 1000 1250 rotated 0 changed 0\n"
     "copyblock -750 -750 7250 9250 8000 10000 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  1.000 inch  1.250 inch translate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 192 260 20 1 0 0 3 0 0 \"\" \"one\"\n"},
    {"fixtures/fuzz_graph_stray_markers_resave.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 818 data 765 body 623 graph 623-688 labels 713-765 prolog 510 fonts 497-497\n"
     "box 18 36 594 756 576 720 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock -1000 -875 9000 7125 10000 8000 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  set scale to 1/1000's inch\\r\\n%%EndSetup\\r\\n%StartGraph\\r\\n1000 1000 m\\r\\n6000 1000 l\\r\\nstroke\\r\\n3000 500 m\\r\\n(Time \\\\(s\\\\)) s\\x98\\x90\\x88\\xF2\\xF5\\xDA\\xBA\\x8FdGraph\\r\\n%StartLabels\\r\\nfont1 sf\\r\\n2333 4120 m\\r\\n(A) show\\r\\nfont2 sf\\r\\n(B) show\\r\\nshowpage grestolefont def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"},
    {"fixtures/marksmith-font2.lip", GraphFound::MarksmithLips,
     "kind 1 size 324 data 312 body 136 graph 0-314 labels 0-0 prolog 0 fonts 0-0\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\\r\\n             90 rotate                      % landscape\\r\\n             0 0 m  } def                   % move to new origin\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 320 141 24 0 0 0 3 0 0 \"\" \"Peak \\\"B\\\"\"\n"
     "label 192 92 18 3 0 0 3 0 0 \"\" \"Peak A\"\n"},
    {"fixtures/marksmith-page.lip", GraphFound::MarksmithLips,
     "kind 1 size 195 data 183 body 77 graph 0-185 labels 0-0 prolog 0 fonts 0-0\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\\r\\n             90 rotate                      % landscape\\r\\n             0 0 m  } def                   % move to new origin\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 383 411 24 0 0 0 3 0 0 \"\" \"Fig. 3\"\n"},
    {"fixtures/orrery.lip", GraphFound::OrreryLips,
     "kind 0 size 300 data 288 body 14 graph 0-290 labels 0-0 prolog 0 fonts 0-0\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\\r\\n             90 rotate                      % landscape\\r\\n             0 0 m  } def                   % move to new origin\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"},
    {"fixtures/orreryps.ps", GraphFound::GraphPostScript,
     "kind 2 size 682 data 641 body 421 graph 421-631 labels 641-641 prolog 317 fonts 317-317\n"
     "box 18 36 594 756 576 720 origin 1000 1250 rotated 0 changed 0\n"
     "copyblock -750 -750 7250 9250 8000 10000 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin { 1 inch 1.25 inch translate  % move to starting point\\r\\n             0 0 m  } def  \"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"},
    {"fixtures/readback_missing_m.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 818 data 765 body 623 graph 623-688 labels 713-765 prolog 510 fonts 298-497\n"
     "box 18 36 594 756 576 720 origin 1000 1250 rotated 0 changed 0\n"
     "copyblock -750 -750 7250 9250 8000 10000 vg 0\n"
     "font0 \"/font0 /Helvetica findfont 167 scalefont def\"\n"
     "setorigin \"/setorigin {  1.000 inch  1.250 inch translate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 213 137 20 0 0 0 3 0 0 \"\" \"A\"\n"
     "label 70 370 13 3 0 0 3 0 0 \"\" \"B\"\n"},
    {"fixtures/readback_nofont0.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 671 data 618 body 482 graph 482-547 labels 572-619 prolog 369 fonts 298-356\n"
     "box 18 36 594 756 576 720 origin 1000 1250 rotated 0 changed 0\n"
     "copyblock -750 -750 7250 9250 8000 10000 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  1.000 inch  1.250 inch translate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 192 260 20 1 0 0 3 0 0 \"\" \"one\"\n"},
    {"fixtures/readback_sizes.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 978 data 925 body 623 graph 623-688 labels 713-926 prolog 510 fonts 298-497\n"
     "box 18 36 594 756 576 720 origin 1000 1250 rotated 0 changed 0\n"
     "copyblock -750 -750 7250 9250 8000 10000 vg 0\n"
     "font0 \"/font0 /Helvetica findfont 167 scalefont def\"\n"
     "setorigin \"/setorigin {  1.000 inch  1.250 inch translate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 213 137 20 0 0 0 3 0 0 \"\" \"twenty\"\n"
     "label 128 260 13 3 1 0 3 0 0 \"\" \"thirteen (b) \\\\\"\n"
     "label 256 202 60 4 1 1 3 0 0 \"\" \"sixty nested x\"\n"
     "label 383 318 60 4 0 1 3 0 0 \"\" \"unknown\"\n"},
    {"fixtures/tagliner_written.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 8570 data 8517 body 8226 graph 8226-8325 labels 8350-8518 prolog 8001 fonts 1956-7988\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  7.375 inch  1.500 inch translate\\r\\n             90 rotate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 250 320 13 3 0 0 3 0 0 \"\" \"Energy\"\n"
     "label 300 120 13 3 1 0 3 0 0 \"\" \"peak (a)\"\n"
     "label 60 200 20 0 0 1 3 0 0 \"\" \"Flux \\\\ area\"\n"
     "label 480 30 36 5 0 0 3 0 0 \"\" \"ORVEL\"\n"},
    {"golden/labels.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 2814 data 2761 body 2467 graph 2467-2467 labels 2492-2762 prolog 2242 fonts 1932-2229\n"
     "box 0 0 612 792 612 792 origin 1000 1000 rotated 0 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  1.000 inch  1.000 inch translate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 100 250 13 3 1 0 3 0 0 \"\" \"back\\\\slash\"\n"
     "label 300 400 13 4 0 0 3 0 0 \"\" \"abg\"\n"
     "label 500 300 36 1 1 1 3 0 0 \"\" \"up, opaque (b)\"\n"
     "label 60 300 12 2 0 1 3 0 0 \"\" \"up, transparent\"\n"
     "label 200 150 20 0 1 0 3 0 0 \"\" \"Times 20 opaque\"\n"
     "label 100 100 13 3 0 0 3 0 0 \"\" \"Helvetica-Bold 13\"\n"},
    {"golden/lips_body.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 2526 data 2473 body 2256 graph 2256-2437 labels 2462-2474 prolog 2031 fonts 1956-2018\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  7.375 inch  1.500 inch translate\\r\\n             90 rotate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"},
    {"golden/negative_origin.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 2433 data 2380 body 2308 graph 2308-2308 labels 2333-2381 prolog 2083 fonts 1962-2070\n"
     "box -36 72 576 720 612 648 origin -500 -12000 rotated 1 changed 0\n"
     "copyblock 13000 -8500 22000 0 9000 8500 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin { -0.500 inch -12.000 inch translate\\r\\n             90 rotate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 10 10 10 2 0 0 3 0 0 \"\" \"edge\"\n"},
    {"golden/no_labels.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 2345 data 2292 body 2256 graph 2256-2256 labels 2281-2293 prolog 2031 fonts 1956-2018\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  7.375 inch  1.500 inch translate\\r\\n             90 rotate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"},
    {"golden/ps_body.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 2398 data 2345 body 2256 graph 2256-2309 labels 2334-2346 prolog 2031 fonts 1956-2018\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock 0 0 8500 6250 8500 6250 vg 0\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  7.375 inch  1.500 inch translate\\r\\n             90 rotate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"},
    {"golden/viewgraph.ps", GraphFound::TaglinerPostScript,
     "kind 2 size 8350 data 8297 body 8178 graph 8178-8178 labels 8203-8298 prolog 7953 fonts 1956-7940\n"
     "box 0 0 612 792 612 792 origin 7375 1500 rotated 1 changed 0\n"
     "copyblock -250 245 8250 6495 8500 6250 vg 1\n"
     "font0 \"/font0 /Helvetica-Bold findfont 181 scalefont def\"\n"
     "setorigin \"/setorigin {  7.375 inch  1.500 inch translate\\r\\n             90 rotate\\r\\n             0 0 m } def\\r\\n\"\n"
     "trailer \"showpage grestore \\r\\nrestore\\r\\n%%Trailer\\r\\n\\x04\"\n"
     "label 250 40 20 3 0 0 3 0 0 \"\" \"Results\"\n"
     "label 480 30 36 5 0 0 3 0 0 \"\" \"ORVEL\"\n"},
};

// Each file is read into the session's own document on a started VGA display. The trace and
// framebuffer are checked before and after, proving that reading neither draws nor writes to the
// trace.
TEST(DocumentReader, GivesTheRecordedDocumentOfEveryFixtureAndGoldenDocument) {
  for (const Recorded& r : kRecorded) {
    // Names the file in any failure message from this iteration.
    SCOPED_TRACE(r.file);
    Rig rig;
    rig.startDisplay();
    const std::string bytes = testFile(r.file);
    ASSERT_FALSE(bytes.empty());
    // Snapshots are taken after startDisplay, so only what readDocument itself emits counts as a
    // change.
    const std::string traceBefore = rig.traceText();
    const std::vector<uint8_t> screenBefore = rig.fb.pixels;
    // Into the session's own document: still nothing is said or drawn.
    Document& doc = rig.s().doc;
    // The same name "graph.ps" is used for every file, LIPS ones included. The frame comes from
    // the display, so the label positions below are VGA pixels.
    const ReadResult result = readDocument(bytes, "graph.ps", doc.frame, doc);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.found, r.found);
    // A successful read leaves the reason empty; SaysWhatEachKindOfFileIs checks the converse,
    // that a refusal gives a non-empty reason.
    EXPECT_EQ(result.reason, "");
    EXPECT_EQ(describe(doc), r.document);
    // Checks byte for byte that the block holds the file just read. Together with the describe()
    // check, this proves the reader dropped or moved nothing.
    expectBlockHoldsTheFile(doc.graph, bytes);
    EXPECT_EQ(rig.traceText(), traceBefore);
    // The whole pixel vectors are compared with ==, so one changed pixel fails the check.
    EXPECT_TRUE(rig.fb.pixels == screenBefore);
  }
}

// An adapter to start the display with, a file, and the describeLabels() text expected in that
// adapter's frame.
struct RecordedLabels {
  Adapter adapter;
  const char* file;
  const char* labels;
};

// Label positions are unzoomed pixels of the frame the reader is given.
const RecordedLabels kRecordedLabels[] = {
    {Adapter::Cga, "fixtures/marksmith-font2.lip",
     "label 320 62 24 0 0 0 3 0 0 \"\" \"Peak \\\"B\\\"\"\n"
     "label 192 42 18 3 0 0 3 0 0 \"\" \"Peak A\"\n"},
    {Adapter::Cga, "fixtures/readback_sizes.ps",
     "label 213 61 20 0 0 0 3 0 0 \"\" \"twenty\"\n"
     "label 128 111 13 3 1 0 3 0 0 \"\" \"thirteen (b) \\\\\"\n"
     "label 256 87 60 4 1 1 3 0 0 \"\" \"sixty nested x\"\n"
     "label 383 135 60 4 0 1 3 0 0 \"\" \"unknown\"\n"},
    {Adapter::Cga, "golden/labels.ps",
     "label 100 107 13 3 1 0 3 0 0 \"\" \"back\\\\slash\"\n"
     "label 300 169 13 4 0 0 3 0 0 \"\" \"abg\"\n"
     "label 500 128 36 1 1 1 3 0 0 \"\" \"up, opaque (b)\"\n"
     "label 60 128 12 2 0 1 3 0 0 \"\" \"up, transparent\"\n"
     "label 200 66 20 0 1 0 3 0 0 \"\" \"Times 20 opaque\"\n"
     "label 100 45 13 3 0 0 3 0 0 \"\" \"Helvetica-Bold 13\"\n"},
    {Adapter::HercMono, "fixtures/marksmith-font2.lip",
     "label 360 103 24 0 0 0 3 0 0 \"\" \"Peak \\\"B\\\"\"\n"
     "label 216 68 18 3 0 0 3 0 0 \"\" \"Peak A\"\n"},
    {Adapter::HercMono, "fixtures/readback_sizes.ps",
     "label 240 101 20 0 0 0 3 0 0 \"\" \"twenty\"\n"
     "label 144 189 13 3 1 0 3 0 0 \"\" \"thirteen (b) \\\\\"\n"
     "label 288 147 60 4 1 1 3 0 0 \"\" \"sixty nested x\"\n"
     "label 431 231 60 4 0 1 3 0 0 \"\" \"unknown\"\n"},
    {Adapter::HercMono, "golden/labels.ps",
     "label 112 182 13 3 1 0 3 0 0 \"\" \"back\\\\slash\"\n"
     "label 337 290 13 4 0 0 3 0 0 \"\" \"abg\"\n"
     "label 562 218 36 1 1 1 3 0 0 \"\" \"up, opaque (b)\"\n"
     "label 68 218 12 2 0 1 3 0 0 \"\" \"up, transparent\"\n"
     "label 225 110 20 0 1 0 3 0 0 \"\" \"Times 20 opaque\"\n"
     "label 112 74 13 3 0 0 3 0 0 \"\" \"Helvetica-Bold 13\"\n"},
};

// Only the labels are compared, since the frame changes where they land. Take "twenty" in
// readback_sizes.ps: it is x 213, y 137 on VGA, x 213, y 61 on CGA, and x 240, y 101 on HercMono.
// So CGA keeps x and shrinks y, while HercMono changes both.
TEST(DocumentReader, PlacesLabelsInTheFrameOfEveryMode) {
  for (const RecordedLabels& r : kRecordedLabels) {
    SCOPED_TRACE(r.file);
    // Each entry starts its own rig with that entry's adapter, so frames of different modes never
    // mix.
    Rig rig("", r.adapter);
    rig.startDisplay();
    Document doc;
    // Reads into a separate Document while borrowing the session's frame, so the session's
    // document plays no part.
    ASSERT_TRUE(readDocument(testFile(r.file), "graph", rig.s().doc.frame, doc).ok);
    EXPECT_EQ(describeLabels(doc), r.labels);
  }
}

// Files of every kind the reader meets, refused ones included.
std::vector<std::string> everyKindOfFile() {
  // The recorded fixture and golden files, followed by inputs the reader refuses or handles
  // outside the table: empty, plain text, PostScript without our title, a short LIPS header line,
  // and a generated Marksmith LIPS graph.
  std::vector<std::string> files;
  for (const Recorded& r : kRecorded) files.push_back(testFile(r.file));
  files.push_back("");
  files.push_back("hello world\r\n");
  files.push_back("%!PS-Adobe-2.0\r\n%%Title: nothing of ours\r\nshowpage\r\n");
  files.push_back("(O] x DAM MAP 1,2;EXIT;\r\n\x0c");
  files.push_back(gen::makeGraph(gen::Family::MarksmithLips, 4000, 5));
  return files;
}

// Reading must depend only on the bytes and the frame. A document that earlier held something else
// must end up equal to a fresh one.
TEST(DocumentReader, TheSameBytesGiveTheSameDocument) {
  const PixelFrame frame = makePixelFrame(639, 463);
  const std::string other = testFile("golden/viewgraph.ps");
  for (const std::string& bytes : everyKindOfFile()) {
    SCOPED_TRACE(bytes.substr(0, 40));
    Document fresh;
    // The reference: the same bytes read into a default-constructed document.
    const ReadResult first = readDocument(bytes, "graph", frame, fresh);
    // A document that held another graph, with labels, VG on and a changed layout.
    Document used;
    // Fills the document with golden/viewgraph.ps, which has VG on and two labels, read on a
    // 639x335 frame unlike the 639x463 one used below. Its result is not checked.
    readDocument(other, "other", makePixelFrame(639, 335), used);
    // These flags are set by hand so that a reader which kept layout state from the last graph
    // would fail here.
    used.layout.layoutChanged = true;
    used.layout.rotated = false;
    // The extra label must vanish: sameDocument counts labels.
    insertLabel(used.labels)->text = "left over";
    // The same bytes, name and frame as the first read, so ok and found must match as well.
    const ReadResult second = readDocument(bytes, "graph", frame, used);
    EXPECT_EQ(second.ok, first.ok);
    EXPECT_EQ(second.found, first.found);
    // On failure, both descriptions are printed, separated by a dashed line, for a diff.
    EXPECT_TRUE(sameDocument(fresh, used)) << describe(fresh) << "----\n" << describe(used);
    // A third read into the same document must change nothing further, which shows that reading
    // again does not pile up state.
    readDocument(bytes, "graph", frame, used);
    EXPECT_TRUE(sameDocument(fresh, used));
  }
}

// Each case gives bytes and the expected found value, ok flag and graph kind. Note that
// UnmarkedPostScript is refused, while a header-only LIPS file is accepted as OtherLips.
TEST(DocumentReader, SaysWhatEachKindOfFileIs) {
  struct Case {
    const char* name;
    std::string bytes;
    GraphFound found;
    bool ok;
    GraphKind kind;
  };
  // The case names treat this generated graph as exactly kMaxGraphFile bytes long. Appending one
  // space makes it the first size reported as TooBig.
  const std::string limit = gen::makeGraph(gen::Family::PostScript, kMaxGraphFile, 3);
  const Case cases[] = {
      {"Tagliner", "%!PS-Adobe-2.0\r\n%%Title:   TAGLINER graph\r\nshowpage\r\n%%Trailer\r\n",
       GraphFound::TaglinerPostScript, true, GraphKind::PostScript},
      {"Graph", "%!PS-Adobe-2.0\r\n%%Title: ORRERYPS GRAPH\r\nshowpage\r\n%%Trailer\r\n", GraphFound::GraphPostScript,
       true, GraphKind::PostScript},
      {"UnmarkedPostScript", "%!PS-Adobe-2.0\r\n%%Title: a drawing\r\nshowpage\r\n", GraphFound::UnmarkedPostScript,
       false, GraphKind::None},
      {"Marksmith", "(O]\r\nVDM,DTF;\r\nPAGE;\r\nEXIT;\r\n", GraphFound::MarksmithLips, true, GraphKind::MarksmithLips},
      {"Orrery", "(O] x DAM MAP 1,2;EXIT;", GraphFound::OrreryLips, true, GraphKind::OriginalLips},
      {"OtherModeWord", "(O] x DXX MAP 1,2;EXIT;", GraphFound::OtherLips, true, GraphKind::OriginalLips},
      {"HeaderOnly", "(O]", GraphFound::OtherLips, true, GraphKind::OriginalLips},
      {"Empty", "", GraphFound::NotAGraph, false, GraphKind::None},
      {"Text", "hello world\r\n", GraphFound::NotAGraph, false, GraphKind::None},
      {"AtTheLimit", limit, GraphFound::GraphPostScript, true, GraphKind::PostScript},
      {"OneByteOver", limit + " ", GraphFound::TooBig, false, GraphKind::None},
  };
  // Same frame as the reads below, since sameDocument compares frames too.
  const PixelFrame frame = makePixelFrame(639, 463);
  Document empty;
  // The reference for refusals is a document cleared on this frame.
  clearDocument(empty, frame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc;
    // Each case starts from a document holding golden/labels.ps with six labels, so a refusal must
    // clear them and the layout.
    readDocument(testFile("golden/labels.ps"), "before", frame, doc);
    const ReadResult r = readDocument(c.bytes, "graph", frame, doc);
    EXPECT_EQ(r.found, c.found);
    EXPECT_EQ(r.ok, c.ok);
    // The reason is empty exactly when the read is accepted.
    EXPECT_EQ(r.reason.empty(), c.ok);
    // Refused reads leave the kind None; accepted LIPS headers map to MarksmithLips or
    // OriginalLips, and both PostScript titles map to PostScript.
    EXPECT_EQ(doc.graph.kind(), c.kind);
    // A refused file leaves the document of no graph, whatever it held.
    if (!c.ok) {
      // Printing describe(doc) shows which field the refusal left behind.
      EXPECT_TRUE(sameDocument(doc, empty)) << describe(doc);
    }
  }
}

// The same bytes read with and without a name. With the name, the copyblock matches the kRecorded
// entry for orreryps.ps, left -750 and top 9250. Without one, it is 0 0 8500 6250, the values the
// LIPS entries show.
TEST(DocumentReader, WithoutANameTheCopyblockIsTheStandardFrame) {
  const PixelFrame frame = makePixelFrame(639, 463);
  const std::string bytes = testFile("fixtures/orreryps.ps");
  Document named, unnamed;
  readDocument(bytes, "orreryps.ps", frame, named);
  readDocument(bytes, "", frame, unnamed);
  EXPECT_EQ(named.copyblock.left, -750);
  EXPECT_EQ(named.copyblock.top, 9250);
  EXPECT_EQ(unnamed.copyblock.left, 0);
  EXPECT_EQ(unnamed.copyblock.bottom, 0);
  EXPECT_EQ(unnamed.copyblock.width, 8500);
  EXPECT_EQ(unnamed.copyblock.height, 6250);
}

// The graph block filled again with its file changed by change, its kind,
// sections and data length as they were.
template <class F>
void refill(Document& d, F change) {
  // Copies the file out of the block. Position 0 is unused because positions are 1-based, hence
  // the +1, and the spare bytes behind the file are dropped. For a LIPS graph, the copy includes
  // the ",E;" repair.
  std::string file(reinterpret_cast<const char*>(d.graph.data()) + 1, d.graph.lastPos() - GraphBuffer::kSpareBytes);
  change(file);
  // Kind, sections and data length are saved before fill and restored after it, so the refilled
  // document differs from the original only in the bytes that change altered.
  const GraphSections sections = d.graph.sections();
  const GraphKind kind = d.graph.kind();
  const long length = d.graph.dataLength();
  d.graph.fill(file);
  d.graph.setKind(kind);
  d.graph.setSections(sections);
  // Restores the saved data length; the data ends where it did before the refill.
  d.graph.cutData(length);
}

template <class F>
void changeSections(Document& d, F change) {
  // Read, modify and write back, because the sections are handled as a single value.
  GraphSections s = d.graph.sections();
  change(s);
  d.graph.setSections(s);
}

// Each change is applied to a freshly read copy of golden/labels.ps. sameDocument must notice
// every change except the scan position, whichever argument comes first.
TEST(SameDocument, NoticesEveryKindOfDifference) {
  const PixelFrame frame = makePixelFrame(639, 463);
  const std::string bytes = testFile("golden/labels.ps");
  // apply changes a copy, and same is the result sameDocument must give afterwards.
  struct Change {
    const char* name;
    std::function<void(Document&)> apply;
    bool same;
  };
  const Change changes[] = {
      {"a byte behind the data", [](Document& d) { refill(d, [](std::string& file) { file.back() = 'x'; }); }, false},
      {"a data byte", [](Document& d) { refill(d, [](std::string& file) { file[0] = 'x'; }); }, false},
      {"the kind", [](Document& d) { d.graph.setKind(GraphKind::MarksmithLips); }, false},
      {"the body start", [](Document& d) { changeSections(d, [](GraphSections& s) { ++s.bodyStart; }); }, false},
      {"the fonts end", [](Document& d) { changeSections(d, [](GraphSections& s) { ++s.fontsEnd; }); }, false},
      {"the rotation", [](Document& d) { d.layout.rotated = !d.layout.rotated; }, false},
      {"the copyblock", [](Document& d) { ++d.copyblock.left; }, false},
      {"the frame", [](Document& d) { d.frame = makePixelFrame(639, 335); }, false},
      {"the VG flag", [](Document& d) { d.vgFormat = !d.vgFormat; }, false},
      {"the font line", [](Document& d) { d.fontLine += " "; }, false},
      {"the origin procedure", [](Document& d) { d.setoriginText.clear(); }, false},
      {"the trailer", [](Document& d) { d.trailerText.pop_back(); }, false},
      {"a label's text", [](Document& d) { d.labels.head->next->text += "!"; }, false},
      {"a label's position", [](Document& d) { ++d.labels.head->y; }, false},
      {"a label more", [](Document& d) { insertLabel(d.labels)->text = "new"; }, false},
      {"a label less", [](Document& d) { delete std::exchange(d.labels.head, d.labels.head->next); }, false},
      {"the scan position", [](Document& d) { d.graph.scanPos = 77; }, true},
  };
  Document original;
  readDocument(bytes, "labels.ps", frame, original);
  // At least two labels are needed, because one change edits head->next and another deletes the
  // head.
  ASSERT_GE(labelCount(original.labels), 2);
  for (const Change& c : changes) {
    Document changed;
    // A new copy per change, so changes never stack.
    readDocument(bytes, "labels.ps", frame, changed);
    // The copies start out equal, so any later difference comes only from c.apply.
    ASSERT_TRUE(sameDocument(original, changed));
    c.apply(changed);
    // Both argument orders are checked, so the comparison is symmetric. "a byte behind the data"
    // works because labels.ps is 2804 bytes (size 2814 minus ten) while its data ends at 2761, so
    // the last byte lies outside the data and must still be compared.
    EXPECT_EQ(sameDocument(original, changed), c.same) << c.name;
    EXPECT_EQ(sameDocument(changed, original), c.same) << c.name;
  }
}

}  // namespace
}  // namespace tl
