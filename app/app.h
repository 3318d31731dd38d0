#pragma once

namespace velmora {

// Parses the command line and runs the game or one of its tools.
int RunApp(int argc, char** argv);

}  // namespace velmora
