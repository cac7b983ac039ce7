#include "json.h"

#include <cstdio>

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
  for (unsigned char c : s) {
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case '\t': r += "\\t"; break;
      default:
        if (c < 0x20) {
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
