// library.js - JavaScript the page's program links.
//
// SDL's web audio calls two of Emscripten's helpers from inline script,
// where the linker cannot see them; naming them here keeps them in.
mergeInto(LibraryManager.library, {
  tryline_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tryline_keep_sdl_helpers: function() {},

  // SDL sizes the canvas by this; the page may draw fewer pixels than the
  // screen has when the browser cannot fill them in time (web_main.cpp).
  emscripten_get_device_pixel_ratio: function() {
    var screen = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Module['trylinePixelRatioCap'];
    return cap ? Math.min(screen, cap) : screen;
  },
});
