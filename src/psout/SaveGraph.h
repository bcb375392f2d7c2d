// Choosing the output (file or device), the replace question and the save step.
#pragma once
#include <cstdint>
#include <string>

namespace tl {

struct Session;

// 13 opened, 27 escaped, 0 empty reply.
uint8_t chooseOutputFile(Session& s, const std::string& defaultName);
void closeOutput(Session& s);
void saveGraph(Session& s);
// F10 X: save over the input file when changed (falls back to saveGraph).
void autosave(Session& s);

}  // namespace tl
