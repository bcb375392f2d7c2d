// The shared flags and values of the program (one per session). Integers are
// 16-bit signed unless stated; strings hold at most 80 characters (origin
// procedure texts 255).
#pragma once
#include <cstdint>
#include <string>

namespace tl {

inline constexpr const char* kVersionText = "Tagliner version 6.14";
inline constexpr const char* kDefaultFontLine = "/font0 /Helvetica-Bold findfont 181 scalefont def";
// "showpage grestore " CR LF "restore" CR LF "%%Trailer" CR LF and the end-of-job byte 4.
inline constexpr const char* kTrailerText = "showpage grestore \r\nrestore\r\n%%Trailer\r\n\x04";
// The landscape origin procedure, three lines joined by CR LF (191 characters).
inline constexpr const char* kDefaultSetoriginText =
    "/setorigin { 7.375 inch 1.5 inch translate  % move to starting point\r\n"
    "             90 rotate                      % landscape\r\n"
    "             0 0 m  } def                   % move to new origin";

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
  int16_t barY = 5100;
  std::string defaultSetoriginText;

  // Text and output values
  std::string versionText = kVersionText;
  std::string defaultFontLine;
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
