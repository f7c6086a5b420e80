// input_script_fuzz.cpp - any bytes as a headless input script: parsed or
// refused with a line number and a short message, never a crash; every
// event it keeps is one the tool can feed, in frame order; and the check
// the tool makes before a run agrees with the parse.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptEvent> events;
    std::string error, checked;
    const bool parsed = app::parse_input_script(text, events, error);
    std::istringstream in(text);
    if (app::check_input_script(in, checked) != parsed || checked != error) std::abort();
    if (!parsed) {
        // A message quotes only a prefix of what it refuses.
        if (error.rfind("line ", 0) != 0 || error.size() > 200) std::abort();
        return 0;
    }
    long last = 1;
    for (const app::ScriptEvent& e : events) {
        if (e.frame < last || !std::isfinite(e.x) || !std::isfinite(e.y)) std::abort();
        last = e.frame;
    }
    return 0;
}
