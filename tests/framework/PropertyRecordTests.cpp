/*
 * Pins down the byte format of property records and the tables behind it. RecordBuilder and
 * EncodeRecord turn typed values into bytes, DecodeRecord turns them back, and both are compared
 * with records written out by hand, so an error shared by the two directions still shows. The
 * bytes carry no type marks: KeyType decides how a value is read, and KeyOrder decides which keys
 * a class has and in what order the builder writes them.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "framework/PropertyRecord.h"

using namespace fw;

namespace {

// fromHex skips characters that are not hex digits, so the bytes may be written with blanks
// between them.
QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// The record of the question panel's rule, written out entry by entry.
QByteArray Line1Bytes() {
    // An entry is its key, one blank and the value. Integers take four bytes with the high byte
    // first, so 00000285 is 645; strings put such a length before their bytes; a Boolean takes one
    // byte and a colour three.
    return "Name " + Hex("00000005") + "Line1" + "Index " + Hex("80000000") + "Top " + Hex("00000050") +
           "Left " + Hex("00000285") + "Width " + Hex("00000064") + "Height " + Hex("00000032") +
           "X1 " + Hex("00000285") + "X2 " + Hex("000004C4") + "Y1 " + Hex("00000050") + "Y2 " +
           Hex("00000050") + "TabPanelIndex " + Hex("00000000") + "Visible " + Hex("01") +
           "BorderWidth " + Hex("00000001") + "LineColor " + Hex("008000") + "InitialParent " +
           Hex("00000006") + "QPanel";
}

QByteArray TimerBytes() { return Hex("4D 6F 64 65 20 00 00 00 02 50 65 72 69 6F 64 20 00 00 27 10"); }

TEST(PropertyRecordTest, Line1IsBuiltByteForByte) {
    // Set out of order on purpose: the builder emits the class's order.
    RecordBuilder builder(RecordClass::Line);
    builder.Set("InitialParent", "QPanel")
        .Set("LineColor", Color::FromRGB(0x008000))
        .Set("Y2", 80)
        .Set("Y1", 80)
        .Set("X2", 1220)
        .Set("X1", 645)
        .Set("Visible", true)
        .Set("BorderWidth", 1)
        .Set("TabPanelIndex", 0)
        .Set("Height", 50)
        .Set("Width", 100)
        .Set("Left", 645)
        .Set("Top", 80)
        .Set("Index", kNoIndex)
        .Set("Name", "Line1");
    const QByteArray bytes = builder.Build();
    EXPECT_EQ(bytes.size(), 170);
    // Compared as spaced hex so that a failure shows readable bytes.
    EXPECT_EQ(bytes.toHex(' '), Line1Bytes().toHex(' '));
}

TEST(PropertyRecordTest, Line1DecodesToItsFifteenEntries) {
    auto record = DecodeRecord(Line1Bytes());
    ASSERT_TRUE(record);
    ASSERT_EQ(record->size(), 15u);
    // The value's C++ type is part of the comparison, hence the explicit QString and int32_t.
    EXPECT_EQ((*record)[0], (PropertyEntry{"Name", QString("Line1")}));
    EXPECT_EQ((*record)[1], (PropertyEntry{"Index", kNoIndex}));
    EXPECT_EQ((*record)[3], (PropertyEntry{"Left", int32_t(645)}));
    EXPECT_EQ((*record)[7], (PropertyEntry{"X2", int32_t(1220)}));
    EXPECT_EQ((*record)[11], (PropertyEntry{"Visible", true}));
    EXPECT_EQ((*record)[13], (PropertyEntry{"LineColor", Color{0x00, 0x80, 0x00}}));
    EXPECT_EQ((*record)[14], (PropertyEntry{"InitialParent", QString("QPanel")}));
    std::vector<QByteArray> keys;
    for (const PropertyEntry& entry : *record)
        keys.push_back(entry.key);
    std::vector<QByteArray> order;
    for (std::string_view key : KeyOrder(RecordClass::Line))
        order.emplace_back(key.data(), qsizetype(key.size()));
    // The two lists can be equal because this record sets all fifteen keys of the Line class; a
    // record with fewer keys would hold a part of the order.
    EXPECT_EQ(keys, order);
    // Encoding the decoded entries must give back the same bytes, so decoding loses nothing.
    EXPECT_EQ(EncodeRecord(*record), Line1Bytes());
}

TEST(PropertyRecordTest, TimerRecordIsTwentyBytes) {
    const QByteArray expected = TimerBytes();
    ASSERT_EQ(expected.size(), 20);
    // Period is set first but Mode comes out first, as the class orders them. The size is 5 + 4
    // bytes for "Mode " and its integer and 7 + 4 for "Period ", together 20.
    EXPECT_EQ(RecordBuilder(RecordClass::Timer).Set("Period", 10000).Set("Mode", 2).Build(), expected);
    auto record = DecodeRecord(expected);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (PropertyRecord{{"Mode", int32_t(2)}, {"Period", int32_t(10000)}}));
    ASSERT_TRUE(Find(*record, "Period"));
    EXPECT_EQ(std::get<int32_t>(*Find(*record, "Period")), 10000);
    EXPECT_EQ(Find(*record, "Name"), nullptr);
}

TEST(PropertyRecordTest, StringLengthCountsUtf8Bytes) {
    const QByteArray bytes = RecordBuilder(RecordClass::Label).Set("Text", "£9.99").Build();
    // The pound sign takes two bytes in UTF-8, so five characters have length 6. The literal is
    // split because the 9 would otherwise be read as another digit of the \xA3 escape.
    EXPECT_EQ(bytes, "Text " + Hex("00000006") + "\xC2\xA3" "9.99");
    auto record = DecodeRecord(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(std::get<QString>(record->front().value), QString::fromUtf8("£9.99"));
}

TEST(PropertyRecordTest, OnlyTheKeySetsTheType) {
    // The same four bytes are an empty string for one key and 0 for another.
    auto record = DecodeRecord("HelpTag " + Hex("00000000") + "TabPanelIndex " + Hex("00000000"));
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (PropertyRecord{{"HelpTag", QString()}, {"TabPanelIndex", int32_t(0)}}));
    // Negative integers are written in two's complement, so -2 becomes FFFFFFFE and the smallest
    // value 80000000.
    EXPECT_EQ(EncodeRecord({{"Index", int32_t(INT32_MIN)}}), "Index " + Hex("80000000"));
    EXPECT_EQ(EncodeRecord({{"Index", int32_t(-2)}}), "Index " + Hex("FFFFFFFE"));
}

TEST(PropertyRecordTest, BadRecordsAreRejectedWhole) {
    const QByteArray line = Line1Bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"truncated in the last string", line.left(line.size() - 1)},
        {"truncated in a string's length", line.left(line.size() - 8)},
        {"truncated after a key's blank", "Mode "},
        {"truncated in an integer", "Mode " + Hex("000000")},
        {"truncated in a colour", "LineColor " + Hex("0080")},
        {"string length past the end", "Name " + Hex("FFFFFFFF") + "x"},
        {"unknown key", "Mode " + Hex("00000002") + "Speed " + Hex("00000001")},
        {"key in the wrong case", "mode " + Hex("00000002")},
        {"Boolean byte 2", "Visible " + Hex("02")},
        {"key without a blank", "Mode"},
        {"empty key", " " + Hex("00000002")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeRecord(c.bytes)) << c.what;
    // Empty input is no error: it gives a record without entries, distinct from the empty result
    // of a failed decoding.
    EXPECT_EQ(DecodeRecord(QByteArray()), PropertyRecord{});
}

TEST(PropertyRecordTest, EncodingRefusesUnknownKeysAndWrongTypes) {
    EXPECT_THROW(EncodeRecord({{"Speed", int32_t(1)}}), std::invalid_argument);
    // An integer 1 is not converted to true; the value must already have the key's type.
    EXPECT_THROW(EncodeRecord({{"Visible", int32_t(1)}}), std::invalid_argument);
    EXPECT_THROW(EncodeRecord({{"Name", Color{}}}), std::invalid_argument);
    RecordBuilder timer(RecordClass::Timer);
    // Name is a known key, but the builder also checks it against its own class.
    EXPECT_THROW(timer.Set("Name", "TimeLeftTimer"), std::invalid_argument); // not a timer's key
    EXPECT_THROW(timer.Set("Mode", true), std::invalid_argument);
    // The refused calls left nothing behind, so the builder still produces no bytes.
    EXPECT_TRUE(timer.Build().isEmpty());
}

TEST(PropertyRecordTest, KeyTableAndClassOrders) {
    // The four counts add up to 29 + 38 + 7 + 14 = 88, the number of distinct keys, so a key that
    // is added or changes its type has to be counted here too.
    struct Count {
        PropertyType type;
        size_t expected;
    } counts[] = {{PropertyType::Integer, 29}, {PropertyType::Boolean, 38}, {PropertyType::Colour, 7},
                  {PropertyType::String, 14}};
    std::set<std::string_view> all;
    const RecordClass classes[] = {RecordClass::Window,    RecordClass::Canvas,   RecordClass::Label,
                                   RecordClass::Line,      RecordClass::RoundRectangle,
                                   RecordClass::Rectangle, RecordClass::TextArea, RecordClass::TextField,
                                   RecordClass::CheckBox,  RecordClass::ComboBox, RecordClass::Timer,
                                   RecordClass::TCPSocket};
    for (RecordClass cls : classes) {
        // Fresh for each class to catch a key listed twice there, while `all` gathers keys across
        // classes, where repeats such as Name are normal.
        std::set<std::string_view> inClass;
        for (std::string_view key : KeyOrder(cls)) {
            EXPECT_TRUE(KeyType(key)) << key;
            EXPECT_TRUE(inClass.insert(key).second) << key << " twice in one class";
            all.insert(key);
        }
    }
    // Every key of the table occurs in some class's order, and each type has its count.
    EXPECT_EQ(all.size(), 88u);
    for (const Count& count : counts) {
        size_t n = 0;
        for (std::string_view key : all)
            n += KeyType(key) == count.type;
        EXPECT_EQ(n, count.expected);
    }
    // Similar names do not mean the same type: Value is a Boolean but InitialValue a string.
    EXPECT_EQ(KeyType("Value"), PropertyType::Boolean);
    EXPECT_EQ(KeyType("State"), PropertyType::Integer);
    EXPECT_EQ(KeyType("TopLeftColor"), PropertyType::Colour);
    EXPECT_EQ(KeyType("InitialValue"), PropertyType::String);
    // An unknown key gives an empty result instead of a default type.
    EXPECT_FALSE(KeyType("LineSpacing"));
    EXPECT_EQ(KeyOrder(RecordClass::Window).size(), 21u);
    EXPECT_EQ(KeyOrder(RecordClass::TextArea).size(), 41u);
    EXPECT_EQ(KeyOrder(RecordClass::TextField).size(), 38u);
    EXPECT_EQ(KeyOrder(RecordClass::Label).front(), "Name");
    EXPECT_EQ(KeyOrder(RecordClass::Label).back(), "InitialParent");
}

} // namespace
