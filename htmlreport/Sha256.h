// SHA-256 (FIPS 180-4) and base64 (RFC 4648), for the page's
// Content-Security-Policy, which names its inline script and styles by the
// hash of their text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kova {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes) noexcept;

// The standard alphabet, padded with '='.
std::string base64(std::string_view bytes);

// "'sha256-BASE64'": the source expression that allows an inline element
// whose text is `text`.
std::string cspHashSource(std::string_view text);

}  // namespace kova
