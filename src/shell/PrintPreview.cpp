// The print preview command: the selected label's pending changes committed
// (as the save does), the document written into memory, rendered over the
// graph area (rows above the console's separator), a key awaited, and the
// picture drawn again.
#include "shell/PrintPreview.h"

#include "labels/WorkingCopy.h"
#include "page/CopyblockFrame.h"
#include "platform/OutputFile.h"
#include "psout/DocumentWriter.h"
#include "session/ConsolePrims.h"
#include "session/Session.h"
#include "view/Preview.h"

namespace tl {

bool printPreview(Session& s) {
  if (s.editor.selectedLabel != nullptr) commitScratch(s.editor);
  MemoryOutput out;
  const WriteResult written = writeDocument(s.doc, out);
  PreviewResult shown;
  if (!written.ok) {
    shown.reason = "print preview failed: " + written.reason;
  } else {
    const int width = s.map.screenMaxX + 1;
    const int height = s.state.graphBottom;
    shown = renderPreview(out.bytes(), s.doc.layout, s.map, width, height, s.gfx.framebuffer());
  }
  s.con.clrScr();
  if (!shown.ok) {
    beep(s);
    s.con.write(shown.reason.substr(0, 79));
    return false;
  }
  s.con.write(kPreviewShown);
  if (s.io.readKey() == 0) s.io.readKey();  // an extended key's scan code
  s.con.clrScr();
  s.gfx.clearViewPort();
  repaintWithFrame(s);
  return true;
}

}  // namespace tl
