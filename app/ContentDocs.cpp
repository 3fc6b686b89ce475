/*
 * Builds the Markdown reference for content files out of what the loaders ask for while they read.
 * Gather runs each kind's loader with a field log recording; Markdown then turns the log into
 * tables, joining each field with its hand-written meaning. KindTable folds the flat list of field
 * paths into table rows, and Writer fills the cells and notes what does not match up. Faults do
 * not stop the work: they collect in the caller's `problems` while the text is still made to its
 * end.
 */
#include "app/ContentDocs.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

#include "platform/content/ContentFolder.h"
#include "platform/content/JsonLimits.h"

namespace furrow {
namespace {

using Field = FieldLog::Field;
using Presence = FieldLog::Presence;

// The size check comes first because the subtraction is unsigned and would wrap round when `s` is
// shorter than `end`.
bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& s, const std::string& start) {
    return s.compare(0, start.size(), start) == 0;
}

// Escapes the bars that would otherwise split a table cell. After a replacement the bar sits at
// `at + 1`, so the search goes on from `at + 2`; starting one earlier would find the same bar
// again and never end.
std::string Cell(std::string text) {
    for (size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 2))
        text.replace(at, 1, "\\|");
    return text;
}

/// The anchor a Markdown viewer gives a heading: "route point" -> "route-point".
std::string Anchor(const std::string& heading) {
    // Other punctuation is dropped, so "levels/farming.json" becomes "levelsfarmingjson". The loop
    // variable is unsigned because std::isalnum and std::tolower are undefined for negative char
    // values.
    std::string out;
    for (unsigned char c : heading) {
        if (std::isalnum(c) || c == '-' || c == '_')
            out += char(std::tolower(c));
        else if (c == ' ')
            out += '-';
    }
    return out;
}

/// One line of a kind's table: a field, or a list and the items it holds.
struct Row {
    // The path as shown in the table, and the key its meaning is looked up by. A row with neither
    // pointer set stands for a record known only through its fields.
    std::string path;
    const Field* field = nullptr;  // null when only the items are read (a fixed-size list)
    const Field* item = nullptr;   // the items of a list of plain values
};

// Folds one kind's logged fields into table rows. The rows point into the kind's own field list,
// so the kind must outlive them and stay unchanged meanwhile.
class KindTable {
  public:
    explicit KindTable(const FieldLog::Kind& kind) : kind_(kind) {}

    // Rows come out in the order the fields were logged, apart from the parent records put in
    // before their first field. For example, "points", "points[]" (a record) and "points[].x" give
    // two rows, "points" and "points[].x", while "tags" and "tags[]" holding numbers give the
    // single row "tags" with its item set.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        std::set<std::string> shown;
        auto add = [&](Row row) {
            // A record only its fields are read of ("showroom" of "showroom.spacing") gets a
            // row of its own, before its first field.
            for (size_t dot = row.path.find('.'); dot != std::string::npos;
                 dot = row.path.find('.', dot + 1)) {
                // For "a.b.c" this tries "a", then "a.b". A parent that was logged itself is
                // skipped because its own entry makes its row, a list item because its list stands
                // for it, and `shown` stops a second field of the same record from adding the
                // parent again.
                const std::string parent = row.path.substr(0, dot);
                if (!EndsWith(parent, "[]") && !Find(parent) && shown.insert(parent).second)
                    rows.push_back({parent, nullptr, nullptr});
            }
            shown.insert(row.path);
            rows.push_back(row);
        };
        for (const Field& f : kind_.fields) {
            if (EndsWith(f.path, "[]")) {
                const std::string list = f.path.substr(0, f.path.size() - 2);
                // Items of plain values are told in the row of their list; records in a list
                // are told by their fields.
                if (!HasFieldsBelow(f.path)) {
                    if (!Find(list)) add({list, nullptr, &f});
                    continue;
                }
                // Items that have fields below them and a type of their own, such as a list within
                // a list, still get a row, with a path that ends in "[]".
                if (f.type == "record" || f.type.empty()) continue;
            }
            // The item is attached only when it is a plain value; otherwise the fields below it
            // get rows of their own and the list's row shows just the list.
            const Field* item = Find(f.path + "[]");
            add({f.path, &f, item && !HasFieldsBelow(item->path) ? item : nullptr});
        }
        return rows;
    }

  private:
    const Field* Find(const std::string& path) const {
        for (const Field& f : kind_.fields)
            if (f.path == path) return &f;
        return nullptr;
    }
    // The separator is part of the prefix, so "sizeMax" does not count as lying below "size". The
    // "[" form catches lists within lists, as "a[][]" below "a[]".
    bool HasFieldsBelow(const std::string& path) const {
        return std::any_of(kind_.fields.begin(), kind_.fields.end(), [&](const Field& f) {
            return f.path != path &&
                   (StartsWith(f.path, path + ".") || StartsWith(f.path, path + "["));
        });
    }

    const FieldLog::Kind& kind_;
};

