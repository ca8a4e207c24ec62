// roadmend-levels: checks, solves, measures and generates stages of the static data document.

#include <iostream>

#include "tools/levels/LevelTool.h"

int main(int argc, char** argv) {
    return roadmend::levels::LevelTool::Run(argc, argv, std::cout, std::cerr);
}
