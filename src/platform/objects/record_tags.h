#pragma once

#include <cstdint>

// The numbers of [MS-NRBF] that the reader and the writer share.
namespace platform::nrbf {

enum class Record : std::uint8_t {
    StreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    String = 6,
    Array = 7,
    TypedPrimitive = 8,
    Reference = 9,
    Null = 10,
    MessageEnd = 11,
    Library = 12,
    ShortRunOfNulls = 13,
    RunOfNulls = 14,
    StringArray = 17,
};

// How a member or an array's element is declared.
enum class Declared : std::uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray,
};

enum class Primitive : std::uint8_t { Boolean = 1, Int32 = 8, Single = 11 };

inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;
inline constexpr std::uint8_t kOneDimensional = 0;

// A text's length takes seven bits a byte, lowest first; the top bit says that more follow.
inline constexpr int kLengthBits = 7;
inline constexpr std::uint8_t kMoreLength = 1U << kLengthBits;

}  // namespace platform::nrbf
