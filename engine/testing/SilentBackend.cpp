/*
 * Passes each draw to `onDraw` if one is set, and answers an alert with -1 before ShowAlert
 * returns.
 */
#include "engine/testing/SilentBackend.h"

namespace engine::testing {

void SilentBackend::Draw(Runtime& runtime) {
    if (onDraw) onDraw(runtime);
}

void SilentBackend::ShowAlert(const std::string&, const std::string&,
                              const std::vector<std::string>&, std::function<void(int)> done) {
    if (done) done(-1);
}

}  // namespace engine::testing
