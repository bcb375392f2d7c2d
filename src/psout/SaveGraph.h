// Choosing the output (file or device), the replace question and the save
// step. These dialogs hold the output and its name while they run and tell
// their callers what happened.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/OutputFile.h"

namespace tl {

struct Session;

// What the file prompt gave.
struct ChosenOutput {
  enum class Reply : uint8_t { Opened, Escaped, Empty };
  Reply reply = Reply::Empty;
  std::string name;                  // the name the output is open under
  std::unique_ptr<OutputFile> file;  // open for writing when Opened
};

// Asks for the output's name (defaultName proposed) until one is opened, the
// reply is empty, or the user escapes.
ChosenOutput chooseOutputFile(Session& s, const std::string& defaultName);

enum class SaveOutcome : uint8_t {
  Saved,          // the whole document is in a file
  Escaped,        // the user left the prompt; nothing changed
  NothingToSave,  // the autosave found no changes
};

// Asks, writes and closes until a file holds the whole document or the user
// escapes. A save ends the graph's cycle and releases the graph.
SaveOutcome saveGraph(Session& s);
// F10 X: writes over the input file when changed, without asking; falls back
// to saveGraph when there is no input file or the write fails.
SaveOutcome autosave(Session& s);

}  // namespace tl
