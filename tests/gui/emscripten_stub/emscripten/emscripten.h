// The one thing the page's exports take from emscripten, for building them
// natively: a mark that keeps a function in the module, here nothing.
#pragma once
#define EMSCRIPTEN_KEEPALIVE
