#pragma once
// Decimal numbers read from text the same way on every C++ library and in every locale: the
// browser toolchain's libc++ has no floating-point std::from_chars.

#include <optional>
#include <string_view>

namespace engine {

// The value of TEXT when all of it is one decimal number in the form [-]digits[.digits][e[+-]digits]
// (digits may be missing on one side of the point, not both) that fits a finite double; nothing
// otherwise: no spaces, no '+' sign in front, no hexadecimal, no "inf" or "nan".
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace engine
