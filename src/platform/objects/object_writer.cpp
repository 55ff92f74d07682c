/*
 * Writes a value and all it contains as one object stream into a byte vector. A queue drives it:
 * writing one object may append further ones, and the loop runs until none is left. Object and
 * library ids come from the same counter, so they never clash. Type descriptions and library names
 * are written at first use and named by id afterwards. The queue holds pointers into the value,
 * which must stay unchanged until the write is done.
 */
#include "platform/objects/object_writer.h"

#include <bit>
#include <deque>
#include <map>
#include <string_view>

#include "platform/objects/record_tags.h"

namespace platform {
namespace {

using Kind = ObjectType::Kind;
using nrbf::Declared;
using nrbf::Record;

bool IsPrimitive(const ObjectType& type) {
    return type.kind == Kind::Boolean || type.kind == Kind::Int32 || type.kind == Kind::Single;
}

// Call it only for a type that passed IsPrimitive: whatever is not Boolean or Int32 comes out as
// Single.
nrbf::Primitive PrimitiveOf(const ObjectType& type) {
    if (type.kind == Kind::Boolean) return nrbf::Primitive::Boolean;
    return type.kind == Kind::Int32 ? nrbf::Primitive::Int32 : nrbf::Primitive::Single;
}

Declared DeclarationOf(const ObjectType& type) {
    if (IsPrimitive(type)) return Declared::Primitive;
    if (type.kind == Kind::Text) return Declared::String;
    if (type.kind == Kind::Any) return Declared::Object;
    if (type.element == &ObjectType::Text()) return Declared::StringArray;
    // An array of records lands here too; ArrayOf gave it its element's library.
    return type.library.empty() ? Declared::SystemClass : Declared::Class;
}

// Objects passed by reference are numbered when they are first met and written afterwards, in that
// order. A record's type is described once; later records name the one that described it.
class Writer {
public:
    // Ends by moving the bytes out, so a Writer serves for one call; the && makes that visible to
    // callers.
    std::vector<std::uint8_t> Write(const ObjectValue& root) && {
        constexpr std::int32_t kNoHeaders = -1;
        Tag(Record::StreamHeader);
        // The root is the first to be numbered, so its id is 1.
        Int32(Postpone(root));
        Int32(kNoHeaders);
        Int32(nrbf::kMajorVersion);
        Int32(nrbf::kMinorVersion);
        for (; !postponed.empty(); postponed.pop_front()) {
            const auto [value, id] = postponed.front();
            Composite(*value, id);
        }
        Tag(Record::MessageEnd);
        return std::move(bytes);
    }

private:
    std::int32_t Postpone(const ObjectValue& value) {
        // Each occurrence gets an id of its own, even where two values are equal.
        return postponed.emplace_back(&value, ++lastId).second;
    }

    void Composite(const ObjectValue& value, std::int32_t id) {
        const ObjectType& type = value.Type();
        // Only the root can fail this: Part deals with nulls, primitives and texts itself.
        if (type.kind != Kind::Record && type.kind != Kind::Array) {
            throw FormatError("The root is neither a record nor an array");
        }
        const auto parts = value.PartsOf(type);
        if (type.kind == Kind::Array) {
            ArrayHead(type, id, parts.size());
            for (const ObjectValue& item : parts) Part(*type.element, item);
        } else {
            RecordHead(type, id);
            for (std::size_t i = 0; i < parts.size(); ++i) Part(*type.members[i].type, parts[i]);
        }
    }

    void Part(const ObjectType& declared, const ObjectValue& value) {
        // Written bare, without a tag. A null or a value of another type fails in its accessor.
        if (IsPrimitive(declared)) return Primitive(declared, value);
        if (value.IsNull()) return Tag(Record::Null);

        const ObjectType& type = value.Type();
        if (declared.kind != Kind::Any && &type != &declared) {
            throw FormatError("Expected " + declared.name + ", found " + type.name);
        }
        if (IsPrimitive(type)) {
            Tag(Record::TypedPrimitive);
            Tag(PrimitiveOf(type));
            Primitive(type, value);
        } else if (type.kind == Kind::Text) {
            Tag(Record::String);
            Int32(++lastId);
            Text(value.AsText());
        } else if (declared.passing == ObjectType::Passing::ByValue) {
            // The whole record stands in place of the member, with an id of its own. The declared
            // type decides this, so a by-value record in a member of type Any is written by
            // reference instead.
            Composite(value, ++lastId);
        } else {
            Tag(Record::Reference);
            Int32(Postpone(value));
        }
    }

