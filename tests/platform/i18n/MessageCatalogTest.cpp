/*
 * Writes small catalogues in memory with MoBytes, parses them and checks what Translate makes of
 * English texts. A text may match an entry exactly or fit a pattern with numbered holes, and
 * whatever finds no translation comes back unchanged. Damaged bytes must be refused with a reason,
 * and Phrase must build texts that the patterns recognise again.
 */
#include <gtest/gtest.h>

#include "MoBytes.h"
#include "platform/i18n/MessageCatalog.h"
#include "platform/i18n/Phrase.h"

namespace furrow {
namespace {

using test::MoBytes;

MessageCatalog German() {
    MessageCatalog c;
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The pairs are written unsorted, so Parse must not count on sorted ids.
    EXPECT_TRUE(c.Parse(MoBytes({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                 {"PLAY", "SPIELEN"},
                                 {"Level: {0}", "Stufe {0}"},
                                 {"{0} of {1} cells", "{1} Zellen, davon {0}"},
                                 {"Buy {0}", "{0} kaufen"},
                                 {"TRACTOR", "TRAKTOR"},
                                 {"Space: brake", "Leertaste: bremsen"},
                                 {"{0} coins", "{0} Münzen"},
                                 {"UNUSED", ""}}),
                        error))
        << error;
    return c;
}

TEST(MessageCatalog, TranslatesExactTextsTextsWithValuesAndEachLineOfSeveral) {
    const MessageCatalog c = German();
    struct Case {
        const char* english;
        const char* shown;
    } cases[] = {
        {"PLAY", "SPIELEN"},
        {"Level: 12", "Stufe 12"},
        {"3 of 40 cells", "40 Zellen, davon 3"},  // the holes in the translation's order
        {"Buy TRACTOR", "TRAKTOR kaufen"},        // a value that is itself a text is translated
        {"Buy Big Red", "Big Red kaufen"},
        {"Space: brake\nPLAY", "Leertaste: bremsen\nSPIELEN"},
        {"Level: 2\n500 coins", "Stufe 2\n500 Münzen"},
        {"Level: ", "Level: "},  // a hole matches at least one character
        {"UNUSED", "UNUSED"},    // an empty translation is no translation
        {"Not in the catalogue", "Not in the catalogue"},
        {"", ""},
    };
    // "Buy TRACTOR" has no entry of its own: it fits "Buy {0}", the value TRACTOR is looked up as
    // TRAKTOR, and that fills "{0} kaufen". Big Red has no entry and goes in as it stands.
    for (const Case& k : cases) EXPECT_EQ(c.Translate(k.english), k.shown) << k.english;
    EXPECT_TRUE(c.Covers("Level: 3"));
    EXPECT_FALSE(c.Covers("UNUSED"));
    EXPECT_EQ(c.size(), 7u);  // the header and the empty translation are no entries
}

TEST(MessageCatalog, ReadsBothByteOrdersAndRefusesDamagedFiles) {
    MessageCatalog big;
    std::string error;
    ASSERT_TRUE(big.Parse(MoBytes({{"PLAY", "JOUER"}}, true), error)) << error;
    EXPECT_EQ(big.Translate("PLAY"), "JOUER");

    const std::string good = MoBytes({{"PLAY", "JOUER"}});
    std::string pastEnd = good;
    // The id table starts at byte 28 with a length, so byte 32 is the low byte of the offset. It
    // turns 44 into 127, while the whole file has 55 bytes.
    pastEnd[32] = char(0x7f);  // the first id's offset points far past the end
    std::string badRevision = good;
    // Byte 6 lies in the upper half of the little-endian revision word, which holds the major
    // revision, so this makes it 2.
    badRevision[6] = 2;
    // The cut at 12 bytes falls inside the header, the one at 40 inside the translation table.
    const std::string damaged[] = {
        "", "not a catalogue at all", good.substr(0, 12), good.substr(0, 40), pastEnd, badRevision};
    for (const std::string& bytes : damaged) {
        MessageCatalog c;
        std::string why;
        EXPECT_FALSE(c.Parse(bytes, why)) << bytes.size();
        EXPECT_FALSE(why.empty());
    }
    MessageCatalog missing;
    EXPECT_FALSE(missing.Load("no/such/catalogue.mo", error));
}

TEST(MessageCatalog, PhraseFillsTheEnglishPatternTheCatalogueMatches) {
    EXPECT_EQ(Phrase("Level: {0}", {"3"}), "Level: 3");
    EXPECT_EQ(Phrase("{1} / {0} {2}", {"a", "b"}), "b / a {2}");  // a missing value stays a hole
    EXPECT_EQ(German().Translate(Phrase("{0} of {1} cells", {"7", "9"})), "9 Zellen, davon 7");
}

}  // namespace
}  // namespace furrow
