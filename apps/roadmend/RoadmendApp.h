#pragma once
// The game program: its command line, its scenes and its script commands.

#include <string>
#include <vector>

namespace roadmend {

// Parses the command line and runs the game; returns the process exit code.
int RunRoadmend(int argc, char** argv);

}  // namespace roadmend
