/*
 * Turns the bytes of an object stream into an ObjectValue in two passes. The first takes records
 * off a cursor in stream order and files each object under its id, with references left as bare
 * ids. The second starts at the root's id and follows those references, copying what it finds into
 * nested values. Class layouts and library ids gathered on the way let later records name earlier
 * ones. Both passes are recursive, so a depth limit and shared allowances bound them; anything
 * unexpected ends the read with a FormatError.
 */
#include "platform/objects/object_reader.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/objects/record_tags.h"

namespace platform {
namespace {

using nrbf::Declared;
using nrbf::Record;
using ObjectId = std::int32_t;

// Depths count from 0, so 16 is still accepted and 17 is refused. Nesting in the stream and
// references followed while building are measured separately.
constexpr int kDeepestNesting = 16;
constexpr std::size_t kMostValues = 1 << 14;
constexpr std::size_t kMostText = 1 << 18;

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : rest(bytes) {}

    template <typename T = std::uint8_t>
    T Byte() {
        return static_cast<T>(Take(1).front());
    }

    std::int32_t Int32() {
        std::uint32_t bits = 0;
        // The lowest byte comes first: 2C 01 00 00 gives 300. Gathering the bits unsigned keeps
        // the top byte's shift clear of signed overflow.
        for (const int shift : {0, 8, 16, 24}) bits |= std::uint32_t{Byte()} << shift;
        return static_cast<std::int32_t>(bits);
    }

    std::size_t Count() {
        const std::int32_t count = Int32();
        // The sign needs its own test, since cmp_greater finds -1 smaller than the limit. A count
        // of exactly kMostValues passes.
        if (count < 0 || std::cmp_greater(count, kMostValues)) {
            throw FormatError("Impossible count " + std::to_string(count));
        }
        return static_cast<std::size_t>(count);
    }

    // Returns a view into the input, not a copy, so it lasts only as long as those bytes. Build
    // makes the copy that the result keeps.
    std::string_view Text() {
        constexpr int kLongestPrefix = 5;
        std::size_t length = 0;
        for (int place = 0; place < kLongestPrefix; ++place) {
            const std::size_t byte = Byte();
            // Each byte adds its low bits above those already read. With the format's seven bits a
            // byte, AC 02 gives 44 + (2 << 7) = 300.
            length |= (byte % nrbf::kMoreLength) << (place * nrbf::kLengthBits);
            if (byte < nrbf::kMoreLength) {
                return {reinterpret_cast<const char*>(Take(length).data()), length};
            }
        }
        throw FormatError("Impossible text length");
    }

private:
    std::span<const std::uint8_t> Take(std::size_t count) {
        if (count > rest.size()) throw FormatError("The data ends too early");
        return std::exchange(rest, rest.subspan(count)).first(count);
    }

    std::span<const std::uint8_t> rest;
};

// The types that may be built. A container's name also tells its item's library after a comma;
// libraries are not compared.
class KnownTypes {
public:
    // Keeps pointers to the types and views of their names, so the caller's types must outlive it.
    // The built values point to the same types.
    explicit KnownTypes(std::span<const ObjectType* const> roots) {
        for (const ObjectType* root : roots) Add(*root);
    }

    const ObjectType& Find(std::string_view name, ObjectType::Kind kind) const {
        const auto found = byName.find(Unqualified(name));
        // The map also holds the primitive and text types that members name, so the kind is
        // compared too: a record that calls itself System.Int32 is refused.
        if (found == byName.end() || found->second->kind != kind) {
            throw FormatError("Unknown type " + Printable(name));
        }
        return *found->second;
    }

private:
    static std::string_view Unqualified(std::string_view name) {
        // Cuts at the first comma: "List`1[[Item, Lib]]" becomes "List`1[[Item". Without a comma,
        // find gives npos and the name stays whole.
        return name.substr(0, name.find(','));
    }

    // The name is foreign input on its way to a log.
    static std::string Printable(std::string_view name) {
        constexpr std::size_t kLongest = 80;
        std::string text(name.substr(0, kLongest));
        std::ranges::replace_if(
            text, [](char letter) { return letter < ' ' || letter > '~'; }, '?');
        return text;
    }

    void Add(const ObjectType& type) {
        // Stopping at a name already present ends the recursion for types that refer to each
        // other. The first type of a name is the one kept.
        if (!byName.emplace(Unqualified(type.name), &type).second) return;
        if (type.element != nullptr) Add(*type.element);
        for (const auto& member : type.members) Add(*member.type);
    }

