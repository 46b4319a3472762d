// Numeric pictures: numbers formatted to a fixed width and number of decimals.
#pragma once

#include <string>
#include <string_view>

namespace korvela {

// A value formatted by a numeric picture such as "##", "###.#" or "#########.######": right
// aligned, rounded to the picture's decimals; "%" and the wider number when it does not fit.
std::string pictureText(std::string_view picture, float value);
std::string pictureText(std::string_view picture, double value);

}  // namespace korvela
