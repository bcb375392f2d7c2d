// `tagliner --export FILE [GRAPHFILE]`: the graph file read with its labels
// (a file this program wrote keeps its layout, copyblock and VG format), the
// export written to FILE in the format of its extension, and the program's
// exit code. No display, no keys, no console: a failure is one line for
// standard error.
#pragma once
#include <optional>
#include <string>

#include "platform/Adapter.h"

namespace tl {

inline constexpr int kExportWritten = 0;
inline constexpr int kExportFailed = 1;

// Exports graphFile (none: the empty page) to target, its labels measured on
// the adapter's screen as the editor would. kExportWritten, or
// kExportFailed with the reason in error.
int exportFromCommandLine(const std::string& target, const std::optional<std::string>& graphFile, Adapter adapter,
                          std::string& error);

}  // namespace tl