    std::map<std::string_view, const ObjectType*> byName;
};

// A member or an item as the stream has it: a null or a primitive, or the id of an object.
using Slot = std::variant<ObjectValue, ObjectId>;

// An object as the stream has it: a text, a record or an array.
struct Node {
    const ObjectType* type = nullptr;
    std::string_view text{};
    std::vector<Slot> slots{};
};

// How a stream lays out a record: which members are bare primitives rather than records.
struct Layout {
    const ObjectType* type = nullptr;
    // One entry for each member, in order; an empty one means that a tagged record follows in the
    // stream.
    std::vector<std::optional<nrbf::Primitive>> primitives{};
};

// A limit that many small claims use up together.
class Allowance {
public:
    explicit Allowance(std::size_t left) : left(left) {}

    void Spend(std::size_t amount) {
        // Comparing before subtracting keeps the unsigned remainder from wrapping round.
        if (amount > left) throw FormatError("The object graph is too large");
        left -= amount;
    }

private:
    std::size_t left;
};

void CheckDepth(int depth) {
    if (depth > kDeepestNesting) throw FormatError("The object graph is nested too deeply");
}

// References may point forward, so the objects are first collected by id and then put together.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::span<const ObjectType* const> knownTypes)
        : in(bytes), types(knownTypes) {}

    ObjectValue Read() {
        const ObjectId root = Header();
        for (Record tag = NextTag(); tag != Record::MessageEnd; tag = NextTag()) Object(tag, 0);
        return Build(root, 0);
    }

private:
    ObjectId Header() {
        if (in.Byte<Record>() != Record::StreamHeader) throw FormatError("Not an object stream");
        const ObjectId root = in.Int32();
        in.Int32();  // Names the headers of a remote call.
        if (in.Int32() != nrbf::kMajorVersion || in.Int32() != nrbf::kMinorVersion) {
            throw FormatError("Unknown version of the object format");
        }
        return root;
    }

    // A library record may stand before any other.
    Record NextTag() {
        auto tag = in.Byte<Record>();
        for (; tag == Record::Library; tag = in.Byte<Record>()) {
            valuesToRead.Spend(1);
            libraries.insert(in.Int32());
            in.Text();
        }
        return tag;
    }

    ObjectId Object(Record tag, int depth) {
        CheckDepth(depth);
        valuesToRead.Spend(1);
        const ObjectId id = in.Int32();
        // Content runs before the insertion, so objects nested in this one are filed first. If one
        // of them took this id, it is this insertion that fails.
        if (!nodes.emplace(id, Content(tag, id, depth)).second) {
            throw FormatError("Two objects share an id");
        }
        return id;
    }

    Node Content(Record tag, ObjectId id, int depth) {
        switch (tag) {
            case Record::String:
                return {.type = &ObjectType::Text(), .text = in.Text()};
            case Record::ClassWithMembersAndTypes:
            case Record::SystemClassWithMembersAndTypes:
                // The layout is stored before the members are read, so a nested record can already
                // name it. std::map keeps the reference valid while deeper records add layouts. A
                // repeated id would find the older layout here, but Object then refuses the
                // duplicate.
                return Members(layouts.emplace(id, Description(tag)).first->second, depth);
            case Record::ClassWithId:
                return Members(LayoutOf(in.Int32()), depth);
            case Record::StringArray:
                return Items(ObjectType::Text().name, in.Count(), depth);
            case Record::Array:
                return Array(depth);
            default:
                throw FormatError("Unexpected record " + std::to_string(static_cast<int>(tag)));
        }
    }

    Layout Description(Record tag) {
        const ObjectType& type = types.Find(in.Text(), ObjectType::Kind::Record);
        const auto comesNext = [this](const auto& member) { return in.Text() == member.name; };
        // The conditions do the reading: the count, then one name for each member in the type's
        // order. A mismatch leaves the rest unread, which does not matter because it throws.
        if (in.Count() != type.members.size() || !std::ranges::all_of(type.members, comesNext)) {
            throw FormatError("Unknown members in " + type.name);
        }
        std::vector<Declared> declarations(type.members.size());
        for (Declared& declared : declarations) declared = in.Byte<Declared>();

        Layout layout{&type};
        for (const Declared declared : declarations) layout.primitives.push_back(Detail(declared));
        if (tag == Record::ClassWithMembersAndTypes) LibraryId();
        return layout;
    }

    // Only a primitive's declaration matters: every other value carries its own type.
    std::optional<nrbf::Primitive> Detail(Declared declared) {
        if (declared == Declared::Primitive) return in.Byte<nrbf::Primitive>();
        // The test goes by number: PrimitiveArray is the format's last kind, so undefined values
        // are refused with it. Arrays of texts or objects pass and have no detail to read.
        if (declared >= Declared::PrimitiveArray) throw FormatError("Unknown kind of member");
        if (declared == Declared::SystemClass || declared == Declared::Class) in.Text();
        if (declared == Declared::Class) LibraryId();
        return std::nullopt;
    }

