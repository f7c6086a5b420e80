// library.js - JavaScript the page's program links.
//
// SDL's web audio calls two of Emscripten's helpers from inline script,
// where the linker cannot see them; naming them here keeps them in.
mergeInto(LibraryManager.library, {
  tryline_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tryline_keep_sdl_helpers: function() {},
});
