#pragma once
// A value of a parsed content file together with where it sits, so that a loader reads a field
// in one line and every fault names the file, the record and the field:
//
//     nlohmann::json root = JsonFile::Load(file);
//     JsonField doc(root, "crates.json");
//     JsonField list = doc.List("crates", 1, kMaxCrates);
//     for (size_t i = 0; i < list.size(); ++i) {
//         JsonField c = list.Item(i);
//         crate.mass = c.Number("mass", 1, 5000, crate.mass);   // optional, with fallback
//         crate.paint = c.Color("paint", crate.paint);
//     }
//
// No read lets an exception of the JSON library out: a wrong type, a number out of range or not
// whole, a text too long and a missing required field all throw ContentError. A field given as
// null counts as not given.
//
// While a FieldLog recording is open, every read notes its field, type, bounds and default there
// (the authors' reference is made so); otherwise it notes nothing.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/ContentError.h"
#include "platform/content/FieldLog.h"
#include "platform/content/JsonLimits.h"

namespace furrow {

class JsonField {
  public:
    /// The root of a document; `record` starts every message ("map.json", or
    /// "levels.json: level 3 (index 2)").
    JsonField(const nlohmann::json& root, std::string record, JsonLimits limits = {});

    /// The same value, named as a record of its own: fields below it are reported from here.
    JsonField AsRecord(const std::string& record) const;

    const std::string& record() const { return record_; }
    /// Dotted path below the record ("checkPoints.2.size"); empty at the record itself.
    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(const std::string& problem) const;
    /// A fault of `key` below this value.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

    /// Given and not null.
    bool present() const { return value_ && !value_->is_null(); }
    /// A member is given (this value must be a record when present).
    bool Has(const std::string& key) const;
    /// A member, possibly absent (this value must be a record when present).
    JsonField operator[](const std::string& key) const;
    /// The same, for a table whose keys the author names (models, states): the reference for
    /// authors shows the key as "<name>".
    JsonField Entry(const std::string& key) const;
    /// Where this value sits for the field log, keys folded as there; empty unless it records.
    const std::string& docPath() const { return docPath_; }
    /// Item `i` of a list (see size()).
    JsonField Item(std::size_t i) const;
    /// Items of a list; 0 when absent.
    std::size_t size() const;
    /// The parsed value itself, for handing on whole (its depth is already bounded).
    const nlohmann::json& raw() const;

    // Reads of this value; each fails when it is absent.
    void ExpectRecord(const std::string& what = "record") const;
    /// A list of `min`..`max` items; absent counts as empty.
    std::size_t Count(std::size_t min, std::size_t max, const std::string& what = "item") const;
    int64_t Integer(int64_t min, int64_t max) const;
    double Number(double min, double max) const;
    bool Bool() const;
    std::string Text() const;
    /// One of `choices`, exactly.
    std::string Choice(std::initializer_list<const char*> choices) const;
    /// "#RRGGBB".
    std::string Color() const;

    // One-line reads of a member: without a fallback it is required.
    JsonField List(const std::string& key, std::size_t min, std::size_t max,
                   const std::string& what = "item") const;
    int Int(const std::string& key, int min, int max) const;
    int Int(const std::string& key, int min, int max, int fallback) const;
    double Number(const std::string& key, double min, double max) const;
    double Number(const std::string& key, double min, double max, double fallback) const;
    bool Bool(const std::string& key) const;
    bool Bool(const std::string& key, bool fallback) const;
    std::string Text(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    std::string Choice(const std::string& key, std::initializer_list<const char*> choices) const;
    std::string Choice(const std::string& key, std::initializer_list<const char*> choices,
                       const std::string& fallback) const;
    std::string Color(const std::string& key) const;
    std::string Color(const std::string& key, const std::string& fallback) const;

    static bool IsColor(const std::string& text);

  private:
    JsonField(const nlohmann::json* value, std::string record, std::string path,
              std::string docPath, const JsonLimits& limits);
    JsonField Child(const std::string& key, const std::string& docKey) const;
    JsonField Required(const std::string& key) const;
    /// Reads without a note of their own, for the reads built on them.
    void CheckRecord(const std::string& what) const;
    const std::string& TextValue() const;
    /// Notes a read of `f` in the field log (when it records).
    static void Noted(const JsonField& f, const std::string& type, const std::string& bounds,
                      FieldLog::Presence presence, const std::string& fallback = "");

    const nlohmann::json* value_;
    std::string record_;
    std::string path_;
    std::string docPath_;
    JsonLimits limits_;
};

}  // namespace furrow
