// The value codec and the number, money, date and time readers on any text, with the round
// trips each promises. A broken promise aborts, so the fuzzer reports it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "Codec.h"
#include "DateParsing.h"
#include "Decimal.h"
#include "Money.h"
#include "TimeFormatting.h"

namespace {

using namespace qx3;

void Require(bool holds) {
    if (!holds)
        std::abort();
}

bool IsUtf8(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();)
        if (NextCodePoint(bytes, at) == kNotUtf8)
            return false;
    return true;
}

void Codec(std::string_view bytes) {
    // Any bytes survive the code page both ways.
    const std::string text = Cp1252ToUtf8(bytes);
    Require(Utf8ToCp1252(text) == bytes);
    // A value stored and read back is the value, problem characters replaced.
    Require(XMLDecodeValue(XMLEncodeValue(text)) == XMLReplaceProblemCharacters(text));
    Require(URLDecode(URLEncode(text)) == text);
    // Any text at all, in every script, comes back as typed.
    if (IsUtf8(bytes))
        Require(XMLDecodeValue(XMLEncodeValue(bytes)) == XMLReplaceProblemCharacters(bytes));
    // Anything at all decodes, and anything that is not UTF-8 still converts.
    XMLDecodeValue(bytes);
    Utf8ToCp1252(bytes);
    Require(DecodeFlag(EncodeFlag(DecodeFlag(bytes))) == DecodeFlag(bytes));
    const std::int32_t count = DecodeCount(bytes);
    Require(DecodeCount(EncodeCount(count)) == count);
}

void Numbers(std::string_view text, std::int64_t a, std::int64_t b) {
    const Decimal d = LeadingNumber(text);
    d.RoundHalfEven(a, b);
    d.RoundHalfAway(a, b);
    LeadingWholeNumber(text);
    Decimal whole;
    ParseWholeDecimal(text, whole);
    if (const auto money = ParseMoney(text)) {
        // Four places written read back as the same money.
        Require(ParseMoney(money->ToString(4)) == money);
        Require(ParseMoney(money->ToString(4, true)) == money);
        money->RoundToPence();
        money->MulDivHalfEven(a, b);
        PercentageCalculate(*money, text);
        TimeToMoney(text, *money);
    }
    ParseMoneyNumber(text);
    const Money m = Money::FromUnits(a);
    Require(ParseMoney(m.ToString(4)) == m);
    DecimalToMoney(d);
}

void Dates(std::string_view text, int year) {
    if (const auto date = ParseDate(text, year)) {
        Require(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31);
        // A date written short reads back as itself when its year is one of the hundred the short
        // form names.
        if (date->year >= 1930 && date->year <= 2029)
            Require(ParseDate(FormatShortDate(*date), year) == date);
    }
    DateSerialText(text);
}

void Times(std::string_view text, std::int32_t minutes) {
    TimeToMinutes(text);
    Require(TimeToMinutes(MinutesToTime(minutes)) == minutes);
}

std::int64_t Take64(const std::uint8_t*& data, std::size_t& size) {
    std::int64_t v = 0;
    for (int i = 0; i < 8 && size > 0; ++i, ++data, --size)
        v = static_cast<std::int64_t>((static_cast<std::uint64_t>(v) << 8) | *data);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t which = *data++;
    --size;
    const std::int64_t a = Take64(data, size);
    const std::int64_t b = Take64(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    switch (which % 4) {
    case 0:
        Codec(text);
        break;
    case 1:
        Numbers(text, a, b);
        break;
    case 2:
        Dates(text, static_cast<int>(a % 10000));
        break;
    default:
        Times(text, static_cast<std::int32_t>(a));
        break;
    }
    return 0;
}
