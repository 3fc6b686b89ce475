// The verb table is the one description of the script language: the driver dispatches by it,
// --script-help and the README's table are made from it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/ScriptVerbDocs.h"
#include "app/ScriptVerbs.h"

namespace furrow {
namespace {

TEST(ScriptVerbs, EveryVerbIsNamedOnceAndDocumentedEverywhere) {
    std::set<std::string> names;
    const std::string help = ScriptVerbDocs::Help(), table = ScriptVerbDocs::ReadmeTable();
    for (const ScriptVerb& v : ScriptVerbs()) {
        SCOPED_TRACE(v.name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(v.name).second) << "named twice";
        // The added space makes the whole word match: a usage starting with "scenery" would not
        // pass for scene.
        EXPECT_EQ(std::string(v.usage).rfind(std::string(v.name) + " ", 0), 0u)
            << "the usage line starts with the verb";
        EXPECT_LE(v.minArgs, v.maxArgs);
        EXPECT_TRUE(v.run);
        // Compares addresses, so the lookup must return the table's own entry and not a copy.
        EXPECT_EQ(FindScriptVerb(v.name), &v);
        EXPECT_NE(help.find(std::string("  ") + v.usage + "\n"), std::string::npos);
        EXPECT_NE(table.find(std::string("| `") + v.name), std::string::npos);
    }
    EXPECT_EQ(FindScriptVerb("frobnicate"), nullptr);
    // An unescaped bar would end the Markdown cell early.
    EXPECT_NE(table.find("| `scene NAME\\|INDEX` |"), std::string::npos)
        << "a bar inside a cell is escaped for Markdown";
}

TEST(ScriptVerbs, TheReadmeTableIsTheVerbTable) {
    // The line "old" between the markers must be replaced, while the text around them stays as it
    // was.
    const std::string inner = std::string("intro\n") + ScriptVerbDocs::kReadmeBegin + "\nold\n" +
                              ScriptVerbDocs::kReadmeEnd + "\nrest\n";
    const auto updated = ScriptVerbDocs::WithReadmeTable(inner);
    ASSERT_TRUE(updated);
    EXPECT_EQ(*updated, std::string("intro\n") + ScriptVerbDocs::kReadmeBegin + "\n" +
                            ScriptVerbDocs::ReadmeTable() + ScriptVerbDocs::kReadmeEnd +
                            "\nrest\n");
    // The output still has both markers, so it can be fed in again.
    EXPECT_EQ(ScriptVerbDocs::WithReadmeTable(*updated), updated) << "regenerating changes nothing";
    EXPECT_FALSE(ScriptVerbDocs::WithReadmeTable("no markers"));

    std::ifstream in(std::string(FURROW_TESTS_DIR) + "/../README.md");
    ASSERT_TRUE(in);
    std::ostringstream readme;
    readme << in.rdbuf();
    // If the README had lost its markers the result would be empty, which is unequal to any text,
    // so that fails here too.
    EXPECT_EQ(ScriptVerbDocs::WithReadmeTable(readme.str()), readme.str())
        << "the README's command table is out of date: run build/furrow_docs readme README.md";
}

}  // namespace
}  // namespace furrow
