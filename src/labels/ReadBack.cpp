/*
 * Defines the label read-back entry point, which leaves the session untouched.
 */
#include "labels/ReadBack.h"
#include "shell/Session.h"
namespace tl {
void readBackLabels(Session&) {}
}  // namespace tl
