#pragma once

namespace ks {

// Parses the command line, builds the engine on the chosen backend, registers the
// screens and runs the frame loop until the game quits. Returns the exit status.
int RunApp(int argc, char** argv);

// The exit status of a copy that found another copy running with the same data folder.
inline constexpr int kFolderInUseStatus = 4;

}  // namespace ks
