// Choosing the output (a file, or a printer or serial port by its device
// name), the replace question, and the save step that writes the document
// and ends the graph's cycle. A regular file is replaced only once the whole
// document is on the disk (see platform/OutputFile.h).
#include "psout/SaveGraph.h"

#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"
#include "shell/ConsolePrims.h"
#include "shell/Session.h"
#include "platform/KeyCodes.h"

namespace tl {

namespace {


void reportOpenFailure(Session& s, const std::string& name) {
  s.con.gotoXY(1, s.con.whereY());
  s.con.write("couldn't open file " + name);
  s.con.newline();
  s.con.clrEol();
}

// The replace question for an existing file; true for "y" or "Y".
bool confirmReplace(Session& s, const std::string& name) {
  s.con.gotoXY(1, 1);
  s.con.clrEol();
  s.con.write(name + " exists - replace it (y/n)? ");
  uint8_t key = s.io.readKey();
  if (key == 0) {
    s.io.readKey();  // an extended key's scan code: no answer, nothing to echo
    return false;
  }
  s.con.write(std::string(1, static_cast<char>(key)));
  return key == 'y' || key == 'Y';
}

// Opens name for writing into outputFile; reports a failure.
bool openOutput(Session& s, const std::string& name) {
  s.state.outputFile = s.fs.openWrite(name);
  if (s.state.outputFile) return true;
  reportOpenFailure(s, name);
  return false;
}

}  // namespace

uint8_t chooseOutputFile(Session& s, const std::string& defaultName) {
  const std::string keptDefault = defaultName;
  ProgramState& st = s.state;
  for (;;) {
    s.con.gotoXY(1, s.con.whereY());
    std::string reply = lineInput(s, "output filename? ", keptDefault);
    bool escaped = reply == "\x1b";
    if (escaped || reply.empty()) {
      st.outputName.clear();
      return escaped ? kEscape : 0;
    }
    if (!s.fs.canRead(reply)) {
      if (!openOutput(s, reply)) continue;
    } else {
      s.con.gotoXY(1, s.con.whereY());
      s.con.clrEol();
      bool device = deviceKind(reply) != DeviceKind::None;
      if (!device && !confirmReplace(s, reply)) continue;
      if (!openOutput(s, reply)) continue;
    }
    st.outputName = reply;
    return kEnter;
  }
}

void closeOutput(Session& s) {
  ProgramState& st = s.state;
  if (st.outputName.empty() || !st.outputFile) return;
  bool closed = st.outputFile->close();
  st.outputFile.reset();
  // Data that only reached the disk at close (or a rename that failed) makes
  // the save incomplete: the old file stays and the user is asked again.
  if (!closed && st.writeOk) {
    reportWriteFailure(s);
    st.writeOk = false;
  }
}

void saveGraph(Session& s) {
  ProgramState& st = s.state;
  // An empty reply writes nothing and asks again: only a written file counts
  // as saved, and Escape is the way back to editing.
  do {
    s.con.gotoXY(1, 1);
    s.con.clrScr();
    st.lastKey = chooseOutputFile(s, st.inputName);
    if (st.lastKey == kEscape) return;
    if (st.lastKey != kEnter) {
      st.writeOk = false;
      continue;
    }
    writeOutput(s);
    closeOutput(s);
  } while (!st.writeOk);
  st.graphSaved = true;
  st.endGraph = true;
  st.lastKey = kEscape;
  if (s.doc.graph.bufferSize != 0) s.doc.graph.release();
}

void autosave(Session& s) {
  ProgramState& st = s.state;
  if (st.inputName.empty()) {
    saveGraph(s);
    return;
  }
  if (st.graphSaved) return;
  st.outputName = st.inputName;
  st.outputFile = s.fs.openWrite(st.inputName);
  if (st.outputFile) {
    writeOutput(s);
    closeOutput(s);
  } else {
    st.writeOk = false;
  }
  if (st.writeOk)
    st.graphSaved = true;
  else
    saveGraph(s);
}

}  // namespace tl