    void LibraryId() {
        if (!libraries.contains(in.Int32())) throw FormatError("A type names no known library");
    }

    const Layout& LayoutOf(ObjectId describer) const {
        const auto found = layouts.find(describer);
        if (found == layouts.end()) throw FormatError("A record's type was never described");
        return found->second;
    }

    Node Members(const Layout& layout, int depth) {
        valuesToRead.Spend(layout.primitives.size());
        Node record{layout.type};
        for (const auto& primitive : layout.primitives) {
            // The stream's declaration decides here, not the type's. A primitive stands bare,
            // without a tag, so NextTag must not run for it.
            record.slots.push_back(primitive ? Primitive(*primitive) : Part(NextTag(), depth));
        }
        return record;
    }

    Node Array(int depth) {
        if (in.Byte() != nrbf::kOneDimensional || in.Int32() != 1) {
            throw FormatError("Only plain arrays are read");
        }
        const std::size_t length = in.Count();
        const auto declared = in.Byte<Declared>();
        if (declared != Declared::Class) throw FormatError("Unknown kind of array");
        const std::string_view element = in.Text();
        LibraryId();
        return Items(element, length, depth);
    }

    Node Items(std::string_view element, std::size_t length, int depth) {
        // Paid for before anything is stored, so that many arrays, each within Count's limit,
        // cannot add up past the allowance.
        valuesToRead.Spend(length);
        Node array{&types.Find(std::string(element) + "[]", ObjectType::Kind::Array)};
        while (array.slots.size() < length) {
            const Record tag = NextTag();
            if (tag == Record::ShortRunOfNulls || tag == Record::RunOfNulls) {
                const std::size_t nulls = tag == Record::RunOfNulls ? in.Count() : in.Byte();
                // A default Slot holds a null ObjectValue, so growing the vector adds the nulls.
                // The run may overshoot, by no more than Count's limit: length 3 with one item and
                // a run of five gives six, which is refused below.
                array.slots.resize(array.slots.size() + nulls);
            } else {
                array.slots.push_back(Part(tag, depth));
            }
        }
        if (array.slots.size() > length) throw FormatError("An array overflows with nulls");
        return array;
    }

    Slot Part(Record tag, int depth) {
        if (tag == Record::Null) return ObjectValue();
        if (tag == Record::TypedPrimitive) return Primitive(in.Byte<nrbf::Primitive>());
        return tag == Record::Reference ? in.Int32() : Object(tag, depth + 1);
    }

    Slot Primitive(nrbf::Primitive primitive) {
        if (primitive == nrbf::Primitive::Int32) return ObjectValue(in.Int32());
        if (primitive == nrbf::Primitive::Single) {
            return ObjectValue(std::bit_cast<float>(in.Int32()));
        }
        if (primitive != nrbf::Primitive::Boolean) throw FormatError("Unknown kind of primitive");
        const std::uint8_t truth = in.Byte();
        if (truth > 1) throw FormatError("Neither true nor false");
        return ObjectValue(truth == 1);
    }

    // An object is copied for each reference to it, and each copy is paid for.
    ObjectValue Build(ObjectId id, int depth) {
        // A cycle has no end of its own; it fails here once the path from the root is more than 16
        // references long.
        CheckDepth(depth);
        const auto found = nodes.find(id);
        if (found == nodes.end()) throw FormatError("A reference leads nowhere");
        const Node& node = found->second;
        textToBuild.Spend(node.text.size());
        if (node.type == &ObjectType::Text()) return ObjectValue(std::string(node.text));

        // Counted at each visit: an array of 100 items referenced from 50 places costs 5,000,
        // beyond the slots that hold the references.
        valuesToBuild.Spend(node.slots.size());
        ObjectValue::Items parts;
        parts.reserve(node.slots.size());
        for (const Slot& slot : node.slots) {
            const auto* part = std::get_if<ObjectId>(&slot);
            parts.push_back(part != nullptr ? Build(*part, depth + 1)
                                            : std::get<ObjectValue>(slot));
        }
        return {*node.type, std::move(parts)};
    }

    Cursor in;
    KnownTypes types;
    std::set<ObjectId> libraries;
    std::map<ObjectId, Layout> layouts;
    std::map<ObjectId, Node> nodes;
    Allowance valuesToRead{kMostValues};
    Allowance valuesToBuild{kMostValues};
    Allowance textToBuild{kMostText};
};

}  // namespace

ObjectValue ReadObjectGraph(std::span<const std::uint8_t> bytes,
                            std::span<const ObjectType* const> knownTypes) {
    return Reader(bytes, knownTypes).Read();
}

}  // namespace platform