// Writes the tables of one whole document. A single Writer has to serve all of them, since `used_`
// gathers over every call to Table which meanings found their field. It keeps references to the
// log, the meanings and the problems, so these must outlive it.
class Writer {
  public:
    Writer(const FieldLog& log, const std::vector<FieldMeaning>& meanings,
           std::vector<std::string>& problems)
        : log_(log), meanings_(meanings), problems_(problems), used_(meanings.size(), false) {}

    // Makes one kind's or shape's table, after a line for each shape it includes. A kind with
    // nothing but includes gets those lines and no empty table. A field without a meaning keeps
    // its row with an empty last cell, and the gap is reported.
    std::string Table(const FieldLog::Kind& kind) {
        std::string out;
        for (const std::string& shape : kind.includes)
            out += "Also takes every field of a " + Type(shape) + ".\n\n";
        const std::vector<Row> rows = KindTable(kind).Rows();
        if (rows.empty()) return out;
        out += "| Field | Type | Bounds | Default | Meaning |\n|---|---|---|---|---|\n";
        for (const Row& row : rows) {
            const FieldMeaning* meaning = MeaningOf(kind.name, row.path);
            if (!meaning) Problem(kind.name, row.path, "no meaning is written for it");
            out += "| `" + Cell(row.path) + "` | " + Cell(TypeOf(row)) + " | " +
                   Cell(BoundsOf(kind.name, row, meaning)) + " | " +
                   Cell(DefaultOf(kind.name, row, meaning)) + " | " +
                   Cell(meaning ? meaning->meaning : "") + " |\n";
        }
        return out + "\n";
    }

    /// Meanings of fields no loader read.
    void CheckAllUsed() {
        // Call this after the last Table: any meaning whose table is not yet written would be
        // reported as read by no loader.
        for (size_t i = 0; i < meanings_.size(); ++i)
            if (!used_[i])
                Problem(meanings_[i].kind, meanings_[i].path,
                        "a meaning is written for it, but no loader reads it");
    }

    // Only shapes become links, because only they have a heading under "Records" to lead to. Any
    // other type name stays plain text.
    std::string Type(const std::string& type) const {
        const FieldLog::Kind* shape = log_.Find(type);
        return shape && shape->shape ? "[" + type + "](#" + Anchor(type) + ")" : type;
    }

  private:
    // The first match wins and is marked as used. A second meaning for the same kind and path is
    // therefore never reached, and CheckAllUsed reports it.
    const FieldMeaning* MeaningOf(const std::string& kind, const std::string& path) {
        for (size_t i = 0; i < meanings_.size(); ++i)
            if (meanings_[i].kind == kind && meanings_[i].path == path) {
                used_[i] = true;
                return &meanings_[i];
            }
        return nullptr;
    }

    void Problem(const std::string& kind, const std::string& path, const std::string& what) {
        problems_.push_back(kind + ": " + path + ": " + what);
    }

    // The first test also guards the second: once it has passed, a row without an item must have a
    // field. An item of a shape reads "list of [pose](#pose) records", and one of a plain type
    // just takes an "s", as "number" gives "list of numbers".
    std::string TypeOf(const Row& row) const {
        if (!row.field && !row.item) return "record";
        if (!row.item) return row.field->type.empty() ? "record" : Type(row.field->type);
        const FieldLog::Kind* shape = log_.Find(row.item->type);
        if (shape && shape->shape) return "list of " + Type(row.item->type) + " records";
        // Items of more than one type (a radius, then a count) are told of in the meaning.
        if (row.item->type.find(" or ") != std::string::npos) return "list";
        return "list of " + row.item->type + "s";
    }

    /// The one bound `field`'s reads agree on, or a problem.
    std::string OneBound(const std::string& kind, const std::string& path, const Field& field) {
        // Disagreeing reads are reported, yet the first bound is still returned so that the row
        // can be written.
        if (field.bounds.size() > 1) {
            std::string all;
            for (const std::string& b : field.bounds) all += (all.empty() ? "" : "; ") + b;
            Problem(kind, path, "its reads have different bounds (" + all + "); write the bounds");
        }
        return field.bounds.empty() ? "" : field.bounds.front();
    }

