// Ending the program from deep inside a cycle: thrown, caught by main, which
// closes the display and returns the code.
#pragma once

namespace tl {

struct ProgramExit {
  int code;
};

}  // namespace tl
