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
#include "view/FigurePicture.h"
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
  // Ghostscript's picture of the document's figure, kept between repaints.
  FigurePicture figurePicture;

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
// The view a session shows: its screen map, selection, display and the
// figure's picture as it stands.
View viewOf(const Session& s);
// The view for drawing the whole picture: the figure's picture brought up to
// date first (Ghostscript runs only when what it shows changed). When
// Ghostscript fails, the console's third line says so once and the figure's
// outline stands for it.
View pictureView(Session& s);
// The line that says why the figure is not shown, or nullptr; and that line
// written on the console's third line (the legend's two stay).
const std::string* figureFailureLine(const Session& s);
void showFigureFailure(Session& s);

}  // namespace tl
