// Opening a graph file: the name prompts, the file read whole within the
// size limit, the document read from its bytes, and the console texts and
// pauses (milliseconds) that tell the user what kind of file it is.
#include "shell/OpenGraph.h"

#include <string_view>
#include <vector>

#include "graphin/DocumentReader.h"
#include "platform/InputFile.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"

namespace tl {

namespace {

constexpr size_t kMaxName = 80;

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

}  // namespace

void openGraph(Session& s) {
  GraphBuffer& g = s.doc.graph;
  ProgramState& st = s.state;
  if (st.graphicsStarted && !st.firstPass) s.con.clrScr();
  g.cutData(0);

  if (st.firstPass && st.haveCommandLineName) {
    st.inputName = st.commandLineName.substr(0, kMaxName);
  } else {
    s.con.write("input filename? ");
    st.inputName = readEchoLine(s, kMaxName);
  }
  if (st.inputName.empty()) {
    refuseFile(s);
    return;
  }

  std::vector<uint8_t> file;
  for (;;) {
    const ReadStatus status = readWholeFile(st.inputName, kMaxGraphFile, file);
    if (status == ReadStatus::Ok) break;
    if (status == ReadStatus::TooBig) {
      refuseFile(s);
      sayWhatWasFound(s, GraphFound::TooBig);
      return;
    }
    // A file that cannot be opened and one whose read fails are reported
    // alike; the user may name another.
    s.con.clrScr();
    s.con.write("can't open " + st.inputName);
    s.io.delay(1000);
    s.con.gotoXY(1, 1);
    s.con.write("key new name (CR = none): ");
    s.con.clrEol();
    st.inputName = readEchoLine(s, kMaxName);
    if (st.inputName.empty()) {
      refuseFile(s);
      g.setKind(GraphKind::None);
      return;
    }
  }

  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  const ReadResult result = readDocument(bytes, st.inputName, s.doc.frame, s.doc);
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
