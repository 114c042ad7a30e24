/*
 * Checks the JSON form of saves in both directions. A record goes to text through
 * JsonSaveWriter::Write, which returns the text or an error, and ReadSaveJson fills a record from
 * text, returning an empty string on success and a message otherwise. The test records name their
 * members once, in a Fields template that serves writing and reading alike. The tests first pin
 * the exact text, then round trips, then the orders and spacing the reader tolerates. After that,
 * one valid sample is damaged in one place at a time and the message is checked. Real players and
 * picks that share a trade offer go through the same path at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/OwnedGameItem.h"
#include "model/Contract.h"
#include "model/Player.h"
#include "model/PlayerSeason.h"
#include "model/PlayerSkill.h"
#include "model/Skill.h"
#include "offseason/DraftPick.h"
#include "offseason/TradeOffer.h"
#include "persistence/JsonSaveReader.h"
#include "persistence/JsonSaveWriter.h"

namespace cw {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Small records of the test's own, so that each rule of the format shows on a few fields.
struct Leaf {
    // Without a default in the text or a null to stand for it, this field must be present: an
    // object holding only its $id fails with "the field is missing".
    int value = 0;

    // The visitor is called once for each member with its key. It takes members by plain
    // reference, as the same function must let the reader store into them, so it is not const.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("value", value);
    }
};

// Has the same shape as Leaf on purpose. Only the C++ type tells the two apart, so a $ref from a
// Leaf field to an object of this type must be refused because of its kind and not because of its
// fields.
struct OtherLeaf {
    int value = 0;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("value", value);
    }
};

// Holds one field for each form a value can take. The two Leaf pointers can share an object, while
// the third pointer has another type but draws its $id from the same numbering.
struct Sample {
    int number = 0;
    float share = 0.0f;
    bool flag = false;
    std::string text;
    // Stored as the enumerator's number, so renumbering Skill changes what existing text means.
    // The tests below tie 3 to Three_Point_Shooting and 11 to Rebounding.
    Skill skill = Skill::Speed;
    // Written as null when empty. On reading, both null and a missing key leave it empty, unlike
    // the plain fields, which must be present.
    std::optional<int> maybe;
    std::vector<int> list;
    // A vector<bool> packs its elements and cannot hand out a bool& to one of them, so it is worth
    // covering apart from the list of int.
    std::vector<bool> ticks;
    std::shared_ptr<Leaf> first;
    std::shared_ptr<Leaf> second;
    std::shared_ptr<OtherLeaf> other;

    // The order of these calls is the order of the keys in the written text, which the first
    // writer test compares in full. The reader does not depend on it.
    template <class Visitor>
    void Fields(Visitor& v) {
        v("number", number);
        v("share", share);
        v("flag", flag);
        v("text", text);
        v("skill", skill);
        v("maybe", maybe);
        v("list", list);
        v("ticks", ticks);
        v("first", first);
        v("second", second);
        v("other", other);
    }
};

// Puts records inside a list, so that an error's path has to carry an index, as in
// samples[1].share.
struct SampleList {
    std::vector<std::shared_ptr<Sample>> samples;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("samples", samples);
    }
};

// Two lists whose objects can refer to the same trade offer, so that sharing is tested across
// lists and across owner types.
struct AssetGraph {
    std::vector<PlayerPtr> players;
    std::vector<DraftPickPtr> picks;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("players", players);
        v("picks", picks);
    }
};

// A valid sample text; each error case below damages one thing in it.
constexpr const char* kSampleText = R"({
"number":7,
"share":0.5,
"flag":true,
"text":"seven",
"skill":3,
"maybe":null,
"list":[1,2,3],
"ticks":[true,false],
"first":{"$id":1,"value":4},
"second":{"$ref":1},
"other":{"$id":2,"value":5}
})";

// Changes the first match only, so the pattern must be long enough to be the one meant: "value":5}
// hits the object in "other", as the one in "first" holds 4. If nothing matches, the expectation
// fails and the text comes back unchanged, since an undamaged text would make the case
// meaningless.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Reads into a throwaway record and keeps only the message. "slot_0" is the name the message must
// give for the file, and no file is opened under it here.
std::string ReadError(const std::string& text) {
    Sample sample;
    return ReadSaveJson(text, "slot_0", sample);
}

TEST(JsonSaveWriter, WritesFieldsByNameInTheirOrderWithEnumsAsNumbersAndAbsentAsNull) {
    Sample sample;
    sample.number = -12;
    sample.share = 0.25f;
    sample.text = "a";
    sample.skill = Skill::Rebounding;
    sample.ticks = {true, false, true};
    const SaveText written = JsonSaveWriter::Write(sample);
    ASSERT_TRUE(written.Ok()) << written.error;
    // The outer record carries no $id, because it is not held through a shared pointer. Its fields
    // stand on lines of their own while lists stay on one line, which is what makes the line
    // numbers in read errors useful.
    EXPECT_EQ(written.text,
              "{\n\"number\":-12,\n\"share\":0.25,\n\"flag\":false,\n\"text\":\"a\",\n"
              "\"skill\":11,\n\"maybe\":null,\n\"list\":[],\n\"ticks\":[true,false,true],\n"
              "\"first\":null,\n\"second\":null,\n\"other\":null}\n");
}

TEST(JsonSaveWriter, ASharedObjectIsWrittenOnceAndReadBackAsOneObject) {
    Sample sample;
    sample.first = std::make_shared<Leaf>();
    sample.first->value = 9;
    sample.second = sample.first;
    sample.other = std::make_shared<OtherLeaf>();
    const SaveText written = JsonSaveWriter::Write(sample);
    ASSERT_TRUE(written.Ok()) << written.error;
    // The first holder met gets the whole object with its $id, and the later one only the
    // reference. The definition therefore always precedes the $ref, which the reader relies on.
    EXPECT_THAT(written.text, HasSubstr("\"first\":{\"$id\":1,\"value\":9}"));
    EXPECT_THAT(written.text, HasSubstr("\"second\":{\"$ref\":1}"));

    Sample read;
    ASSERT_EQ(ReadSaveJson(written.text, "slot_0", read), "");
    ASSERT_NE(read.first, nullptr);
    EXPECT_EQ(read.first, read.second) << "one object, not two copies";
    EXPECT_EQ(read.first->value, 9);
    EXPECT_NE(read.other, nullptr);
}

TEST(JsonSaveWriter, ValuesReadBackExactly) {
    Sample sample;
    // The smallest int has no positive counterpart in an int, so code that parsed the digits and
    // then negated them in that type would lose it.
    sample.number = std::numeric_limits<int>::min();
    sample.maybe = std::numeric_limits<int>::max();
    // Values without a short decimal form, and the extremes of single precision.
    for (const float share : {0.1f, 1.2f, 1.0f / 3.0f, std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(), -0.0f}) {
        sample.share = share;
        // Covers characters JSON must escape (the quote, the back-slash, control bytes) beside
        // letters of two and four UTF-8 bytes.
        sample.text = "Quote \" back\\slash \r\n tab\t bell\x07 Zo\xC3\xAB \xF0\x9F\x8F\x80";
        sample.list = {0, -1, 2147483647};
        const SaveText written = JsonSaveWriter::Write(sample);
        ASSERT_TRUE(written.Ok()) << written.error;
        Sample read;
        ASSERT_EQ(ReadSaveJson(written.text, "slot_0", read), "") << written.text;
        // Minus zero compares equal to zero, so the comparison of values alone would not notice a
        // lost sign.
        EXPECT_EQ(std::signbit(read.share), std::signbit(share));
        EXPECT_EQ(read.share, share);
        EXPECT_EQ(read.number, sample.number);
        EXPECT_EQ(read.maybe, sample.maybe);
        EXPECT_EQ(read.text, sample.text);
        EXPECT_EQ(read.list, sample.list);
    }
}

// A name read from a file that is not UTF-8 would make the whole save unreadable; the byte is
// replaced instead and the save stays loadable.
TEST(JsonSaveWriter, TextThatIsNotUtf8IsReplacedSoTheSaveStaysReadable) {
    Sample sample;
    // \xE9 announces a three-byte letter but a space follows, and \xC3 announces a two-byte letter
    // but the text ends.
    sample.text = "Jos\xE9 \xC3";
    const SaveText written = JsonSaveWriter::Write(sample);
    ASSERT_TRUE(written.Ok()) << written.error;
    Sample read;
    ASSERT_EQ(ReadSaveJson(written.text, "slot_0", read), "");
    // Each broken byte becomes U+FFFD, the bytes EF BF BD, and the space between them survives:
    // the replacement does not swallow the valid byte after a broken one.
    EXPECT_EQ(read.text, "Jos\xEF\xBF\xBD \xEF\xBF\xBD");
}

TEST(JsonSaveWriter, ANumberJsonCannotHoldFailsTheWriteNamingTheField) {
    Sample sample;
    sample.share = std::numeric_limits<float>::quiet_NaN();
    const SaveText nan = JsonSaveWriter::Write(sample);
    EXPECT_FALSE(nan.Ok());
    // A failed write returns no partial text, so nothing half-written can be taken for a save.
    EXPECT_TRUE(nan.text.empty());
    EXPECT_THAT(nan.error, HasSubstr("share"));

    SampleList holder;
    holder.samples = {std::make_shared<Sample>(), std::make_shared<Sample>()};
    // The first element is sound, so the index in the message must come from the element that
    // failed.
    holder.samples[1]->share = std::numeric_limits<float>::infinity();
    const SaveText infinite = JsonSaveWriter::Write(holder);
    EXPECT_THAT(infinite.error, HasSubstr("samples[1].share"));
}

// Fields added after games were saved without them, first and last so that the separators of a
// left-out field show.
struct WithAddedFields {
    // An added field may be missing from the text, and the writer leaves it out at its default,
    // here 0. A record that never used it keeps the same text as before the field existed.
    engine::AddedField<int> early;
    int number = 0;
    engine::AddedField<int> late;

    template <class Visitor>
    void Fields(Visitor& v) {
        v("early", early);
        v("number", number);
        v("late", late);
    }
};

TEST(JsonSaveWriter, AnAddedFieldIsLeftOutWhileItHoldsItsDefault) {
    struct Case {
        int early;
        int late;
        const char* text;
    };
    // The comma belongs between the fields really written. With early at 0, "number" comes first
    // and takes no comma before it; with late at 0, "number" is followed directly by the closing
    // brace.
    const Case cases[] = {
        {0, 0, "{\n\"number\":5}\n"},
        {3, 0, "{\n\"early\":3,\n\"number\":5}\n"},
        {0, -2, "{\n\"number\":5,\n\"late\":-2}\n"},
        {1, 2, "{\n\"early\":1,\n\"number\":5,\n\"late\":2}\n"},
    };
    for (const Case& c : cases) {
        WithAddedFields record;
        record.early.value = c.early;
        record.number = 5;
        record.late.value = c.late;
        const SaveText written = JsonSaveWriter::Write(record);
        ASSERT_TRUE(written.Ok()) << written.error;
        EXPECT_EQ(written.text, c.text);
        // A fresh record, so a field left out of the text must show its default of 0 here.
        WithAddedFields read;
        ASSERT_EQ(ReadSaveJson(written.text, "slot_0", read), "");
        EXPECT_EQ(read.early.value, c.early);
        EXPECT_EQ(read.number, 5);
        EXPECT_EQ(read.late.value, c.late);
    }
}

// Leaving an added field out is allowed, as "early" is here, but a value of the wrong type is an
// error and is not replaced by the default.
TEST(JsonSaveReader, AnAddedFieldMustHoldItsTypeWhenPresent) {
    WithAddedFields read;
    EXPECT_THAT(ReadSaveJson("{\"number\":1,\"late\":\"x\"}", "slot_0", read),
                AllOf(HasSubstr("slot_0"), HasSubstr("late"), HasSubstr("a whole number")));
}

// The damage cases build on this text. If it were not accepted as it stands, their errors could
// come from something other than the damage.
TEST(JsonSaveReader, TheSampleTextIsValid) {
    Sample sample;
    ASSERT_EQ(ReadSaveJson(kSampleText, "slot_0", sample), "");
    EXPECT_EQ(sample.number, 7);
    EXPECT_EQ(sample.share, 0.5f);
    EXPECT_EQ(sample.skill, Skill::Three_Point_Shooting);
    EXPECT_EQ(sample.ticks, (std::vector<bool>{true, false}));
    EXPECT_EQ(sample.first, sample.second);
    EXPECT_FALSE(sample.maybe.has_value());
}

// Here "value" comes before "$id", the first $id is 5 and not 1, a whole number fills a float, and
// the unknown "later" holds nested lists and objects that must be skipped as a whole.
TEST(JsonSaveReader, KeysInAnotherOrderAndUnknownKeysAreAccepted) {
    const std::string text =
        R"({"other":{"value":1,"$id":5},"list":[],"ticks":[],"number":3,"share":2,)"
        R"("flag":false,"text":"","skill":0,"later":{"nested":[1,{"x":[]}]},)"
        R"("first":null,"second":null})";
    Sample sample;
    ASSERT_EQ(ReadSaveJson(text, "slot_0", sample), "");
    EXPECT_EQ(sample.number, 3);
    EXPECT_EQ(sample.share, 2.0f);
    ASSERT_NE(sample.other, nullptr);
    EXPECT_EQ(sample.other->value, 1);
    EXPECT_FALSE(sample.maybe.has_value()) << "an optional field may be left out";
}

// White space may stand between any two tokens; the reader takes a key, its colon and its value
// in one go where they follow one another at once, and must not rely on it.
TEST(JsonSaveReader, WhiteSpaceBetweenTokensIsAccepted) {
    std::string text;
    // Colons and commas in the sample stand only between tokens, never inside a text, so padding
    // each one changes no value.
    for (const char c : std::string_view(kSampleText)) {
        if (c == ':' || c == ',') {
            text += std::string(" \t") + c + "\r\n ";
        } else {
            text += c;
        }
    }
    Sample sample;
    ASSERT_EQ(ReadSaveJson(text, "slot_0", sample), "");
    EXPECT_EQ(sample.number, 7);
    EXPECT_EQ(sample.text, "seven");
    EXPECT_EQ(sample.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sample.ticks, (std::vector<bool>{true, false}));
    ASSERT_NE(sample.other, nullptr);
    EXPECT_EQ(sample.other->value, 5);
    EXPECT_EQ(sample.first, sample.second);
}

// One damaged text and what its message must say. Each part of `expected` is looked for on its
// own, so their order and the words between them are free.
struct DamageCase {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    std::string text;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument type and prints the name in place of the members, one of which
// can be a text of 200,000 bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class JsonSaveReaderDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(JsonSaveReaderDamage, FailsWithAMessageNamingTheFileThePlaceAndTheFault) {
    const DamageCase& damage = GetParam();
    const std::string error = ReadError(damage.text);
    EXPECT_THAT(error, HasSubstr("slot_0"));
    for (const std::string& part : damage.expected) {
        EXPECT_THAT(error, HasSubstr(part));
    }
}

const std::string kSample = kSampleText;

// Used for the text of escapes and wide letters. Each part is four bytes in the file but three
// once decoded, one for the line feed and two for the letter, so 40,000 of them must be reported
// as 120,000 bytes and not 160,000.
std::string Repeat(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    JsonSave, JsonSaveReaderDamage,
    ::testing::Values(
        DamageCase{"Empty", "", {"the file is empty"}},
        DamageCase{"Truncated",
                   kSample.substr(0, kSample.find("\"list\"") + 9),
                   {"line 8", "ends before the save is complete"}},
        DamageCase{"Garbage", "\x01\x7F garbage", {"line 1, column 1", "not valid JSON"}},
        DamageCase{"TrailingGarbage", kSample + " }", {"line 13", "not valid JSON"}},
        DamageCase{"WrongType",
                   Replace(kSample, "\"number\":7", "\"number\":\"seven\""),
                   {"line 2", "number: expected a whole number, found text"}},
        DamageCase{"WrongTypeInAList",
                   Replace(kSample, "[1,2,3]", "[1,2.5,3]"),
                   {"line 8", "list[1]: expected a whole number, found the number 2.5"}},
        DamageCase{"WrongTypeInAListOfTicks",
                   Replace(kSample, "[true,false]", "[true,0]"),
                   {"ticks[1]: expected true or false, found the number 0"}},
        DamageCase{"ObjectForAScalar",
                   Replace(kSample, "\"flag\":true", "\"flag\":{}"),
                   {"flag: expected true or false, found an object"}},
        DamageCase{"MissingField",
                   Replace(kSample, "\"text\":\"seven\",\n", ""),
                   {"line 12", "text: the field is missing"}},
        DamageCase{"MissingFieldInASharedObject",
                   Replace(kSample, "{\"$id\":2,\"value\":5}", "{\"$id\":2}"),
                   {"other.value: the field is missing"}},
        DamageCase{"DanglingReference",
                   Replace(kSample, "{\"$ref\":1}", "{\"$ref\":8}"),
                   {"line 11", "second.$ref: refers to $id 8, which no object before it carries"}},
        DamageCase{
            "ReferenceToAnotherKind",
            Replace(kSample, "{\"$ref\":1}", "{\"$ref\":2}")
                .replace(kSample.find("\"first\""), 0, "\"other\":{\"$id\":2,\"value\":5},\n"),
            {"which is an object of another kind"}},
        DamageCase{"ReferenceWithFields",
                   Replace(kSample, "{\"$ref\":1}", "{\"$ref\":1,\"value\":3}"),
                   {"second: an object with \"$ref\" must hold nothing else"}},
        DamageCase{"DuplicateID",
                   Replace(kSample, "{\"$id\":2,", "{\"$id\":1,"),
                   {"other.$id: the $id 1 is used by two objects"}},
        DamageCase{"EnumOutOfRange",
                   Replace(kSample, "\"skill\":3", "\"skill\":18"),
                   {"skill: 18 is not a valid skill"}},
        DamageCase{"IntegerOutOfRange",
                   Replace(kSample, "\"number\":7", "\"number\":5000000000"),
                   {"number: the number 5000000000 is out of range"}},
        DamageCase{"HugeInteger",
                   Replace(kSample, "\"number\":7", "\"number\":18446744073709551615"),
                   {"number: expected a whole number"}},
        DamageCase{"FieldTwice",
                   Replace(kSample, "\"number\":7,", "\"number\":7,\"number\":8,"),
                   {"number: the field appears twice"}},
        DamageCase{"NotAnObject", "[1,2]", {"expected an object, found a list"}},
        // A key that is, or begins like, the name of the field expected next.
        DamageCase{"KeyWithoutItsColon",
                   Replace(kSample, "\"number\":7", "\"number\" 7"),
                   {"line 2", "not valid JSON"}},
        DamageCase{"KeyCutShortOfTheFieldsName",
                   Replace(kSample, "\"number\":7", "\"numbe\":7"),
                   {"number: the field is missing"}},
        DamageCase{"KeyLongerThanTheFieldsName",
                   Replace(kSample, "\"number\":7", "\"number2\":7"),
                   {"number: the field is missing"}},
        DamageCase{"KeyCutByTheEndOfTheFile", "{\"number", {"ends before the save is complete"}},
        DamageCase{"CommaBeforeTheEndOfAnObject",
                   Replace(kSample, "\"value\":5}", "\"value\":5,}"),
                   {"line 12", "not valid JSON"}},
        DamageCase{"CommaBeforeTheEndOfAList",
                   Replace(kSample, "[1,2,3]", "[1,2,3,]"),
                   {"line 8", "not valid JSON"}},
        // Past the longest text the rest is only counted, not kept; the count is still whole.
        DamageCase{"OverlongText",
                   Replace(kSample, "\"text\":\"seven\"",
                           "\"text\":\"" + std::string(200'000, 's') + "\""),
                   {"text: a text of 200000 bytes, longer than the 65536 a save holds"}},
        DamageCase{"OverlongTextOfEscapesAndWideLetters",
                   Replace(kSample, "\"text\":\"seven\"",
                           "\"text\":\"" + Repeat("\\n\xC3\xA9", 40'000) + "\""),
                   {"text: a text of 120000 bytes, longer than the 65536"}},
        DamageCase{"OverlongKey",
                   Replace(kSample, "\"number\":7", "\"" + std::string(70'000, 'k') + "\":7"),
                   {"a text of 70000 bytes, longer than the 65536"}},
        DamageCase{"OverlongNumber",
                   Replace(kSample, "\"number\":7", "\"number\":" + std::string(100'000, '7')),
                   {"number: a number of 100000 characters, longer than the 65536"}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The real records, with everything a player carries, survive a write and a read unchanged,
// and a trade offer held by a player and a pick stays one offer.
TEST(JsonSaveReader, RealRecordsRoundTripWithTheirSharing) {
    AssetGraph graph;
    auto player = std::make_shared<Player>();
    player->SetAge(27);
    player->SetSkills({PlayerSkill(Skill::Passing, 81), PlayerSkill(Skill::Blocking, 12)});
    player->SetContract(Contract::WithTerms(2500000, 3));
    player->AssignItem(OwnedGameItem(4, 6, 1));
    player->SetMinutes(31);
    player->ToggleTradingBlockStatus();
    auto pick = std::make_shared<DraftPick>(2, 7);
    auto offer = std::make_shared<TradeOffer>(5);
    offer->AddTeammate(*player);
    offer->AddAsset(*pick);
    player->AddTradeOffer(offer);
    pick->AddTradeOffer(offer);
    // The same player twice, so that sharing within one list is covered too: the second entry must
    // come back as the same object.
    graph.players = {player, player};
    graph.picks = {pick};

    const SaveText written = JsonSaveWriter::Write(graph);
    ASSERT_TRUE(written.Ok()) << written.error;
    AssetGraph read;
    ASSERT_EQ(ReadSaveJson(written.text, "slot_0", read), "");
    ASSERT_EQ(read.players.size(), 2u);
    EXPECT_EQ(read.players[0], read.players[1]);
    const PlayerPtr& loaded = read.players[0];
    EXPECT_EQ(loaded->GetAge(), 27);
    EXPECT_EQ(loaded->GetContract().GetYearlySalary(), 2500000);
    EXPECT_EQ(loaded->GetContract().GetYearsOnContract(), 3);
    ASSERT_EQ(loaded->GetSkills().size(), 2u);
    EXPECT_EQ(loaded->GetSkills()[0].GetSkill(), Skill::Passing);
    EXPECT_EQ(loaded->GetSkills()[0].GetRatingForSkill(), 81);
    ASSERT_EQ(loaded->GetEquippedItems().size(), 1u);
    EXPECT_EQ(loaded->GetEquippedItems()[0].GetGamesRemaining(), 6);
    EXPECT_EQ(loaded->GetMinutes(), 31);
    EXPECT_TRUE(loaded->GetTradingBlockStatus());
    ASSERT_NE(loaded->GetTradeOffers(), nullptr);
    ASSERT_EQ(read.picks[0]->GetTradeOffers()->size(), 1u);
    // Compares the offers reached from the two sides, which must be one object, so that a change
    // made through the player is seen through the pick.
    EXPECT_EQ(loaded->GetTradeOffers()->at(0), read.picks[0]->GetTradeOffers()->at(0));
    // Reading restores the data only; the subscription to league events is not part of what the
    // read sets up.
    EXPECT_FALSE(loaded->IsSubscribedToLeagueEvents()) << "a read player waits for the league";
    // Writing the loaded graph again must give the same text, which also covers the written fields
    // that are not compared one by one above.
    EXPECT_EQ(JsonSaveWriter::Write(read).text, written.text);
}

}  // namespace
}  // namespace cw
