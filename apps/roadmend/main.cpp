#include "apps/roadmend/RoadmendApp.h"

#ifdef __EMSCRIPTEN__
#include "engine/settings/BrowserStorage.h"
#endif

// The installed resources, from the folder the program is installed in (the build names the
// install's layout).
#ifndef ROADMEND_INSTALLED_RESOURCES
#define ROADMEND_INSTALLED_RESOURCES ""
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    engine::StartBrowserStorage();
#endif
    return roadmend::RunRoadmend(argc, argv, ROADMEND_INSTALLED_RESOURCES);
}
