/*
 * Converts property records to bytes and back, and builds them in the key order of a record class.
 * An entry is its key, one blank and the value, with no type mark or separator, so the reader and
 * the writer both depend on the key table for the value's type and size. RecordBuilder checks
 * values as they are set, puts them in the class's order and hands them to EncodeRecord;
 * WindowRecord fills such a builder from a window's design. DecodeRecord goes the other way and
 * gives either the whole record or nothing.
 */
#include "framework/PropertyRecord.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace fw {

namespace {

using enum PropertyType;

// The key views point at string literals, so the lookup map can hold them without copies.
struct KeyInfo {
    std::string_view key;
    PropertyType type;
};

// Every key has one type wherever it occurs.
constexpr std::array kKeys = {
    // 32-bit integers and enumerations
    KeyInfo{"Alignment", Integer}, KeyInfo{"BorderWidth", Integer}, KeyInfo{"Frame", Integer},
    KeyInfo{"Height", Integer}, KeyInfo{"Index", Integer}, KeyInfo{"Left", Integer},
    KeyInfo{"LimitText", Integer}, KeyInfo{"ListIndex", Integer}, KeyInfo{"MacProcID", Integer},
    KeyInfo{"MaxHeight", Integer}, KeyInfo{"MaxWidth", Integer}, KeyInfo{"MinHeight", Integer},
    KeyInfo{"MinWidth", Integer}, KeyInfo{"Mode", Integer}, KeyInfo{"OvalHeight", Integer},
    KeyInfo{"OvalWidth", Integer}, KeyInfo{"Period", Integer}, KeyInfo{"Placement", Integer},
    KeyInfo{"Port", Integer}, KeyInfo{"State", Integer}, KeyInfo{"TabIndex", Integer},
    KeyInfo{"TabPanelIndex", Integer}, KeyInfo{"TextAlign", Integer}, KeyInfo{"Top", Integer},
    KeyInfo{"Width", Integer}, KeyInfo{"X1", Integer}, KeyInfo{"X2", Integer},
    KeyInfo{"Y1", Integer}, KeyInfo{"Y2", Integer},
    // Booleans
    KeyInfo{"AcceptFocus", Boolean}, KeyInfo{"AcceptTabs", Boolean}, KeyInfo{"AutoComplete", Boolean},
    KeyInfo{"AutoDeactivate", Boolean}, KeyInfo{"AutomaticallyCheckSpelling", Boolean},
    KeyInfo{"Bold", Boolean}, KeyInfo{"Border", Boolean}, KeyInfo{"CloseButton", Boolean},
    KeyInfo{"Composite", Boolean}, KeyInfo{"DoubleBuffer", Boolean}, KeyInfo{"Enabled", Boolean},
    KeyInfo{"EraseBackground", Boolean}, KeyInfo{"FullScreen", Boolean}, KeyInfo{"HasBackColor", Boolean},
    KeyInfo{"HideSelection", Boolean}, KeyInfo{"Italic", Boolean}, KeyInfo{"LiveResize", Boolean},
    KeyInfo{"LockBottom", Boolean}, KeyInfo{"LockLeft", Boolean}, KeyInfo{"LockRight", Boolean},
    KeyInfo{"LockTop", Boolean}, KeyInfo{"MaximizeButton", Boolean}, KeyInfo{"MenuBarVisible", Boolean},
    KeyInfo{"MinimizeButton", Boolean}, KeyInfo{"Multiline", Boolean}, KeyInfo{"Password", Boolean},
    KeyInfo{"ReadOnly", Boolean}, KeyInfo{"Resizeable", Boolean}, KeyInfo{"ScrollbarHorizontal", Boolean},
    KeyInfo{"ScrollbarVertical", Boolean}, KeyInfo{"Selectable", Boolean}, KeyInfo{"Styled", Boolean},
    KeyInfo{"TabStop", Boolean}, KeyInfo{"Transparent", Boolean}, KeyInfo{"Underline", Boolean},
    KeyInfo{"UseFocusRing", Boolean}, KeyInfo{"Value", Boolean}, KeyInfo{"Visible", Boolean},
    // Colours
    KeyInfo{"BackColor", Colour}, KeyInfo{"BorderColor", Colour}, KeyInfo{"BottomRightColor", Colour},
    KeyInfo{"FillColor", Colour}, KeyInfo{"LineColor", Colour}, KeyInfo{"TextColor", Colour},
    KeyInfo{"TopLeftColor", Colour},
    // Strings
    KeyInfo{"Address", String}, KeyInfo{"Caption", String}, KeyInfo{"CueText", String},
    KeyInfo{"DataField", String}, KeyInfo{"DataSource", String}, KeyInfo{"Format", String},
    KeyInfo{"HelpTag", String}, KeyInfo{"InitialParent", String}, KeyInfo{"InitialValue", String},
    KeyInfo{"Mask", String}, KeyInfo{"Name", String}, KeyInfo{"Text", String},
    KeyInfo{"TextFont", String}, KeyInfo{"Title", String},
};
// Adding or removing a key means changing this count too. It does not notice a key listed twice:
// the map below would keep the first entry's type.
static_assert(kKeys.size() == 88);

// Built once, at the first call, so the table can be used even while other static objects are
// being set up.
const std::unordered_map<std::string_view, PropertyType>& KeyTypes() {
    static const auto types = [] {
        std::unordered_map<std::string_view, PropertyType> map;
        for (const KeyInfo& info : kKeys)
            map.emplace(info.key, info.type);
        return map;
    }();
    return types;
}

// The variant alternative that holds a value of each type.
constexpr size_t AlternativeOf(PropertyType type) {
    // These numbers must follow the order of the alternatives in PropertyValue. If that order
    // changed alone, correct values would be refused as having the wrong type.
    switch (type) {
    case Integer: return 0;
    case Boolean: return 1;
    case Colour: return 2;
    case String: return 3;
    }
    return 0;
}

// The caller makes sure that four bytes are there. Each goes through uint8_t first, because a
// signed char of 0xFF would widen to 0xFFFFFFFF and spoil the other bytes. The bytes 00 00 01 02
// give 258.
uint32_t ReadBigEndian(const QByteArray& bytes, qsizetype at) {
    auto byte = [&](qsizetype i) { return uint32_t(uint8_t(bytes[at + i])); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// Each cast keeps the low eight bits, so 258 is written as 00 00 01 02, the form ReadBigEndian
// takes.
void AppendBigEndian(QByteArray& out, uint32_t value) {
    out.append(char(value >> 24));
    out.append(char(value >> 16));
    out.append(char(value >> 8));
    out.append(char(value));
}

// A literal and a string_view cannot be joined with +, so the error messages need a string.
std::string KeyText(std::string_view key) { return std::string(key); }

} // namespace

// The match is exact, including case. An unknown key gives nothing, which the decoder turns into a
// failed record and the encoder into an exception.
std::optional<PropertyType> KeyType(std::string_view key) {
    auto found = KeyTypes().find(key);
    if (found == KeyTypes().end())
        return std::nullopt;
    return found->second;
}

// Reads entry after entry, and each value must end exactly where the next key starts. "Port "
// followed by 00 00 1F 90 has its blank at 4, its value at 5 to 8, and gives 8080. Empty input
// gives an empty record; any flaw discards the entries read so far. Repeated keys are kept, in
// their order.
std::optional<PropertyRecord> DecodeRecord(const QByteArray& bytes) {
    PropertyRecord record;
    qsizetype at = 0;
    const qsizetype size = bytes.size();
    while (at < size) {
        // Searching from the start of a key is enough: values are skipped by their size, so a byte
        // 0x20 inside one is never taken for the blank. No blank, or an empty key, fails the
        // record.
        const qsizetype blank = bytes.indexOf(' ', at);
        if (blank < 0 || blank == at)
            return std::nullopt;
        QByteArray key = bytes.mid(at, blank - at);
        auto type = KeyType(std::string_view(key.constData(), size_t(key.size())));
        if (!type)
            return std::nullopt;
        at = blank + 1;
        // May be 0 when the input ends right after the blank, so each case checks it before
        // reading.
        const qsizetype left = size - at;
        switch (*type) {
        case Integer:
            if (left < 4)
                return std::nullopt;
            // The cast brings negative numbers back: FF FF FF FF gives -1.
            record.push_back({key, int32_t(ReadBigEndian(bytes, at))});
            at += 4;
            break;
        case Boolean: {
            if (left < 1)
                return std::nullopt;
            const uint8_t byte = uint8_t(bytes[at]);
            // Other bytes are refused rather than read as true, so a decoded boolean encodes to
            // the same byte again.
            if (byte > 1)
                return std::nullopt;
            record.push_back({key, byte == 1});
            at += 1;
            break;
        }
        case Colour:
            if (left < 3)
                return std::nullopt;
            // Red, green, blue, one byte each: FF 80 00 gives 255, 128, 0. The encoder writes the
            // same order.
            record.push_back({key, Color{uint8_t(bytes[at]), uint8_t(bytes[at + 1]), uint8_t(bytes[at + 2])}});
            at += 3;
            break;
        case String: {
            if (left < 4)
                return std::nullopt;
            const uint32_t length = ReadBigEndian(bytes, at);
            // At least 4 bytes are left here, so the subtraction cannot go below zero, and
            // comparing in 64 unsigned bits keeps a huge length from turning negative. With 9
            // bytes left, a length of 5 fits and 6 fails.
            if (uint64_t(length) > uint64_t(left - 4))
                return std::nullopt;
            // The length counts UTF-8 bytes, not characters. Bytes that are not valid UTF-8 do not
            // fail the record; they become replacement characters.
            record.push_back({key, QString::fromUtf8(bytes.constData() + at + 4, qsizetype(length))});
            at += 4 + qsizetype(length);
            break;
        }
        }
    }
    return record;
}

// Writes the entries in the order given, without sorting them or dropping repeats. An unknown key
// or a value of the wrong type throws, so the caller never gets part of a record. Visible set to
// true becomes the key, a blank and the byte 01.
QByteArray EncodeRecord(const PropertyRecord& record) {
    QByteArray out;
    for (const PropertyEntry& entry : record) {
        const std::string_view key(entry.key.constData(), size_t(entry.key.size()));
        auto type = KeyType(key);
        if (!type)
            throw std::invalid_argument("unknown property key " + KeyText(key));
        // Checked first, so that the error names the key; std::get would throw without saying
        // which one.
        if (entry.value.index() != AlternativeOf(*type))
            throw std::invalid_argument("wrong value type for property key " + KeyText(key));
        out.append(entry.key);
        out.append(' ');
        switch (*type) {
        case Integer:
            AppendBigEndian(out, uint32_t(std::get<int32_t>(entry.value)));
            break;
        case Boolean:
            out.append(char(std::get<bool>(entry.value) ? 1 : 0));
            break;
        case Colour: {
            const Color colour = std::get<Color>(entry.value);
            out.append(char(colour.r));
            out.append(char(colour.g));
            out.append(char(colour.b));
            break;
        }
        case String: {
            // Converted before the length is written, because the length counts encoded bytes:
            // "Größe" has 5 characters but a length of 7.
            const QByteArray text = std::get<QString>(entry.value).toUtf8();
            AppendBigEndian(out, uint32_t(text.size()));
            out.append(text);
            break;
        }
        }
    }
    return out;
}

// The place of a key in its list is both its slot in RecordBuilder and its place in the written
// record, so reordering a list changes the bytes. A key added here must also be in kKeys, since
// Set uses its type without checking that there is one. The lists are static, so the returned
// reference stays valid.
const std::vector<std::string_view>& KeyOrder(RecordClass cls) {
    static const std::vector<std::string_view> window = {
        "Placement", "Width", "Height", "MinWidth", "MinHeight", "MaxWidth", "MaxHeight", "Frame",
        "Composite", "HasBackColor", "BackColor", "Title", "Visible", "FullScreen", "MenuBarVisible",
        "CloseButton", "Resizeable", "LiveResize", "MaximizeButton", "MinimizeButton", "MacProcID"};
    static const std::vector<std::string_view> canvas = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "TabStop", "Visible", "HelpTag", "AutoDeactivate",
        "Enabled", "UseFocusRing", "AcceptFocus", "AcceptTabs", "DoubleBuffer", "EraseBackground",
        "InitialParent"};
    static const std::vector<std::string_view> label = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "Text", "TextAlign", "TextColor", "Multiline",
        "Enabled", "Visible", "Selectable", "Transparent", "HelpTag", "AutoDeactivate", "TextFont",
        "Bold", "Italic", "Underline", "DataSource", "DataField", "InitialParent"};
    // Top comes before Left here, unlike in the other lists that have both.
    static const std::vector<std::string_view> line = {
        "Name", "Index", "Top", "Left", "Width", "Height", "X1", "X2", "Y1", "Y2", "TabPanelIndex",
        "Visible", "BorderWidth", "LineColor", "InitialParent"};
    // Here and in the rectangle's list TabIndex comes before TabPanelIndex; the other lists with
    // both have them the other way round.
    static const std::vector<std::string_view> roundRectangle = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "Visible", "HelpTag", "AutoDeactivate", "Enabled",
        "FillColor", "BorderWidth", "BorderColor", "OvalWidth", "OvalHeight", "InitialParent"};
    static const std::vector<std::string_view> rectangle = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabIndex", "TabPanelIndex", "Visible", "HelpTag", "AutoDeactivate", "Enabled",
        "FillColor", "BorderWidth", "TopLeftColor", "BottomRightColor", "InitialParent"};
    static const std::vector<std::string_view> textArea = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "TabStop", "Border", "Multiline",
        "ScrollbarHorizontal", "ScrollbarVertical", "Styled", "UseFocusRing", "TextColor", "BackColor",
        "Enabled", "Format", "Visible", "HelpTag", "AutoDeactivate", "HideSelection", "TextFont", "Bold",
        "Italic", "Underline", "Text", "Mask", "ReadOnly", "LimitText", "AcceptTabs", "Alignment",
        "AutomaticallyCheckSpelling", "DataSource", "DataField", "InitialParent"};
    static const std::vector<std::string_view> textField = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "TabStop", "Border", "Password", "UseFocusRing",
        "TextColor", "BackColor", "Enabled", "Format", "Visible", "HelpTag", "AutoDeactivate",
        "TextFont", "Bold", "Italic", "Underline", "CueText", "Text", "Mask", "ReadOnly", "LimitText",
        "AcceptTabs", "Alignment", "AutomaticallyCheckSpelling", "DataSource", "DataField",
        "InitialParent"};
    static const std::vector<std::string_view> checkBox = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "TabStop", "Caption", "Enabled", "Visible",
        "HelpTag", "AutoDeactivate", "TextFont", "Bold", "Italic", "Underline", "State", "Value",
        "DataSource", "DataField", "InitialParent"};
    static const std::vector<std::string_view> comboBox = {
        "Name", "Index", "Left", "Top", "Width", "Height", "LockLeft", "LockTop", "LockRight",
        "LockBottom", "TabPanelIndex", "TabIndex", "TabStop", "Enabled", "InitialValue", "ListIndex",
        "Visible", "HelpTag", "AutoDeactivate", "UseFocusRing", "TextFont", "Bold", "Italic",
        "Underline", "DataSource", "DataField", "AutoComplete", "InitialParent"};
    static const std::vector<std::string_view> timer = {"Mode", "Period"};
    static const std::vector<std::string_view> socket = {"Address", "Port"};

    switch (cls) {
    case RecordClass::Window: return window;
    case RecordClass::Canvas: return canvas;
    case RecordClass::Label: return label;
    case RecordClass::Line: return line;
    case RecordClass::RoundRectangle: return roundRectangle;
    case RecordClass::Rectangle: return rectangle;
    case RecordClass::TextArea: return textArea;
    case RecordClass::TextField: return textField;
    case RecordClass::CheckBox: return checkBox;
    case RecordClass::ComboBox: return comboBox;
    case RecordClass::Timer: return timer;
    case RecordClass::TCPSocket: return socket;
    }
    // Reached by a value that has no case above, such as one cast from an integer.
    throw std::invalid_argument("unknown record class");
}

