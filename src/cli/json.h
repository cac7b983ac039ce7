/*
 * A chaining JSON writer. Every integer width is widened to the signed or unsigned 64-bit overload
 * so that it prints as a number, and Field writes a key followed by its value.
 */
#pragma once
// A small streaming JSON writer: keys come out in the order they are written.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orbcli {

class JsonWriter {
public:
  explicit JsonWriter(std::ostream& out) : Out(out) {}

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view k);
  JsonWriter& Value(std::string_view s);
  // Without this overload, a string literal would bind to Value(bool), since const char* to bool
  // is a standard conversion.
  JsonWriter& Value(const char* s) { return Value(std::string_view(s)); }
  JsonWriter& Value(const std::string& s) { return Value(std::string_view(s)); }
  JsonWriter& Value(bool b);
  JsonWriter& Value(int64_t v);
  JsonWriter& Value(uint64_t v);
  JsonWriter& Value(int32_t v) { return Value(static_cast<int64_t>(v)); }
  JsonWriter& Value(uint32_t v) { return Value(static_cast<uint64_t>(v)); }
  JsonWriter& Value(int16_t v) { return Value(static_cast<int64_t>(v)); }
  JsonWriter& Value(uint16_t v) { return Value(static_cast<uint64_t>(v)); }
  // Widened so that a uint8_t prints as a number and not as a character.
  JsonWriter& Value(uint8_t v) { return Value(static_cast<uint64_t>(v)); }
  JsonWriter& Null();

  template <typename K, typename V>
  JsonWriter& Field(K k, const V& v) {
    Key(k);
    return Value(v);
  }

private:
  void Separateur();
  std::ostream& Out;
  // BeginObject and BeginArray push a flag and the End calls pop it, so openers and closers must
  // balance.
  std::vector<bool> Premier;  // per open container: nothing written yet
  // Set by Key so that the next value skips the separator.
  bool ApresCle = false;
};

}  // namespace orbcli
