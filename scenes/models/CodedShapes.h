#pragma once
#include <string>
#include <vector>

#include "scenes/models/ModelSpec.h"

namespace furrow {

class MeshBuilder;

/// The few meshes that shape data cannot say well (a mudguard's arc, a header's sloped ends, a
/// barn's braced doors), built in code and named in this one table. A model draws one with the
/// shape {"mesh": NAME}; it takes the colours it names from the model's colour table, and the
/// model loader refuses a model whose table lacks one.
class CodedShapes {
  public:
    using Build = void (*)(MeshBuilder& b, const ShapeSpec& shape, const ColorTable& colors);
    struct Entry {
        std::string name;
        std::vector<std::string> colors;  // what it takes from the model's colour table
        Build build;
    };

    /// Null for a name not in the table.
    static const Entry* Find(const std::string& name);
    /// The whole table.
    static const std::vector<Entry>& All();
};

}  // namespace furrow
