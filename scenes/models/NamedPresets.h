#pragma once
// The shape the preset files of assets/models/ share: a list of records, each with a name of its
// own, read once and then looked up by name.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

namespace furrow {

class NamedPresets {
  public:
    /// Reads the list `listKey` of `file`: 1 to `max` records, each a `what` with a "name" no
    /// other has, turned into a T by `read(record)`. False with a message naming the file and
    /// the field otherwise (`out` is left as it was).
    template <class T, class Read>
    static bool Load(const std::filesystem::path& file, const std::string& listKey, size_t max,
                     const std::string& what, Read read, std::map<std::string, T>& out,
                     std::string& error) {
        try {
            const nlohmann::json root = JsonFile::Load(file);
            const JsonField doc(root, file.filename().string());
            const JsonField list = doc.List(listKey, 1, max, what);
            std::map<std::string, T> presets;
            for (size_t i = 0; i < list.size(); ++i) {
                const JsonField record = list.Item(i);
                const std::string name = record.Text("name");
                if (presets.count(name)) record.Fail("name", "\"" + name + "\" is given twice");
                presets[name] = read(record);
            }
            out = std::move(presets);
            return true;
        } catch (const ContentError& e) {
            error = e.what();
            return false;
        }
    }

    /// The preset `name`; an unknown name is logged ("`topic`: no `what` named 'NAME'") and
    /// gives `fallback`, so a scene still builds.
    template <class T>
    static const T& Find(const std::map<std::string, T>& presets, const std::string& name,
                         const T& fallback, const std::string& topic, const std::string& what) {
        auto it = presets.find(name);
        if (it != presets.end()) return it->second;
        Log::Error(topic + ": no " + what + " named '" + name + "'");
        return fallback;
    }
};

}  // namespace furrow
