#pragma once
// In the browser the data folder lives in memory and is copied to the browser's IndexedDB. This
// makes every sync the settings store asks of SQLite (one per durable write) start that copy, so
// what the store promises on the desktop holds across a reload of the page too.

namespace engine {

// Call once before the first store opens (the browser build only).
void StartBrowserStorage();

}  // namespace engine
