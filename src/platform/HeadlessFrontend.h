// The headless front end: no window, no sound, no keyboard. Keys come only
// from the key script, on its virtual clock (every pause and tone takes
// virtual time, none real); a program that waits for a key when the script
// has none left ends with ProgramExit{3}.
#pragma once
#include "platform/KeyScript.h"
#include "platform/ScriptedFrontend.h"

namespace tl {

class HeadlessFrontend : public ScriptedFrontend {
 public:
  explicit HeadlessFrontend(KeyScript script);
};

}  // namespace tl
