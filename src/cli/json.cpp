/*
 * Writes JSON to the stream as the calls arrive. Each opener pushes a flag onto Premier and each
 * closer pops it. Separateur runs before every key and value to decide whether a comma goes first.
 */
#include "json.h"

#include "app/textejson.h"

namespace orbcli {

// The value right after a key never takes a comma. Otherwise a comma goes before every item of the
// innermost container except its first. At top level the stack is empty and nothing is written.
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
  Out << '"' << orb::EchappeJson(k) << "\":";
  ApresCle = true;
  return *this;
}

JsonWriter& JsonWriter::Value(std::string_view s) {
  Separateur();
  Out << '"' << orb::EchappeJson(s) << '"';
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

}  // namespace orbcli
