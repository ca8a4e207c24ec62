// roadmend-levels: checks, solves, measures and generates stages of the static data document.

#include <unistd.h>

#include <iostream>

#include "tools/levels/LevelTool.h"

int main(int argc, char** argv) {
    using roadmend::levels::Progress;
    return roadmend::levels::LevelTool::Run(argc, argv, std::cout, std::cerr,
                                            isatty(STDERR_FILENO) ? Progress::Shown : Progress::Hidden);
}
