// The program's outer loop: start-up, one cycle per graph until the user quits.
#pragma once

namespace tl {

struct Session;

// Runs cycles until quit; returns the exit code (0). The display start-up may
// end the program by throwing ProgramExit{1}.
int runProgram(Session& s);
// Start-up, once: flags and the default origin procedure text.
void startUp(Session& s);
// One graph's cycle (load, reset, read-back, first repaint, editor, release).
void runCycle(Session& s);
// The per-graph reset, in its fixed order.
void perGraphReset(Session& s);

}  // namespace tl
