// The shared flags and values of the program (one per session). Integers are
// 16-bit signed unless stated; strings hold at most 80 characters (origin
// procedure texts 255).
#pragma once
#include <cstdint>
#include <string>

#include "document/Document.h"

namespace tl {

inline constexpr const char* kVersionText = "Tagliner version 6.14";

struct ProgramState {
  // Run and cycle control
  bool firstPass = true;
  bool graphicsStarted = false;
  bool quitProgram = false;
  bool endGraph = false;
  bool graphSaved = true;
  uint8_t lastKey = 0;

  // Graph and page
  std::string inputName;
  // "saved NAME (N bytes)" after a save, shown above the next file prompt.
  std::string savedLine;
  int16_t barY = 5100;

  // Text and output values
  std::string versionText = kVersionText;
  int16_t labelScreenFont = 3;
  uint8_t newLabelBackground = 0;

  // Display values
  bool colourDisplay = false;
  int16_t lineHeight = 16;
  int16_t graphBottom = 0;

  // The glyph the label text entry shows as its cursor (219 block, 95 underscore).
  uint8_t entryCursorGlyph = 219;

  // The graph file named on the command line (used in the first cycle only).
  bool haveCommandLineName = false;
  std::string commandLineName;
};

}  // namespace tl
