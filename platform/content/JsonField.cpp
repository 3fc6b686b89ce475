/*
 * Walks a parsed JSON tree through small handles, each a pointer to a value plus the record and
 * path that led to it. Child and Item derive further handles, and an absent value gives an absent
 * handle, so a missing field fails only when something reads it, with its full path in the
 * message. The reads by key rest on the reads of a value: the member is looked up first, then the
 * value's own read checks type and range. Those typed reads note themselves in the FieldLog before
 * they check, so a failing read is noted too.
 */
#include "platform/content/JsonField.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace furrow {
namespace {

std::string Join(const std::string& parent, const std::string& key) {
    return parent.empty() ? key : parent + "." + key;
}

// %g keeps six significant digits, so 5000 shows as "5000" and 1234567 as "1.23457e+06". Only the
// message is rounded; the comparison uses the exact bound.
std::string Shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

using Presence = FieldLog::Presence;

// Items(1, 8) gives "1..8 items" and Items(3, 3) gives "3 items".
std::string Items(std::size_t min, std::size_t max) {
    return (min == max ? std::to_string(min) : std::to_string(min) + ".." + std::to_string(max)) +
           " items";
}

std::string Choices(std::initializer_list<const char*> choices) {
    std::string list;
    for (const char* choice : choices)
        list += (list.empty() ? "one of " : ", ") + std::string(choice);
    return list;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

// Only the address of `root` is kept, so the document must outlive this handle and every handle
// derived from it, and must not be changed meanwhile.
JsonField::JsonField(const nlohmann::json& root, std::string record, JsonLimits limits)
    : JsonField(&root, std::move(record), "", "", limits) {}

JsonField::JsonField(const nlohmann::json* value, std::string record, std::string path,
                     std::string docPath, const JsonLimits& limits)
    : value_(value),
      record_(std::move(record)),
      path_(std::move(path)),
      docPath_(std::move(docPath)),
      limits_(limits) {}

// The path starts afresh for messages, but docPath_ is carried over, so the field log still places
// the value by where it sits in the document.
JsonField JsonField::AsRecord(const std::string& record) const {
    return JsonField(value_, record, "", docPath_, limits_);
}

void JsonField::Noted(const JsonField& f, const std::string& type, const std::string& bounds,
                      Presence presence, const std::string& fallback) {
    if (FieldLog::On()) FieldLog::Note(f.docPath_, {type, bounds, presence, fallback});
}

// With record "crates.json" and path "crates.2.mass" the message reads "crates.json:
// crates.2.mass: must be at least 1"; at the record itself the path and its colon are left out.
void JsonField::Fail(const std::string& problem) const {
    throw ContentError(record_ + ": " + (path_.empty() ? "" : path_ + ": ") + problem);
}

void JsonField::Fail(const std::string& key, const std::string& problem) const {
    throw ContentError(record_ + ": " + Join(path_, key) + ": " + problem);
}

bool JsonField::Has(const std::string& key) const { return (*this)[key].present(); }

JsonField JsonField::Child(const std::string& key, const std::string& docKey) const {
    const nlohmann::json* child = nullptr;
    // An absent parent skips the type check and yields an absent child, so lookups can be chained:
    // doc["a"]["b"] without an "a" throws nothing until the result is read, and then reports "a.b:
    // missing".
    if (present()) {
        CheckRecord("record");
        auto it = value_->find(key);
        if (it != value_->end()) child = &*it;
    }
    // docPath_ is built only while the log records, which spares the string work otherwise. A
    // recording must therefore be open before the handles are derived, or their place in the
    // document is lost to it.
    return JsonField(child, record_, Join(path_, key),
                     FieldLog::On() ? Join(docPath_, docKey) : std::string(), limits_);
}

JsonField JsonField::operator[](const std::string& key) const { return Child(key, key); }

JsonField JsonField::Entry(const std::string& key) const { return Child(key, "<name>"); }

JsonField JsonField::Item(std::size_t i) const {
    const nlohmann::json* child = nullptr;
    // An index past the end, or a value that is no list, gives an absent item rather than a throw;
    // reading that item then fails as missing.
    if (present() && value_->is_array() && i < value_->size()) child = &(*value_)[i];
    const std::string index = std::to_string(i);
    return JsonField(child, record_, Join(path_, index),
                     FieldLog::On() ? Join(docPath_, index) : std::string(), limits_);
}

// A value of another type also counts as 0, so a loop over it just runs no times. Count() or
// List() has to be called for the wrong type to be reported.
std::size_t JsonField::size() const { return present() && value_->is_array() ? value_->size() : 0; }

const nlohmann::json& JsonField::raw() const {
    if (!present()) Fail("missing");
    return *value_;
}

JsonField JsonField::Required(const std::string& key) const {
    JsonField f = (*this)[key];
    // Notes only that the field is required; its type and bounds come from the typed read that
    // follows, which in turn leaves the presence Unknown.
    if (FieldLog::On()) Noted(f, "", "", Presence::Required);
    if (!f.present()) f.Fail("missing");
    return f;
}

void JsonField::ExpectRecord(const std::string& what) const {
    if (FieldLog::On()) Noted(*this, "record", "", Presence::Unknown);
    CheckRecord(what);
}

void JsonField::CheckRecord(const std::string& what) const {
    if (!present()) Fail("missing");
    if (!value_->is_object()) Fail("expected a " + what + " {...}");
}

std::size_t JsonField::Count(std::size_t min, std::size_t max, const std::string& what) const {
    if (FieldLog::On()) Noted(*this, "list", Items(min, max), Presence::Unknown);
    std::size_t count = 0;
    if (present()) {
        if (!value_->is_array()) Fail("expected a list");
        count = value_->size();
    }
    // An absent list reaches this point with count 0. With min 0 it passes; with min 1 it is
    // reported as missing, while a given but empty list gets "needs at least 1 item".
    if (count < min) {
        if (!present()) Fail("missing");
        Fail("needs at least " + std::to_string(min) + " " + what + (min == 1 ? "" : "s"));
    }
    if (count > max)
        Fail(std::to_string(count) + " " + what + "s; at most " + std::to_string(max) + " allowed");
    return count;
}

int64_t JsonField::Integer(int64_t min, int64_t max) const {
    if (FieldLog::On())
        Noted(*this, "whole number", FieldLog::Range(double(min), double(max)), Presence::Unknown);
    if (!present()) Fail("missing");
    // 3.0 is refused as well, because the parser stores it as a floating-point value.
    if (!value_->is_number_integer()) Fail("expected a whole number");
    // Unsigned values past int64 range compare as larger than any bound.
    if (value_->is_number_unsigned() &&
        value_->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        Fail("must be at most " + std::to_string(max));
    // The conversion cannot wrap here. Without the test above, 18446744073709551615 would turn
    // into -1 and be reported as too small.
    const int64_t whole = value_->get<int64_t>();
    if (whole < min) Fail("must be at least " + std::to_string(min));
    if (whole > max) Fail("must be at most " + std::to_string(max));
    return whole;
}

double JsonField::Number(double min, double max) const {
    if (FieldLog::On()) Noted(*this, "number", FieldLog::Range(min, max), Presence::Unknown);
    if (!present()) Fail("missing");
    if (!value_->is_number()) Fail("expected a number");
    const double number = value_->get<double>();
    // NaN has to be caught before the bounds: it compares false with both and would pass them.
    if (!std::isfinite(number)) Fail("expected a finite number");
    if (number < min) Fail("must be at least " + Shown(min));
    if (number > max) Fail("must be at most " + Shown(max));
    return number;
}

bool JsonField::Bool() const {
    if (FieldLog::On()) Noted(*this, "true or false", "", Presence::Unknown);
    if (!present()) Fail("missing");
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

std::string JsonField::Text() const {
    if (FieldLog::On()) Noted(*this, "text", "", Presence::Unknown);
    return TextValue();
}

// The reference points into the parsed document. The length limit counts bytes, so a UTF-8 "é"
// takes two.
const std::string& JsonField::TextValue() const {
    if (!present()) Fail("missing");
    if (!value_->is_string()) Fail("expected a text");
    const std::string& text = value_->get_ref<const std::string&>();
    if (text.size() > limits_.maxTextLength)
        Fail("text longer than " + std::to_string(limits_.maxTextLength) + " bytes");
    return text;
}

std::string JsonField::Choice(std::initializer_list<const char*> choices) const {
    if (FieldLog::On()) Noted(*this, "text", Choices(choices), Presence::Unknown);
    const std::string& text = TextValue();
    // Collects the choices passed over, so that when none matches the message can name them all.
    std::string list;
    for (const char* choice : choices) {
        if (text == choice) return text;
        list += (list.empty() ? "" : ", ") + std::string(choice);
    }
    Fail("\"" + text + "\" is not one of " + list);
}

bool JsonField::IsColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    // The size test above makes these indexes valid. The cast matters because isxdigit is
    // undefined for negative values, which bytes of non-ASCII text become where char is signed.
    for (std::size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

std::string JsonField::Color() const {
    if (FieldLog::On()) Noted(*this, "colour", "", Presence::Unknown);
    const std::string& text = TextValue();
    if (!IsColor(text)) Fail("expected a colour \"#RRGGBB\", not \"" + text + "\"");
    return text;
}

JsonField JsonField::List(const std::string& key, std::size_t min, std::size_t max,
                          const std::string& what) const {
    JsonField f = (*this)[key];
    if (FieldLog::On())
        Noted(f, "list", Items(min, max), min > 0 ? Presence::Required : Presence::Optional,
              "none");
    // Once this returns, the handle is either absent or a list within the bounds, so the caller
    // can loop up to size() without further checks.
    f.Count(min, max, what);
    return f;
}

int JsonField::Int(const std::string& key, int min, int max) const {
    // The cast loses nothing, as Integer() has already held the value within two int bounds.
    return int(Required(key).Integer(min, max));
}
// The fallback stands in only for an absent or null field; a given value of the wrong type or out
// of range still throws. It is not checked against the bounds itself, so Int(key, 1, 10, 0) can
// return 0.
int JsonField::Int(const std::string& key, int min, int max, int fallback) const {
    JsonField f = (*this)[key];
    if (FieldLog::On())
        Noted(f, "whole number", FieldLog::Range(min, max), Presence::Optional,
              FieldLog::Shown(fallback));
    return f.present() ? int(f.Integer(min, max)) : fallback;
}
double JsonField::Number(const std::string& key, double min, double max) const {
    return Required(key).Number(min, max);
}
double JsonField::Number(const std::string& key, double min, double max, double fallback) const {
    JsonField f = (*this)[key];
    // Noted here because an absent field never reaches the inner read, and its type and bounds
    // would go unrecorded.
    if (FieldLog::On())
        Noted(f, "number", FieldLog::Range(min, max), Presence::Optional,
              FieldLog::Shown(fallback));
    return f.present() ? f.Number(min, max) : fallback;
}
bool JsonField::Bool(const std::string& key) const { return Required(key).Bool(); }
bool JsonField::Bool(const std::string& key, bool fallback) const {
    JsonField f = (*this)[key];
    if (FieldLog::On())
        Noted(f, "true or false", "", Presence::Optional, fallback ? "true" : "false");
    return f.present() ? f.Bool() : fallback;
}
std::string JsonField::Text(const std::string& key) const { return Required(key).Text(); }
std::string JsonField::Text(const std::string& key, const std::string& fallback) const {
    JsonField f = (*this)[key];
    if (FieldLog::On()) Noted(f, "text", "", Presence::Optional, Quoted(fallback));
    return f.present() ? f.Text() : fallback;
}
std::string JsonField::Choice(const std::string& key,
                              std::initializer_list<const char*> choices) const {
    return Required(key).Choice(choices);
}
std::string JsonField::Choice(const std::string& key, std::initializer_list<const char*> choices,
                              const std::string& fallback) const {
    JsonField f = (*this)[key];
    if (FieldLog::On()) Noted(f, "text", Choices(choices), Presence::Optional, Quoted(fallback));
    return f.present() ? f.Choice(choices) : fallback;
}
std::string JsonField::Color(const std::string& key) const { return Required(key).Color(); }
// The fallback is returned as it is, without passing IsColor().
std::string JsonField::Color(const std::string& key, const std::string& fallback) const {
    JsonField f = (*this)[key];
    if (FieldLog::On()) Noted(f, "colour", "", Presence::Optional, Quoted(fallback));
    return f.present() ? f.Color() : fallback;
}

}  // namespace furrow
