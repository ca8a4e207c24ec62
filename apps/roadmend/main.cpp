/*
 * Passes the command line on; RunRoadmend's result becomes the process exit code.
 */
#include "apps/roadmend/RoadmendApp.h"

int main(int argc, char** argv) {
    return roadmend::RunRoadmend(argc, argv);
}
