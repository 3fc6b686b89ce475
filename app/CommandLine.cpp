/*
 * Turns the argument list into a CommandLine. Each name is looked up in the option table, the
 * rules about values are checked, and the entry's own apply stores the result. Parsing runs left
 * to right and stops at the first fault, so no half-filled options are returned.
 */
#include "app/CommandLine.h"

#include "app/OptionTable.h"

namespace furrow {
namespace {

const OptionSpec* FindOption(const std::string& name) {
    for (const OptionSpec& entry : CommandLineOptions())
        if (name == entry.name || (entry.shortName && name == entry.shortName)) return &entry;
    return nullptr;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Splits at the first '=' only, so "--script=a=b" gives the value "a=b". A name without
        // "--" is looked up whole, '=' included.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionSpec* option = FindOption(name);
        if (!option) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        if (!option->value && value) {
            error = "option " + name + " takes no value";
            return std::nullopt;
        }
        // An optional value must come after '='. The next argument is never taken for it, since it
        // may be an option itself.
        if (option->value && !value && !option->valueOptional) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value (" + option->value + ")";
                return std::nullopt;
            }
            value = args[++i];
        }
        // An empty value is never what was meant ("--script ''" from an unset variable), and
        // taken as "not given" it would run something else with a success status.
        if (option->value && value && value->empty()) {
            error = "option " + name + " needs a value (" + option->value + "), not an empty one";
            return std::nullopt;
        }
        if (!option->apply(options, value.value_or(""), error)) return std::nullopt;
    }
    return options;
}

}  // namespace furrow