// One empty slot for each key of the class, at the same index as in KeyOrder; a slot still empty
// at the end means the key was not set.
RecordBuilder::RecordBuilder(RecordClass cls) : cls_(cls), values_(KeyOrder(cls).size()) {}

// Calls may come in any order, and a second one for the same key replaces the first value. Both
// checks come before the store, so a throw leaves the builder as it was. The value must already
// hold the key's own type: Set("Width", true) throws, as Width is an integer.
RecordBuilder& RecordBuilder::Set(std::string_view key, PropertyValue value) {
    const auto& order = KeyOrder(cls_);
    auto found = std::find(order.begin(), order.end(), key);
    if (found == order.end())
        throw std::invalid_argument("the record's class has no property key " + KeyText(key));
    // Every key of a class is a known key, so its type is there.
    if (value.index() != AlternativeOf(*KeyType(key)))
        throw std::invalid_argument("wrong value type for property key " + KeyText(key));
    values_[size_t(found - order.begin())] = std::move(value);
    return *this;
}

// Lets one set of common properties go to different classes: TabIndex is passed over for a line
// but set for a label. A misspelt key is passed over just as silently, while a wrong type still
// throws when the class has the key.
RecordBuilder& RecordBuilder::SetIfPresent(std::string_view key, PropertyValue value) {
    const auto& order = KeyOrder(cls_);
    if (std::find(order.begin(), order.end(), key) != order.end()) Set(key, std::move(value));
    return *this;
}

