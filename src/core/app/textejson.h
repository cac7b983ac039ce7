#pragma once
// JSON string text shared by the command line's dumps and the order request.
#include <string>
#include <string_view>

namespace orb {

// The characters of s as they stand between the quotes of a JSON string:
// quotes, backslashes and control characters escaped, and any byte sequence
// that is not UTF-8 replaced by U+FFFD, so the result is always valid JSON.
std::string EchappeJson(std::string_view s);

}  // namespace orb
