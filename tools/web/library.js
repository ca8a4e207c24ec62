// Page helpers SDL's audio calls by name, kept in the build through this entry's dependencies.
mergeInto(LibraryManager.library, {
    roadmend_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
    roadmend_audio_helpers: function() {},
});