// Follows the class's order, not that of the Set calls: a socket given Port and then Address
// yields Address first. Keys never set are left out. The values are copied, so the builder can be
// changed and used again.
PropertyRecord RecordBuilder::Entries() const {
    const auto& order = KeyOrder(cls_);
    PropertyRecord record;
    for (size_t i = 0; i < order.size(); ++i)
        if (values_[i])
            record.push_back({QByteArray(order[i].data(), qsizetype(order[i].size())), *values_[i]});
    return record;
}

QByteArray RecordBuilder::Build() const { return EncodeRecord(Entries()); }

// Sets each key of the window class, so the record is always complete; BackColor is written even
// when hasBackColor is false. A key added to the window list needs a Set here too, or it will be
// missing from the bytes.
QByteArray WindowRecord(const WindowDesign& d) {
    return RecordBuilder(RecordClass::Window)
        .Set("Placement", d.placement).Set("Width", d.width).Set("Height", d.height)
        .Set("MinWidth", d.minWidth).Set("MinHeight", d.minHeight)
        .Set("MaxWidth", d.maxWidth).Set("MaxHeight", d.maxHeight).Set("Frame", d.frame)
        .Set("Composite", d.composite).Set("HasBackColor", d.hasBackColor)
        .Set("BackColor", PropertyValue(d.backColor)).Set("Title", d.title).Set("Visible", d.visible)
        .Set("FullScreen", d.fullScreen).Set("MenuBarVisible", d.menuBarVisible)
        .Set("CloseButton", d.closeButton).Set("Resizeable", d.resizeable).Set("LiveResize", d.liveResize)
        .Set("MaximizeButton", d.maximizeButton).Set("MinimizeButton", d.minimizeButton)
        .Set("MacProcID", d.macProcID)
        .Build();
}

// Searches from the front, so of repeated keys the first one counts. The pointer leads into the
// record itself and holds only while the record lives and its entries are not moved; nullptr means
// the key is absent.
const PropertyValue* Find(const PropertyRecord& record, std::string_view key) {
    for (const PropertyEntry& entry : record)
        if (std::string_view(entry.key.constData(), size_t(entry.key.size())) == key)
            return &entry.value;
    return nullptr;
}

} // namespace fw