    // Hand-written bounds win outright, and as OneBound is then not called, disagreeing reads are
    // no longer a problem. Otherwise the list's bound and its items' bound are joined: A for the
    // list and B for the items read "A, each B", and B alone reads "each B".
    std::string BoundsOf(const std::string& kind, const Row& row, const FieldMeaning* meaning) {
        if (meaning && !meaning->bounds.empty()) return meaning->bounds;
        std::string bounds = row.field ? OneBound(kind, row.path, *row.field) : "";
        if (row.item) {
            const std::string each = OneBound(kind, row.path + "[]", *row.item);
            if (!each.empty()) bounds += (bounds.empty() ? "each " : ", each ") + each;
        }
        return bounds.empty() ? "—" : bounds;
    }

    // The order of the tests matters. A hand-written default comes first and silences the problems
    // below it; a row without a field has no presence to ask about; and mixed presence is settled
    // before `presence` is trusted for "required".
    std::string DefaultOf(const std::string& kind, const Row& row, const FieldMeaning* meaning) {
        if (meaning && !meaning->fallback.empty()) return meaning->fallback;
        if (!row.field) return "optional";
        if (EndsWith(row.path, "[]")) return "—";  // an item of a list
        const Field& f = *row.field;
        if (f.mixedPresence) {
            Problem(kind, row.path,
                    "required in some reads and optional in others; write the default");
            return "";
        }
        if (f.presence == Presence::Required) return "required";
        if (f.fallbacks.size() > 1) {
            std::string all;
            for (const std::string& b : f.fallbacks) all += (all.empty() ? "" : ", ") + b;
            Problem(kind, row.path,
                    "its reads fall back to different values (" + all + "); write the default");
        }
        return f.fallbacks.empty() ? "optional" : f.fallbacks.front();
    }

    const FieldLog& log_;
    const std::vector<FieldMeaning>& meanings_;
    std::vector<std::string>& problems_;
    std::vector<bool> used_;
};

// The limits are taken from a default JsonLimits, so these sentences follow any change to its
// defaults.
std::string Conventions() {
    const JsonLimits limits;
    return "## Reading this reference\n\n"
           "- Every file is JSON of at most " +
           std::to_string(limits.maxBytes) + " bytes, nested at most " +
           std::to_string(limits.maxDepth) + " lists and records deep; no text is longer than " +
           std::to_string(limits.maxTextLength) +
           " bytes.\n"
           "- A file with any fault is refused whole, with one message naming the file, the "
           "record and the field; the game goes on without it.\n"
           "- `a.b` is the field `b` of the record `a`, `a[]` an item of the list `a`, and "
           "`<name>` a key you choose.\n"
           "- *required*: the file is refused without it. Otherwise the default is what the "
           "field is when it is left out (or given as `null`); *optional* means it is simply "
           "not there.\n"
           "- Fields no loader reads (a `\"comment\"`, say) are ignored.\n"
           "- Bounds are inclusive. Numbers may have a fraction; whole numbers may not. Colours "
           "are written `\"#RRGGBB\"`.\n"
           "- Records used in several places (a pose, a zone) are described once, under "
           "[Records](#records).\n\n";
}

// The first piece is made a std::string because two character pointers cannot be added. Each
// example ends in a newline, which puts the closing fence on a line of its own. The prose repeats
// figures from the examples, so the two must be changed together.
std::string Example() {
    return std::string(
               "## Worked example\n\n"
               "A checkpoint level of three points, as a `levels/checkpoint.json` of its own. "
               "The tractor starts facing +z (yaw 0) and has 20 seconds to reach the first point, "
               "which adds 12 more; the second is a gate of its own size, and the third finishes "
               "the level, which pays the level reward and the time bonus.\n\n```json\n") +
           ContentDocs::kExampleLevel +
           "```\n\nSkins for the first tractor, as a `menu/skins.json`: the plain paint it comes "
           "in, free, and a striped one the garage sells for 750 coins.\n\n```json\n" +
           ContentDocs::kExampleSkins +
           "```\n\nA pack that sells a tractor of its own with its own engine sound: a folder "
           "holding this `pack.json`, a `tractors.json` and `sounds/thumper.wav`. The tractor "
           "is drawn with the game's tractor model (give `\"model\"` to draw it with one of the "
           "pack's models), costs 5000 coins in the garage, and its purchase is kept under "
           "`pack.red-barn.VehiclePurchased.thumper`.\n\n```json\n" +
           ContentDocs::kExamplePack + "```\n\n```json\n" + ContentDocs::kExamplePackTractors +
           "```\n";
}

}  // namespace

// Example() tells of this level's three points, its 20 seconds and the 12 added at the first
// point.
const char* const ContentDocs::kExampleLevel = R"({
  "levels": [
    {
      "name": "First Run",
      "startPos": {"position": [0, 0, -100], "yaw": 0},
      "levelTime": 20, "levelReward": 300, "timeReward": 100,
      "checkPoints": [
        {"position": [0, 0, -40], "yaw": 0, "timeToAdd": 12},
        {"position": [0, 0, 30], "yaw": 0, "size": [10, 5, 4]},
        {"position": [40, 0, 90], "yaw": 45, "finish": true}
      ]
    }
  ]
}
)";

