#pragma once
// The game program: its command line, its scenes and its script commands.

#include <string>
#include <vector>

namespace roadmend {

// Parses the command line and runs the game; returns the process exit code. `installedResources`
// is where the installed program finds its resources, from its own folder (AppIdentity).
int RunRoadmend(int argc, char** argv, const std::string& installedResources = {});

}  // namespace roadmend
