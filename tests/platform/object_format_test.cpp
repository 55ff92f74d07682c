/*
 * Compares the object writer and reader with streams put together byte by byte, so that a mistake
 * shared by both cannot go unnoticed. The helpers build a valid opening up to the point where a
 * box says what it holds, and each test adds its own ending. The reader is given a list of known
 * types and must refuse everything else, as well as streams that are cut off, contradict
 * themselves or grow out of proportion.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/objects/object_reader.h"
#include "platform/objects/object_writer.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The order matters: types point to the ones they are made of, and objects in one source file are
// initialised from top to bottom.
const ObjectType kColor = ObjectType::Enumeration("Color", "Lib");
const ObjectType kTexts = ObjectType::ArrayOf(ObjectType::Text());
const ObjectType kBox = ObjectType::Record("Box", "Lib", ObjectType::Passing::ByReference,
                                           {{"color", &kColor}, {"held", &ObjectType::Any()}});
const ObjectType kBoxes = ObjectType::ArrayOf(kBox);
const ObjectType kQueue = ObjectType::QueueOver(kTexts);
const std::array kKnown = {&kBoxes, &kQueue};

// Spells out a stream by hand, as the format's public description has it.
struct Stream {
    Stream& Byte(std::initializer_list<std::uint8_t> values) {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    Stream& Int(std::initializer_list<int> values) {
        for (const int value : values) {
            // Low byte first, so -2 becomes FE FF FF FF.
            for (int shift = 0; shift < 32; shift += 8) {
                bytes.push_back(static_cast<std::uint8_t>(value >> shift));
            }
        }
        return *this;
    }
    Stream& Text(std::string_view text) {
        // The length goes into a single byte, so this suits short texts only.
        bytes.push_back(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Bytes End() { return Byte({11}).bytes; }

    Bytes bytes;
};

Stream Header() {
    return Stream().Byte({0}).Int({1, -1, 1, 0}).Byte({12}).Int({2}).Text("Lib");
}

// Object 1 is a box of colour 7; what it holds comes next.
Stream OpenBox(std::string_view name = "Box", std::string_view member = "held") {
    // Ids 1 to 3 go to the box, its library and its colour, so the tests number further objects
    // from 4. Another name or member makes a type that the reader does not know.
    Stream stream = Header();
    stream.Byte({5}).Int({1}).Text(name).Int({2}).Text("color").Text(member);
    stream.Byte({4, 2}).Text("Color").Int({2}).Int({2});
    stream.Byte({5}).Int({3}).Text("Color").Int({1}).Text("value__").Byte({0, 8}).Int({2});
    return stream.Int({7});
}

Stream& BoxArray(Stream& stream, int id, int length) {
    return stream.Byte({7}).Int({id}).Byte({0}).Int({1, length}).Byte({4}).Text("Box").Int({2});
}

ObjectValue Box(int color, ObjectValue held) {
    // The parts follow the order of the members in kBox, which is why Held finds the held value at
    // the back.
    return {kBox, {ObjectValue::Enumerator(kColor, color), std::move(held)}};
}

ObjectValue Held(const Bytes& bytes) {
    return ReadObjectGraph(bytes, kKnown).PartsOf(kBox).back();
}

TEST(ObjectFormat, IsWrittenAsThePublicFormatSays) {
    Stream nested = OpenBox().Byte({9}).Int({4});  // A reference to object 4,
    nested.Byte({1}).Int({4, 1});                  // which is laid out like object 1,
    nested.Byte({1}).Int({5, 3, 8});               // has a colour laid out like object 3,
    nested.Byte({8, 8}).Int({-2});                 // and holds a boxed integer.
    EXPECT_EQ(WriteObjectGraph(Box(7, Box(8, ObjectValue(-2)))), nested.End());
    EXPECT_EQ(WriteObjectGraph(Box(7, {})), OpenBox().Byte({10}).End());
    // A text is written in place with an id of its own, unlike the nested box above, which is
    // referred to first and written afterwards.
    EXPECT_EQ(WriteObjectGraph(Box(7, ObjectValue("hi"))),
              OpenBox().Byte({6}).Int({4}).Text("hi").End());
}

TEST(ObjectFormat, ReadsBackLongTextsAndIgnoresPadding) {
    const std::string text(20'000, 'x');
    Bytes bytes = WriteObjectGraph(Box(1, ObjectValue::Queue(kQueue, {ObjectValue(text), {}})));
    // The added bytes are zeros after the end mark, which the reader has to leave alone.
    bytes.resize(bytes.size() * 2);
    const ObjectValue::Items items = Held(bytes).QueueItems(kQueue);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].AsText(), text);
    EXPECT_TRUE(items[1].IsNull());
    EXPECT_THROW(items[0].AsInt32(), FormatError);
}

TEST(ObjectFormat, ReadsWhatOnlyOtherWritersProduce) {
    // A queue that wraps round, in an array with a run of nulls and a shared text.
    Stream stream = OpenBox().Byte({4}).Int({-4}).Text(kQueue.name).Int({5});
    for (const auto& member : kQueue.members) stream.Text(member.name);
    // The queue starts at slot 4 and has 3 items. Slots 0 and 1 share one "b", 2 and 3 are null
    // and 4 is "a", so reading 4, 0, 1 gives "abb".
    stream.Byte({6, 0, 0, 0, 0, 8, 8, 8, 8}).Byte({9}).Int({5}).Int({4, 2, 3, 99});
    stream.Byte({17}).Int({5, 5}).Byte({6}).Int({6}).Text("b").Byte({9}).Int({6});
    stream.Byte({13, 2}).Byte({6}).Int({7}).Text("a");

    std::string inOrder;
    for (const ObjectValue& item : Held(stream.End()).QueueItems(kQueue)) inOrder += item.AsText();
    EXPECT_EQ(inOrder, "abb");
}

// Each box holds an array that names the next box many times over.
Bytes ReferenceBomb() {
    // Five arrays each name the next box 100 times, so under 3,000 bytes would unfold into 100^5,
    // or ten billion, boxes.
    Stream stream = OpenBox().Byte({9}).Int({10});
    for (int id = 10; id < 20; id += 2) {
        BoxArray(stream, id, 100);
        for (int item = 0; item < 100; ++item) stream.Byte({9}).Int({id + 1});
        stream.Byte({1}).Int({id + 1, 1}).Byte({10, 9}).Int({id + 2});
    }
    return BoxArray(stream, 20, 0).End();
}

Bytes DeepNest() {
    Stream stream = OpenBox();
    // Each box sits directly inside the one before, 4,990 levels deep, which would strain a reader
    // that calls itself for every level.
    for (int id = 10; id < 5'000; ++id) stream.Byte({1}).Int({id, 1}).Byte({10});
    return stream.Byte({10}).End();
}

TEST(ObjectFormat, RefusesHostileStreams) {
    // Some cases hang on the ids: a box that holds object 1 contains itself and so has no end, and
    // a text numbered 3 clashes with the colour. In the last one a run of 200 nulls meets an array
    // of one slot.
    const std::pair<Bytes, const char*> cases[] = {
        {{}, "ends too early"},
        {OpenBox("Launcher").Byte({10}).End(), "Unknown type Launcher"},
        {OpenBox("Box", "other").Byte({10}).End(), "Unknown members"},
        {OpenBox().Byte({9}).Int({99}).End(), "leads nowhere"},
        {OpenBox().Byte({9}).Int({1}).End(), "too deeply"},
        {DeepNest(), "too deeply"},
        {ReferenceBomb(), "too large"},
        {OpenBox().Byte({1}).Int({4, 99}).End(), "never described"},
        {OpenBox().Byte({6}).Int({3}).Text("twin").End(), "share an id"},
        {OpenBox().Byte({6}).Int({4}).Byte({255, 255, 255, 255, 7}).End(), "ends too early"},
        {OpenBox().Byte({17}).Int({4, 2'000'000'000}).End(), "Impossible count"},
        {OpenBox().Byte({17}).Int({4, -1}).End(), "Impossible count"},
        {OpenBox().Byte({17}).Int({4, 1}).Byte({13, 200}).End(), "overflows"},
    };
    for (const auto& [bytes, reason] : cases) {
        // The message is checked as well, so that a stream refused for some other reason does not
        // pass.
        EXPECT_THAT([&read = bytes] { ReadObjectGraph(read, kKnown); },
                    ThrowsMessage<FormatError>(HasSubstr(reason)));
    }
}

}  // namespace
}  // namespace platform
