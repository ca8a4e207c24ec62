// Runs inside the page's module before main(): the player's data folder on the browser's
// IndexedDB (read back in before the game starts), the language from the browser, and the
// arguments the game is started with.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("roadmend-data");
    FS.syncfs(true, function(error) {
        if (error) console.error("roadmend: the saved data could not be read: " + error);
        removeRunDependency("roadmend-data");
    });
    var language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    if (/^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*$/.test(language))
        ENV.LANG = language.replace(/-/g, "_") + ".UTF-8";
});

// Writes the data folder back to IndexedDB. Writes that come while one runs are taken by one more
// run after it, so the last write always reaches the disk.
Module.roadmendSync = (function() {
    var running = false, again = false;
    function run() {
        running = true;
        again = false;
        FS.syncfs(false, function(error) {
            if (error) console.error("roadmend: the saved data could not be written: " + error);
            running = false;
            Module.roadmendSynced = (Module.roadmendSynced || 0) + 1;
            if (again) run();
        });
    }
    var sync = function() {
        if (running) again = true;
        else run();
    };
    // True when no copy is running or waiting: everything written so far is in IndexedDB.
    Module.roadmendSyncIdle = function() { return !running && !again; };
    return sync;
})();

// The game's arguments: the data folder and the resources.
Module.arguments = ["--data-dir", "/data", "--resources", "/Resources"];
