#include "json.h"

#include <cstdio>

#include "model/encodage.h"

namespace orbcli {

void JsonWriter::Separateur() {
  if (ApresCle) {
    ApresCle = false;
    return;
  }
  if (!Premier.empty()) {
    if (!Premier.back()) Out << ',';
    Premier.back() = false;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  Separateur();
  Out << '{';
  Premier.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Out << '}';
  Premier.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separateur();
  Out << '[';
  Premier.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  Out << ']';
  Premier.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view k) {
  Separateur();
  Out << '"' << Escape(k) << "\":";
  ApresCle = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view s) {
  Separateur();
  Out << '"' << Escape(s) << '"';
  return *this;
}

JsonWriter& JsonWriter::Value(bool b) {
  Separateur();
  Out << (b ? "true" : "false");
  return *this;
}

JsonWriter& JsonWriter::Value(int64_t v) {
  Separateur();
  Out << v;
  return *this;
}

JsonWriter& JsonWriter::Value(uint64_t v) {
  Separateur();
  Out << v;
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separateur();
  Out << "null";
  return *this;
}

std::string JsonWriter::Escape(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // DEL and the C1 controls are legal raw in JSON but may drive a terminal.
    if (orb::EstC1(s, i)) {
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04x", static_cast<unsigned char>(s[++i]));
      r += b;
      continue;
    }
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          r += b;
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  return r;
}

}  // namespace orbcli
