// Choosing the output (a file, or a printer or serial port by its device
// name), the replace question, and the save step that writes the document
// and ends the graph's cycle. A regular file is replaced only once the whole
// document is on the disk (see platform/OutputFile.h). The writer only
// reports; the messages, the chirp and the pauses are here.
#include "psout/SaveGraph.h"

#include "psout/DocumentWriter.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"

namespace tl {

namespace {

constexpr int kFailurePauseMs = 1000;

void reportOpenFailure(Session& s, const std::string& name) {
  s.con.gotoXY(1, s.con.whereY());
  s.con.write("couldn't open file " + name);
  s.con.newline();
  s.con.clrEol();
}

// Over the "writing output file" line, with the chirp and a pause.
void reportWriteFailure(Session& s, const std::string& name) {
  beep(s);
  s.con.gotoXY(1, s.con.whereY());
  s.con.write("couldn't finish writing file " + name);
  s.con.newline();
  s.con.clrEol();
  s.io.delay(kFailurePauseMs);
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

// Opens name for writing; reports a failure (null then).
std::unique_ptr<OutputFile> openOutput(Session& s, const std::string& name) {
  std::unique_ptr<OutputFile> file = s.fs.openWrite(name);
  if (!file) reportOpenFailure(s, name);
  return file;
}

// Closes the output. Data that only reached the disk at close (or a rename
// that failed) makes the save incomplete: the old file stays. True when the
// save is complete.
bool closeOutput(Session& s, OutputFile& out, const std::string& name, bool written) {
  const bool closed = out.close();
  if (written && !closed) {
    reportWriteFailure(s, name);
    return false;
  }
  return written;
}

// Writes the document into the open output and closes it, telling the user;
// true when the whole document is in the file.
bool writeAndClose(Session& s, OutputFile& out, const std::string& name) {
  s.con.newline();
  s.con.write("writing output file " + name);
  const WriteResult result = writeDocument(s.doc, out);
  if (!result.ok) reportWriteFailure(s, name);
  return closeOutput(s, out, name, result.ok);
}

}  // namespace

ChosenOutput chooseOutputFile(Session& s, const std::string& defaultName) {
  const std::string keptDefault = defaultName;
  ChosenOutput chosen;
  for (;;) {
    s.con.gotoXY(1, s.con.whereY());
    std::string reply = lineInput(s, "output filename? ", keptDefault);
    if (reply == "\x1b") {
      chosen.reply = ChosenOutput::Reply::Escaped;
      return chosen;
    }
    if (reply.empty()) {
      chosen.reply = ChosenOutput::Reply::Empty;
      return chosen;
    }
    if (s.fs.canRead(reply)) {
      s.con.gotoXY(1, s.con.whereY());
      s.con.clrEol();
      bool device = deviceKind(reply) != DeviceKind::None;
      if (!device && !confirmReplace(s, reply)) continue;
    }
    chosen.file = openOutput(s, reply);
    if (!chosen.file) continue;
    chosen.reply = ChosenOutput::Reply::Opened;
    chosen.name = reply;
    return chosen;
  }
}

SaveOutcome saveGraph(Session& s) {
  // An empty reply writes nothing and asks again: only a written file counts
  // as saved, and Escape is the way back to editing.
  for (;;) {
    s.con.gotoXY(1, 1);
    s.con.clrScr();
    ChosenOutput chosen = chooseOutputFile(s, s.state.inputName);
    if (chosen.reply == ChosenOutput::Reply::Escaped) return SaveOutcome::Escaped;
    if (chosen.reply == ChosenOutput::Reply::Opened && writeAndClose(s, *chosen.file, chosen.name)) break;
  }
  s.state.graphSaved = true;
  s.state.endGraph = true;
  if (s.doc.graph.lastPos() != 0) s.doc.graph.release();
  return SaveOutcome::Saved;
}

SaveOutcome autosave(Session& s) {
  ProgramState& st = s.state;
  if (st.inputName.empty()) return saveGraph(s);
  if (st.graphSaved) return SaveOutcome::NothingToSave;
  // An input that cannot be opened for writing goes to the prompt, whose
  // default (the same name) then reports it.
  std::unique_ptr<OutputFile> file = s.fs.openWrite(st.inputName);
  if (file && writeAndClose(s, *file, st.inputName)) {
    st.graphSaved = true;
    return SaveOutcome::Saved;
  }
  return saveGraph(s);
}

}  // namespace tl
