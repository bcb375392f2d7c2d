// Everything one run of the program holds: the shared records and the
// platform it draws on. main creates one; a test can build a fresh one.
#pragma once
#include "document/Document.h"
#include "platform/Console.h"
#include "platform/Graph.h"
#include "platform/Io.h"
#include "platform/OutputFile.h"
#include "session/Editor.h"
#include "session/ProgramState.h"
#include "view/ScreenMap.h"
#include "view/View.h"

namespace tl {

struct Session {
  Session(Graph& g, Console& c, Io& i, FileSystem& f) : gfx(g), con(c), io(i), fs(f) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Graph& gfx;
  Console& con;
  Io& io;
  FileSystem& fs;

  ProgramState state;
  Document doc;
  Editor editor;
  ScreenMap map;

  // Multipliers last handed to SetUserCharSize by the label text style.
  int16_t textMultX = 57;
  int16_t textMultY = 45;

  uint8_t highlightColour() const { return state.colourDisplay ? 14 : 15; }
};

// Sets every field of the screen map from the graphics mode and the graph
// viewport, and the document's pixel frame with it.
void computeScreenMap(Session& s);
// The copyblock rectangle from the page layout (and vgFormat, inputName).
void placeCopyblock(Session& s);
// The separator line at graphBottom; leaves the viewport on the graph area.
void drawSeparator(Session& s);
// The view a session shows: its screen map, selection and display.
View viewOf(const Session& s);

}  // namespace tl
