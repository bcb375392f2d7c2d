// The export dialog: the save's file prompt and replace question (an output
// opened under a temporary name beside the target), the export's bytes made
// in memory, then written and renamed over the target. Any failure leaves
// the old file as it was, says why in one line with the chirp, and asks for
// a name again; Esc at the prompt goes back to the editor.
#include "psout/ExportDialog.h"

#include "psout/Export.h"
#include "psout/SaveGraph.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"

namespace tl {

namespace {

constexpr int kFailurePauseMs = 1000;
constexpr int kDonePauseMs = 500;
// A message longer than this would wrap onto the next console line.
constexpr size_t kLineWidth = 79;

void reportFailure(Session& s, const std::string& reason) {
  beep(s);
  s.con.gotoXY(1, s.con.whereY());
  s.con.write(reason.substr(0, kLineWidth));
  s.con.newline();
  s.con.clrEol();
  s.io.delay(kFailurePauseMs);
}

// Makes the export into the open output; true when the file is complete.
bool exportInto(Session& s, ChosenOutput& chosen) {
  const ExportFormat format = exportFormatFor(chosen.name);
  s.con.newline();
  s.con.write("exporting " + std::string(formatName(format)) + " to " + chosen.name);
  ExportResult made = exportBytes(s.doc, format);
  std::string reason = made.reason;
  if (!made.ok) {
    chosen.file->abandon();
  } else if (writeExport(*chosen.file, made.bytes, chosen.name, reason)) {
    s.con.write(" - done");
    s.io.delay(kDonePauseMs);
    return true;
  }
  reportFailure(s, reason);
  return false;
}

}  // namespace

void exportGraph(Session& s) {
  std::string proposed = defaultExportName(s.state.inputName);
  for (;;) {
    s.con.gotoXY(1, 1);
    s.con.clrScr();
    ChosenOutput chosen = chooseOutputFile(s, proposed);
    if (chosen.reply == ChosenOutput::Reply::Escaped) return;
    if (chosen.reply != ChosenOutput::Reply::Opened) continue;
    if (exportInto(s, chosen)) return;
    proposed = chosen.name;
  }
}

}  // namespace tl
