/*
 * Keeps the process-wide choice of measurer in an atomic pointer, with a plain measurer answering
 * for as long as that pointer is null.
 */
#include "engine/ui/TextMeasurer.h"

#include <atomic>

#include "engine/ui/PlainTextMeasurer.h"

namespace engine {

namespace {
const PlainTextMeasurer g_plain;
std::atomic<const TextMeasurer*> g_installed{nullptr};
}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    const TextMeasurer* m = g_installed.load();
    return m ? *m : g_plain;
}

void TextMeasurer::Install(const TextMeasurer* measurer) {
    g_installed.store(measurer);
}

}  // namespace engine
