// base64_fuzz.cpp - the Base64 decoder takes any text; what it accepts encodes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = game::base64_decode(text)) {
        // Decoding what was decoded, once encoded, gives the same bytes back.
        auto again = game::base64_decode(game::base64_encode(*bytes));
        if (!again || *again != *bytes) std::abort();
    }
    // Any bytes survive an encode and decode.
    auto back = game::base64_decode(game::base64_encode(text));
    if (!back || *back != text) std::abort();
    return 0;
}
