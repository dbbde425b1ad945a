/*
 * Checks the stored-text codec: URLEncode and URLDecode over tables of typed and stored text, the
 * "&#x…;" references for characters beyond the code page, the value encoders that swap tab and
 * acute accent, the code-page round trip of all 256 bytes, and the readers for flags and counts.
 * Each table is a value-parameterized suite whose case type prints its text, so a failing case
 * names itself.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CodePage.h"
#include "Codec.h"
#include "StoredForms.h"

using namespace qx3;

namespace {

using EncodeCase = test::TypedText;

// Each case is checked both ways, so its stored form must decode back to exactly the typed text;
// stored text the encoder never produces belongs in DecodeTest instead.
class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, EncodesAndDecodesBack) {
    const auto& c = GetParam();
    EXPECT_EQ(URLEncode(c.text), c.stored);
    EXPECT_EQ(URLDecode(c.stored), c.text);
}

// A period is escaped ("17.5" gives "17%2E5"), and the UTF-8 é gives the single code-page escape
// "%E9", not one escape per UTF-8 byte.
INSTANTIATE_TEST_SUITE_P(
    Codec, EncodeTest,
    ::testing::Values(EncodeCase{"", ""}, EncodeCase{"a b", "a+b"}, EncodeCase{"17.5", "17%2E5"},
                      EncodeCase{"00:00", "00%3A00"}, EncodeCase{"\r\n", "%0D%0A"},
                      EncodeCase{"\xC3\xA9", "%E9"},             // é
                      EncodeCase{"\xE2\x82\xAC", "%80"},         // €, code 128 in the code page
                      EncodeCase{"O'Brien & Co.", "O%27Brien+%26+Co%2E"},
                      EncodeCase{"AZaz09", "AZaz09"}));

// The table shared with the stored-properties checks, run here under its own prefix so a failure
// is named EveryScript.
INSTANTIATE_TEST_SUITE_P(EveryScript, EncodeTest, ::testing::ValuesIn(test::kTextsOfEveryScript));

struct DecodeCase {
    friend std::ostream& operator<<(std::ostream& o, const DecodeCase& c) { return o << '"' << c.stored << '"'; }
    std::string stored;
    std::string text;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, Decodes) { EXPECT_EQ(URLDecode(GetParam().stored), GetParam().text); }

// Broken escapes, as these cases fix them: "%ZZ" gives a NUL and consumes both characters, "%4Z1"
// keeps the 4 and drops the Z, and a trailing or lone "%" gives a NUL. UTF-8 bytes already in
// stored text pass through.
INSTANTIATE_TEST_SUITE_P(
    Codec, DecodeTest,
    ::testing::Values(DecodeCase{"17.50", "17.50"}, DecodeCase{"True", "True"},
                      DecodeCase{"00%3A00", "00:00"}, DecodeCase{"%4a", "J"},
                      DecodeCase{"%4A", "J"}, DecodeCase{"A%ZZB", std::string("A\0B", 3)},
                      DecodeCase{"100%4", "100\x04"}, DecodeCase{"50%", std::string("50\0", 3)},
                      DecodeCase{"%", std::string("\0", 1)}, DecodeCase{"%4Z1", "\x04" "1"},
                      DecodeCase{"a+b+", "a b "}, DecodeCase{"\xC3\xA9", "\xC3\xA9"}));

// A reference is "&#x", one to six hex digits naming a character, and ";". Anything else that
// starts with "&" is kept as it stands.
INSTANTIATE_TEST_SUITE_P(
    References, DecodeTest,
    ::testing::Values(DecodeCase{"&#x142;", "\u0142"}, DecodeCase{"&#x1f600;", "\U0001F600"},
                      DecodeCase{"&#x00E9;", "\u00E9"}, DecodeCase{"&#x10FFFF;", "\U0010FFFF"},
                      DecodeCase{"&&#x142;&", "&\u0142&"}, DecodeCase{"&#x;", "&#x;"},
                      DecodeCase{"&#xZZ;", "&#xZZ;"}, DecodeCase{"&#x110000;", "&#x110000;"},
                      DecodeCase{"&#xD800;", "&#xD800;"}, DecodeCase{"&#xDFFF;", "&#xDFFF;"},
                      DecodeCase{"&#x142", "&#x142"}, DecodeCase{"&#x142 ;", "&#x142 ;"},
                      DecodeCase{"&#x0000142;", "&#x0000142;"}, DecodeCase{"&#X142;", "&#X142;"},
                      DecodeCase{"&#322;", "&#322;"}, DecodeCase{"&", "&"},
                      DecodeCase{"&#x", "&#x"}, DecodeCase{"&#x14+2;", "&#x14 2;"},
                      DecodeCase{"&#x%31;", "&#x1;"}));

// A tab becomes a space, which is stored as "+", and an acute accent becomes an apostrophe, so the
// decoded value differs from what was encoded.
TEST(Codec, EncodeValueReplacesTabAndAcuteAccent) {
    EXPECT_EQ(XMLEncodeValue("a\tb"), "a+b");
    EXPECT_EQ(XMLDecodeValue(XMLEncodeValue("O\xC2\xB4Neil")), "O'Neil");
    EXPECT_EQ(XMLReplaceProblemCharacters("\t\xC2\xB4"), " '");
}

// Each unreadable sequence becomes "?" before escaping: two lone bytes give two, a surrogate gives
// one, and an overlong NUL gives two.
TEST(Codec, BytesThatSpellNoCharacterBecomeQuestionMarks) {
    EXPECT_EQ(URLEncode("\xFF\xFE"), "%3F%3F");  // not UTF-8 at all
    EXPECT_EQ(URLEncode("\xED\xA0\x80"), "%3F"); // a surrogate
    EXPECT_EQ(URLEncode("a\xC5"), "a%3F");       // cut short
    EXPECT_EQ(Utf8ToCp1252("\xC0\x80"), "??");   // overlong NUL
    EXPECT_EQ(Utf8ToCp1252("\u2603"), "?");      // the code page has no snowman
}

// The code page must map every byte to a character and back, and the escaped form of the text may
// hold only letters, digits, "+" and "%".
TEST(Codec, EveryByteSurvivesTheCodePageAndTheCodec) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    const std::string text = Cp1252ToUtf8(bytes);
    EXPECT_EQ(Utf8ToCp1252(text), bytes);
    const std::string stored = URLEncode(text);
    for (const char c : stored)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '%');
    EXPECT_EQ(URLDecode(stored), text);
}

struct FlagCase {
    friend std::ostream& operator<<(std::ostream& o, const FlagCase& c) { return o << '"' << c.stored << '"'; }
    std::string stored;
    bool value;
};

class FlagTest : public ::testing::TestWithParam<FlagCase> {};

// Per the cases, any letter case and surrounding spaces are accepted, and any text read as a
// nonzero number is true; "yes", "1abc" and empty text read false.
TEST_P(FlagTest, Reads) { EXPECT_EQ(DecodeFlag(GetParam().stored), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Codec, FlagTest,
                         ::testing::Values(FlagCase{"True", true}, FlagCase{"true", true},
                                           FlagCase{"TRUE", true}, FlagCase{"-1", true},
                                           FlagCase{"2.5", true}, FlagCase{"0", false},
                                           FlagCase{"False", false}, FlagCase{"fAlSe", false},
                                           FlagCase{"", false}, FlagCase{"yes", false},
                                           FlagCase{"1abc", false}, FlagCase{" True ", true}));

TEST(Codec, FlagsAreStoredAsTrueAndFalse) {
    EXPECT_EQ(EncodeFlag(true), "True");
    EXPECT_EQ(EncodeFlag(false), "False");
}

struct CountCase {
    friend std::ostream& operator<<(std::ostream& o, const CountCase& c) { return o << '"' << c.stored << '"'; }
    std::string stored;
    std::int32_t value;
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

// Per the cases, leading spaces are skipped, halves round to even ("2.5" gives 2, "3.5" gives 4),
// reading stops at a comma, out-of-range values clamp to the int32 limits, "&H" reads hex, and
// unreadable text gives 0.
TEST_P(CountTest, Reads) { EXPECT_EQ(DecodeCount(GetParam().stored), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(
    Codec, CountTest,
    ::testing::Values(CountCase{"", 0}, CountCase{"abc", 0}, CountCase{" 12", 12},
                      CountCase{"2.5", 2}, CountCase{"3.5", 4}, CountCase{"-7", -7},
                      CountCase{"1,000", 1}, CountCase{"99999999999", 2147483647},
                      CountCase{"-99999999999", -2147483647 - 1}, CountCase{"&HFF", 255},
                      CountCase{"1E3", 1000}, CountCase{"1e999999", 2147483647}));

TEST(Codec, CountsAreStoredAsPlainDecimals) {
    EXPECT_EQ(EncodeCount(0), "0");
    EXPECT_EQ(EncodeCount(-12), "-12");
    EXPECT_EQ(EncodeCount(1234567), "1234567");
}

} // namespace
