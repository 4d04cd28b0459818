#pragma once

namespace ks {

// Parses the command line, builds the engine on the chosen backend, registers the
// screens and runs the frame loop until the game quits. Returns the exit status.
int RunApp(int argc, char** argv);

}  // namespace ks