const char* const ContentDocs::kExampleSkins = R"({
  "tractors": [
    {"skins": [
      {"price": 0, "pattern": "solid", "colors": ["#D62828"]},
      {"price": 750, "pattern": "stripes", "colors": ["#D62828", "#F2EFE6"]}
    ]}
  ]
}
)";

// The name "red-barn" is part of the purchase key quoted in Example(), and both listed paths are
// files its prose says the folder holds.
const char* const ContentDocs::kExamplePack = R"({
  "name": "red-barn",
  "version": "1.0",
  "author": "A. Farmer",
  "game": "0.2.0",
  "files": [
    {"kind": "sounds", "path": "sounds/thumper.wav"},
    {"kind": "tractors", "path": "tractors.json"}
  ]
}
)";

// The id "thumper" ends the purchase key quoted in Example(), and the price is the 5000 coins
// named there. The engine sound has the same name as the manifest's WAV file.
const char* const ContentDocs::kExamplePackTractors = R"({
  "tractors": [
    {"id": "thumper", "name": "Thumper", "paint": "#8E1B1B",
     "mass": 4100, "engineForce": 17500, "topSpeedKmh": 36,
     "price": 5000, "power": 8, "handling": 6, "brake": 6,
     "engineSound": "thumper"}
  ]
}
)";

FieldLog ContentDocs::Gather(const std::vector<ContentKind>& kinds,
                             std::vector<std::string>& problems) {
    FieldLog log;
    for (const ContentKind& kind : kinds) {
        std::vector<std::filesystem::path> files;
        for (const std::string& file : kind.files) files.push_back(ContentFolder::File(file));
        // Lives until the end of this turn of the loop, so the reads of one loader are logged
        // under its own kind and no other.
        const FieldLog::Recording on(log, kind.name);
        // A loader that fails is noted and the next kind still runs. What was logged before the
        // failure stays in the log, so the table of that kind may be cut short.
        if (const std::string error = kind.load(files); !error.empty())
            problems.push_back(kind.name + ": " + error);
    }
    return log;
}

// Writes the index, then a section for each file kind, then the shapes, all through one Writer.
// The links in the index work because each section's heading is the same `kind.name` that Anchor
// was given.
std::string ContentDocs::Markdown(const FieldLog& log, const std::vector<ContentKind>& kinds,
                                  const std::vector<FieldMeaning>& meanings,
                                  std::vector<std::string>& problems) {
    Writer writer(log, meanings, problems);
    std::string out =
        "# Content files\n\n"
        "<!-- Made from the game's loaders by build/furrow_docs content docs/CONTENT.md; "
        "edit the meanings in app/ContentFieldMeanings.cpp, not this file. -->\n\n"
        "The game's levels, map, tractors, skins, menu and models are data: JSON files in the "
        "content folder, each read by a loader that checks every field. This reference lists "
        "every kind of file and every field the loaders read, with the bounds and defaults "
        "they apply.\n\n" +
        Conventions() + "## Files\n\n| File | Holds |\n|---|---|\n";
    for (const ContentKind& kind : kinds)
        out +=
            "| [`" + kind.name + "`](#" + Anchor(kind.name) + ") | " + Cell(kind.summary) + " |\n";
    out += "\n";
    for (const ContentKind& kind : kinds) {
        out += "## " + kind.name + "\n\n" + kind.summary + "\n\n";
        if (kind.files.size() > 1) {
            out += "Shipped:";
            for (const std::string& file : kind.files) out += " `" + file + "`";
            out += ".\n\n";
        }
        // A log entry that is a shape does not count as the file kind, even under the same name;
        // shapes are written under "Records" below.
        if (const FieldLog::Kind* read = log.Find(kind.name); read && !read->shape)
            out += writer.Table(*read);
        else
            problems.push_back(kind.name + ": no field of it was read");
    }
    out += "## Records\n\nRecords that several fields share, each described once.\n\n";
    for (const FieldLog::Kind& kind : log.kinds())
        if (kind.shape) out += "### " + kind.name + "\n\n" + writer.Table(kind);
    // Only here have the tables of both the files and the shapes been written, so a meaning still
    // unused truly has no field.
    writer.CheckAllUsed();
    return out + Example();
}

std::string ContentDocs::Reference(std::vector<std::string>& problems) {
    const FieldLog log = Gather(ContentKinds(), problems);
    return Markdown(log, ContentKinds(), ContentFieldMeanings(), problems);
}

}  // namespace furrow
