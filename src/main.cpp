// main.cpp - the desktop game.
#include "platform/sdl/run.h"

int main(int argc, char** argv) { return sdl::run(argc, argv); }