    void RecordHead(const ObjectType& type, std::int32_t id) {
        // try_emplace leaves an earlier entry alone, so description->second is the id of the first
        // record of this type.
        const auto [description, isFirst] = describedBy.try_emplace(&type, id);
        if (isFirst) return Describe(type, id);
        Tag(Record::ClassWithId);
        Int32(id);
        Int32(description->second);
    }

    void Describe(const ObjectType& type, std::int32_t id) {
        // Libraries go out before the record's tag, as their records cannot stand inside its head.
        // The members' libraries are included because DeclarationDetail looks them up with at().
        AnnounceLibrary(type);
        for (const auto& member : type.members) AnnounceLibrary(*member.type);

        const bool isSystem = type.library.empty();
        Tag(isSystem ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
        Int32(id);
        Text(type.name);
        Int32(static_cast<std::int32_t>(type.members.size()));
        for (const auto& member : type.members) Text(member.name);
        // All kinds come before all details, the order in which the reader takes them: for a text
        // and an Int32 member, two kinds and then one primitive type.
        for (const auto& member : type.members) Tag(DeclarationOf(*member.type));
        for (const auto& member : type.members) DeclarationDetail(*member.type);
        if (!isSystem) Int32(libraries.at(type.library));
    }

    void ArrayHead(const ObjectType& type, std::int32_t id, std::size_t length) {
        if (DeclarationOf(type) == Declared::StringArray) {
            Tag(Record::StringArray);
            Int32(id);
            Int32(static_cast<std::int32_t>(length));
            return;
        }
        AnnounceLibrary(*type.element);
        Tag(Record::Array);
        Int32(id);
        Tag(nrbf::kOneDimensional);
        Int32(1);  // rank
        Int32(static_cast<std::int32_t>(length));
        Tag(DeclarationOf(*type.element));
        DeclarationDetail(*type.element);
    }

    void DeclarationDetail(const ObjectType& type) {
        const Declared declared = DeclarationOf(type);
        if (declared == Declared::Primitive) Tag(PrimitiveOf(type));
        if (declared == Declared::SystemClass || declared == Declared::Class) Text(type.name);
        if (declared == Declared::Class) Int32(libraries.at(type.library));
    }

    void AnnounceLibrary(const ObjectType& type) {
        if (type.library.empty() || libraries.contains(type.library)) return;
        libraries.emplace(type.library, ++lastId);
        Tag(Record::Library);
        Int32(lastId);
        Text(type.library);
    }

    void Primitive(const ObjectType& type, const ObjectValue& value) {
        // True becomes 1 and false 0, the two values that the reader accepts.
        if (type.kind == Kind::Boolean) return Tag(value.AsBoolean());
        Int32(type.kind == Kind::Int32 ? value.AsInt32()
                                       : std::bit_cast<std::int32_t>(value.AsSingle()));
    }

    void Text(std::string_view text) {
        std::size_t length = text.size();
        for (; length >= nrbf::kMoreLength; length >>= nrbf::kLengthBits) {
            // Tag keeps only the lowest byte. With seven bits a byte, 300 goes out as AC (its low
            // bits 2C plus the marker 80) and then 02. An empty text is a single 0.
            Tag(length | nrbf::kMoreLength);
        }
        Tag(length);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Int32(std::int32_t value) {
        for (const int shift : {0, 8, 16, 24}) Tag(static_cast<std::uint32_t>(value) >> shift);
    }

    // Writes the lowest byte.
    template <typename T>
    void Tag(T value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }

    std::vector<std::uint8_t> bytes;
    std::int32_t lastId = 0;
    std::deque<std::pair<const ObjectValue*, std::int32_t>> postponed;
    std::map<const ObjectType*, std::int32_t> describedBy;
    std::map<std::string_view, std::int32_t> libraries;
};

}  // namespace

std::vector<std::uint8_t> WriteObjectGraph(const ObjectValue& root) {
    return Writer().Write(root);
}

}  // namespace platform
