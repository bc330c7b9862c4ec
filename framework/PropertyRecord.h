#pragma once
// Design-time property records: byte strings of entries "Key value", the key alone fixing how
// the value is encoded (integers 4 bytes big-endian, Booleans 1 byte, colours 3 bytes RGB,
// strings a 4-byte big-endian byte count then UTF-8).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace fw {

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    static constexpr Color FromRGB(uint32_t rgb) {
        return Color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
    }
    constexpr uint32_t RGB() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
    friend constexpr bool operator==(Color, Color) = default;
};

constexpr int32_t kNoIndex = INT32_MIN; // a control that is no member of a control array

enum class PropertyType { Integer, Boolean, Colour, String };

// The type of a known key; nullopt for a key the format does not know.
std::optional<PropertyType> KeyType(std::string_view key);

using PropertyValue = std::variant<int32_t, bool, Color, QString>;

struct PropertyEntry {
    QByteArray key;
    PropertyValue value;
    friend bool operator==(const PropertyEntry&, const PropertyEntry&) = default;
};

using PropertyRecord = std::vector<PropertyEntry>;

// Decodes a record; nullopt (nothing applied) for an unknown key, a value of the wrong type
// for its key, a value running past the end, or a Boolean byte other than 0 or 1.
std::optional<PropertyRecord> DecodeRecord(const QByteArray& bytes);
// Encodes the entries in the order given. Throws std::invalid_argument for an unknown key or a
// value whose type does not match its key.
QByteArray EncodeRecord(const PropertyRecord& record);

// The classes whose records have a fixed key order.
enum class RecordClass {
    Window, Canvas, Label, Line, RoundRectangle, Rectangle, TextArea, TextField, CheckBox,
    ComboBox, Timer, TCPSocket,
};

// The keys of a class's records, in their order.
const std::vector<std::string_view>& KeyOrder(RecordClass cls);

// Builds a record for one class: values may be set in any order; Build() emits the keys in
// the class's order, leaving out keys never set. Setting a key the class does not have
// throws std::invalid_argument.
class RecordBuilder {
public:
    explicit RecordBuilder(RecordClass cls);
    RecordBuilder& Set(std::string_view key, PropertyValue value);
    RecordBuilder& Set(std::string_view key, const char* text) { return Set(key, QString::fromUtf8(text)); }
    RecordBuilder& Set(std::string_view key, int value) { return Set(key, PropertyValue(int32_t(value))); }
    // Without this a bool would take the int overload and become an integer.
    RecordBuilder& Set(std::string_view key, bool value) { return Set(key, PropertyValue(value)); }
    // Sets a key that the class's records have; a key they lack is left out.
    RecordBuilder& SetIfPresent(std::string_view key, PropertyValue value);
    QByteArray Build() const;
    PropertyRecord Entries() const;

private:
    RecordClass cls_;
    std::vector<std::optional<PropertyValue>> values_; // by position in the class's key order
};

// A window's own design values, in the order of its record.
struct WindowDesign {
    int32_t placement, width, height, minWidth, minHeight, maxWidth, maxHeight, frame;
    bool composite, hasBackColor;
    Color backColor;
    const char* title;
    bool visible, fullScreen, menuBarVisible, closeButton, resizeable, liveResize, maximizeButton,
        minimizeButton;
    int32_t macProcID;
};
QByteArray WindowRecord(const WindowDesign& design);

// Helpers for reading a decoded record.
const PropertyValue* Find(const PropertyRecord& record, std::string_view key);

} // namespace fw
