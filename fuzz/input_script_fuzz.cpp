// input_script_fuzz.cpp - any bytes as a headless input script: parsed or
// refused with a line number, never a crash, and every event it keeps is
// one the tool can feed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptEvent> events;
    std::string error;
    if (!app::parse_input_script(text, events, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const app::ScriptEvent& e : events)
        if (e.frame < 1 || !std::isfinite(e.x) || !std::isfinite(e.y)) std::abort();
    return 0;
}
