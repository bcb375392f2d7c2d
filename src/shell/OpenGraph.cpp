// Opening a graph file: the name prompts (typed names are Latin-1, the file
// system's names UTF-8), the file read whole within the size limit, the
// document read from its bytes, and the console texts and pauses
// (milliseconds) that tell the user what kind of file it is.
#include "shell/OpenGraph.h"

#include <string>
#include <string_view>
#include <vector>

#include "graphin/DocumentReader.h"
#include "platform/InputFile.h"
#include "platform/Latin1.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"
#include "shell/FigureLoad.h"

namespace tl {

namespace {

// A typed name is read one character beyond the limit, so that a name too
// long to be a path is seen and refused rather than cut.
std::string readName(Session& s) { return readEchoLine(s, kMaxPathName + 1); }

// No graph: the block is released and the name forgotten.
void refuseFile(Session& s) {
  s.doc.graph.release();
  s.state.inputName.clear();
}

void sayPostScript(Session& s, GraphFound found) {
  s.con.gotoXY(1, 1);
  s.con.write("this is a PostScript file ");
  s.con.clrEol();
  if (found == GraphFound::UnmarkedPostScript) {
    s.con.writeLine("but can't use it: it's not a TAGLINER or GRAPH file");
    s.io.delay(1000);
    return;
  }
  s.con.write("and it's ");
  s.con.writeLine(found == GraphFound::TaglinerPostScript ? "a TAGLINER file" : "an original GRAPH file");
  s.io.delay(500);
}

// What the reader found, in the console's words and with its pauses.
void sayWhatWasFound(Session& s, GraphFound found) {
  switch (found) {
    case GraphFound::TaglinerPostScript:
    case GraphFound::GraphPostScript:
    case GraphFound::UnmarkedPostScript:
      sayPostScript(s, found);
      break;
    case GraphFound::MarksmithLips:
      s.con.write("this file has been modified by MARKSMITH");
      s.io.delay(1000);
      break;
    case GraphFound::OrreryLips:
      s.con.write("this is an original ORRERY file");
      s.io.delay(1000);
      s.io.delay(500);
      break;
    case GraphFound::OtherLips:
      break;
    case GraphFound::NotAGraph:
      s.con.write("Can't use this file: it's not a LIPS, TAGLINER, or GRAPH file");
      s.io.delay(1500);
      break;
    case GraphFound::TooBig:
      s.io.beep();
      s.con.write("this file is too big - must be at most 4,194,304 bytes");
      s.io.delay(1500);
      break;
  }
}

// A figure file: what it is, or why it is not taken, on the load line.
void sayFigure(Session& s, const FigureLoad& load) {
  s.con.gotoXY(1, 1);
  s.con.write("this is a " + load.fileKind + " file ");
  s.con.clrEol();
  if (!load.ok) {
    s.con.writeLine("but can't use it: " + load.reason);
    s.io.delay(1000);
    return;
  }
  s.con.writeLine("and it's " + load.what);
  s.io.delay(500);
}

}  // namespace

bool openFigure(Session& s, std::string_view bytes, GraphFound found) {
  const FigureLoad load = loadFigure(bytes, found, s.doc.frame, s.doc);
  if (!load.figure) return false;
  if (!load.ok) refuseFile(s);
  sayFigure(s, load);
  return true;
}

void openGraph(Session& s) {
  GraphBuffer& g = s.doc.graph;
  ProgramState& st = s.state;
  if (st.graphicsStarted && !st.firstPass) s.con.clrScr();
  g.cutData(0);
  // What the last save wrote stays in view above the next prompt.
  if (!st.savedLine.empty()) {
    s.con.write(st.savedLine);
    s.con.gotoXY(1, 2);
    st.savedLine.clear();
  }

  if (st.firstPass && st.haveCommandLineName) {
    st.inputName = st.commandLineName;
  } else {
    s.con.write("input filename? ");
    st.inputName = fileNameFromTyped(readName(s));
  }
  if (st.inputName.empty()) {
    refuseFile(s);
    return;
  }

  std::vector<uint8_t> file;
  for (;;) {
    const bool tooLong = st.inputName.size() > kMaxPathName;
    const ReadStatus status = tooLong ? ReadStatus::CannotOpen : readWholeFile(st.inputName, kMaxGraphFile, file);
    if (status == ReadStatus::Ok) break;
    if (status == ReadStatus::TooBig) {
      refuseFile(s);
      sayWhatWasFound(s, GraphFound::TooBig);
      return;
    }
    // A file that cannot be opened and one whose read fails are reported
    // alike; the user may name another.
    s.con.clrScr();
    if (tooLong)
      s.con.write("name too long - at most " + std::to_string(kMaxPathName) + " characters");
    else
      s.con.write("can't open " + shownFileName(st.inputName) + ": " + openFailureReason(st.inputName));
    s.io.delay(1000);
    s.con.gotoXY(1, 1);
    s.con.write("key new name (CR = none): ");
    s.con.clrEol();
    st.inputName = fileNameFromTyped(readName(s));
    if (st.inputName.empty()) {
      refuseFile(s);
      g.setKind(GraphKind::None);
      return;
    }
  }

  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  const ReadResult result = readDocument(bytes, st.inputName, s.doc.frame, s.doc);
  if (!result.ok && openFigure(s, bytes, result.found)) return;
  if (!result.ok) refuseFile(s);
  sayWhatWasFound(s, result.found);
}

void announceLabels(Session& s) {
  const GraphBuffer& g = s.doc.graph;
  if (g.kind() == GraphKind::OriginalLips || s.state.inputName.empty()) return;
  s.editor.selectedLabel = nullptr;
  s.con.clrScr();
  s.con.writeLine("looking for existing labels");
  s.editor.newLabelPointSize = 20;
}

}  // namespace tl
