// The reference surface a run computes evapotranspiration for: the short
// grass (ETo, the default and the interactive program's only one) or the tall
// alfalfa (ETr). Every face names it by the same two words.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kova {

enum class Reference : std::uint8_t { Short, Tall };

// "short" or "tall", as a command line and the Python module name it.
constexpr std::string_view referenceName(Reference reference) noexcept {
    return reference == Reference::Tall ? "tall" : "short";
}

// The reference of that name; none for any other text.
constexpr std::optional<Reference> referenceNamed(std::string_view name) noexcept {
    if (name == "short") return Reference::Short;
    if (name == "tall") return Reference::Tall;
    return std::nullopt;
}

}  // namespace kova
