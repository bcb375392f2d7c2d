// Choosing the output (a file, or a printer or serial port by its device
// name), the replace question, and the save step that writes the document
// and ends the graph's cycle. A regular file is replaced only once the whole
// document is on the disk (see platform/OutputFile.h). The writer only
// reports; the messages, the chirp and the pauses are here.
#include "psout/SaveGraph.h"

#include <string>

#include "platform/Latin1.h"
#include "psout/DocumentWriter.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"

namespace tl {

namespace {

constexpr int kFailurePauseMs = 1000;

void reportOpenFailure(Session& s, const std::string& name) {
  s.con.gotoXY(1, s.con.whereY());
  s.con.write("couldn't open file " + shownFileName(name));
  s.con.newline();
  s.con.clrEol();
}

// Over the "writing output file" line, with the chirp and a pause.
void reportWriteFailure(Session& s, const std::string& name) {
  beep(s);
  s.con.gotoXY(1, s.con.whereY());
  s.con.write("couldn't finish writing file " + shownFileName(name));
  s.con.newline();
  s.con.clrEol();
  s.io.delay(kFailurePauseMs);
}

// A name the save may not write to: the chirp and the reason, the prompt
// comes again below it.
void reportRefused(Session& s, const std::string& text) {
  beep(s);
  s.con.gotoXY(1, s.con.whereY());
  s.con.write(text);
  s.con.newline();
  s.con.clrEol();
}

// Why a target cannot be written, or empty when it can (a read-only file
// only when it would be replaced).
std::string refusal(const Target& target, const std::string& name) {
  if (!writableKind(target.kind)) return "can't write to " + name + ": it's " + std::string(kindWords(target.kind));
  if (target.kind == TargetKind::Regular && target.readOnly) return "can't replace " + name + ": read-only";
  return {};
}

// The replace question for an existing file; true for "y" or "Y".
bool confirmReplace(Session& s, const std::string& name) {
  s.con.gotoXY(1, 1);
  s.con.clrEol();
  s.con.write(shownFileName(name) + " exists - replace it (y/n)? ");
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
// Counts the bytes that pass on to the file, for the line that reports a save.
class CountedOutput : public OutputFile {
 public:
  explicit CountedOutput(OutputFile& to) : to_(to) {}
  void write(const void* data, size_t len) override {
    to_.write(data, len);
    count_ += len;
  }
  using OutputFile::write;
  bool ok() const override { return to_.ok(); }
  bool close() override { return to_.close(); }
  void abandon() override { to_.abandon(); }
  size_t count() const { return count_; }

 private:
  OutputFile& to_;
  size_t count_ = 0;
};

bool writeAndClose(Session& s, OutputFile& out, const std::string& name) {
  s.con.newline();
  s.con.write("writing output file " + shownFileName(name));
  CountedOutput counted(out);
  const WriteResult result = writeDocument(s.doc, counted);
  if (!result.ok) reportWriteFailure(s, name);
  const bool closed = closeOutput(s, out, name, result.ok);
  if (closed) s.state.savedLine = "saved " + shownFileName(name) + " (" + std::to_string(counted.count()) + " bytes)";
  return closed;
}

}  // namespace

ChosenOutput chooseOutputFile(Session& s, const std::string& defaultName) {
  const std::string keptDefault = defaultName;
  ChosenOutput chosen;
  for (;;) {
    s.con.gotoXY(1, s.con.whereY());
    // The console shows names in Latin-1; the default keeps its own bytes.
    const std::string shownDefault = shownFileName(keptDefault);
    const std::string typed = lineInput(s, "output filename? ", shownDefault, kMaxPathName + 1);
    std::string reply = typed == shownDefault ? keptDefault : fileNameFromTyped(typed);
    if (typed == "\x1b") {
      chosen.reply = ChosenOutput::Reply::Escaped;
      return chosen;
    }
    if (reply.empty()) {
      chosen.reply = ChosenOutput::Reply::Empty;
      return chosen;
    }
    if (reply.size() > kMaxPathName) {
      reportRefused(s, "name too long - at most " + std::to_string(kMaxPathName) + " characters");
      continue;
    }
    const Target target = s.fs.examine(reply);
    if (const std::string why = refusal(target, reply); !why.empty()) {
      reportRefused(s, why);
      continue;
    }
    if (target.kind != TargetKind::Missing) {
      s.con.gotoXY(1, s.con.whereY());
      s.con.clrEol();
      if (target.kind == TargetKind::Regular && !confirmReplace(s, reply)) continue;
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
  // Only a regular file (or one gone meanwhile) is written over; a graph read
  // from a pipe or a device, or a file the user may not write, goes to the
  // prompt with the reason.
  const Target target = s.fs.examine(st.inputName);
  if (target.kind == TargetKind::Missing || target.kind == TargetKind::Regular) {
    const std::string why = refusal(target, st.inputName);
    if (why.empty()) {
      std::unique_ptr<OutputFile> file = s.fs.openWrite(st.inputName);
      if (file && writeAndClose(s, *file, st.inputName)) {
        st.graphSaved = true;
        return SaveOutcome::Saved;
      }
    } else {
      reportRefused(s, why);
      s.io.delay(kFailurePauseMs);
    }
  } else if (const std::string why = refusal(target, st.inputName); !why.empty()) {
    reportRefused(s, why);
    s.io.delay(kFailurePauseMs);
  }
  return saveGraph(s);
}

}  // namespace tl
