#pragma once
// The reference for content authors, docs/CONTENT.md: every kind of content file, every field
// with its type, bounds, default and meaning, and a worked example. Types, bounds and defaults
// come from the loaders themselves (each shipped file is read with the field log on); only the
// meanings are written by hand, and a field without one, or one for a field no loader reads,
// is a problem the docs check fails on.
#include <string>
#include <vector>

#include "app/ContentKinds.h"
#include "platform/content/FieldLog.h"

namespace furrow {

/// The hand-written side of one field: what it means, and where the loader's reads cannot say
/// it in one line (a bound another field sets, a default that depends on the kind), the bounds
/// or default to show instead.
struct FieldMeaning {
    std::string kind;  // a file kind or a shape ("pose")
    std::string path;  // as the field log folds it ("checkPoints[]", "models.<name>.parts")
    std::string meaning;
    std::string bounds = "";
    std::string fallback = "";
};

class ContentDocs {
  public:
    /// Reads the shipped files of every kind with the field log on; a loader's message goes to
    /// `problems`.
    static FieldLog Gather(const std::vector<ContentKind>& kinds,
                           std::vector<std::string>& problems);
    /// The reference from `log`; a field without a meaning, a meaning of no field, and reads of
    /// one field that disagree with no bounds or default given go to `problems`.
    static std::string Markdown(const FieldLog& log, const std::vector<ContentKind>& kinds,
                                const std::vector<FieldMeaning>& meanings,
                                std::vector<std::string>& problems);
    /// docs/CONTENT.md as the shipped content and the meanings table make it.
    static std::string Reference(std::vector<std::string>& problems);

    /// The worked example: a checkpoint level and a tractor's skins, as files of their own.
    static const char* const kExampleLevel;
    static const char* const kExampleSkins;
    /// A pack's pack.json and tractors.json (its sound is a WAV file beside them).
    static const char* const kExamplePack;
    static const char* const kExamplePackTractors;
};

/// What each field means (ContentFieldMeanings.cpp).
const std::vector<FieldMeaning>& ContentFieldMeanings();

}  // namespace furrow
