#pragma once

#include <boost/pfr/core.hpp>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "protocol/envelope.h"

// Turns plain structs into bytes and back. A message is an aggregate with a `kType` constant:
//
//     struct Knock {
//         static constexpr DoorType kType = DoorType::Knock;
//         std::string visitor;
//         std::int32_t times = 0;
//     };
//
// Its fields travel in declaration order. They may be bools, integers, enumerations (whose range
// the receiver checks), strings (of any bytes), optionals, vectors, maps and such aggregates.
// Include this header from source files only; the headers that declare messages do not need it.
namespace protocol {

class Writer {
public:
    void Write(bool value) { WriteNumber(value ? 1 : 0); }
    void Write(const std::string& text);

    template <std::integral T>
    void Write(const T& value) {
        if constexpr (std::is_signed_v<T>) {
            WriteSignedNumber(value);
        } else {
            WriteNumber(value);
        }
    }

    template <typename T>
    void Write(const std::optional<T>& value) {
        Write(value.has_value());
        if (value) Write(*value);
    }

    template <typename T>
    void Write(const std::vector<T>& items) {
        WriteNumber(items.size());
        for (const T& item : items) Write(item);
    }

    template <typename Key, typename Value, typename Less>
    void Write(const std::map<Key, Value, Less>& entries) {
        WriteNumber(entries.size());
        for (const auto& [key, value] : entries) {
            Write(key);
            Write(value);
        }
    }

    template <typename T>
    void Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            Write(static_cast<std::underlying_type_t<T>>(value));
        } else {
            boost::pfr::for_each_field(value, [&](const auto& field) { Write(field); });
        }
    }

    void WriteByte(std::uint8_t byte) { bytes.push_back(static_cast<char>(byte)); }
    std::string Take() { return std::move(bytes); }

private:
    void WriteNumber(std::uint64_t number);
    void WriteSignedNumber(std::int64_t number);

    std::string bytes;
};

// Reads from bytes that must outlive it. After the first fault every read yields an empty value.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    void Read(bool& value);
    void Read(std::string& text);

    template <std::integral T>
    void Read(T& value) {
        if constexpr (std::is_signed_v<T>) {
            value = Narrow<T>(ReadSignedNumber());
        } else {
            value = Narrow<T>(ReadNumber());
        }
    }

    template <typename T>
    void Read(std::optional<T>& value) {
        bool present = false;
        Read(present);
        if (present) Read(value.emplace());
    }

    template <typename T>
    void Read(std::vector<T>& items) {
        for (std::size_t left = ReadCount(); left > 0 && !failed; --left) {
            T item{};
            Read(item);
            items.push_back(std::move(item));
        }
    }

    template <typename Key, typename Value, typename Less>
    void Read(std::map<Key, Value, Less>& entries) {
        for (std::size_t left = ReadCount(); left > 0 && !failed; --left) {
            Key key{};
            Value value{};
            Read(key);
            Read(value);
            entries.insert_or_assign(std::move(key), std::move(value));
        }
    }

    template <typename T>
    void Read(T& value) {
        if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            Read(number);
            value = static_cast<T>(number);
        } else {
            boost::pfr::for_each_field(value, [&](auto& field) { Read(field); });
        }
    }

    // Whether every read succeeded and no byte is left over.
    bool Complete() const { return !failed && rest.empty(); }

private:
    std::uint64_t ReadNumber();
    std::int64_t ReadSignedNumber();
    std::size_t ReadCount();
    void Fail();

    template <typename T, typename Wide>
    T Narrow(Wide number) {
        if (std::in_range<T>(number)) return static_cast<T>(number);
        Fail();
        return T{};
    }

    std::string_view rest;
    bool failed = false;
};

template <typename T>
std::string EncodeFields(const T& value) {
    Writer writer;
    writer.Write(value);
    return writer.Take();
}

template <typename T>
std::optional<T> DecodeFields(std::string_view bytes) {
    Reader reader(bytes);
    T value{};
    reader.Read(value);
    if (!reader.Complete()) return std::nullopt;
    return value;
}

template <typename Message>
std::string Encode(const Message& message) {
    Writer writer;
    writer.WriteByte(static_cast<std::uint8_t>(Message::kType));
    writer.Write(message);
    return writer.Take();
}

// Nothing when the bytes are of another type, cut short, too long or out of a field's range.
template <typename Message>
std::optional<Message> Decode(std::string_view bytes) {
    using Type = std::remove_const_t<decltype(Message::kType)>;
    if (bytes.empty() || TypeOf<Type>(bytes) != Message::kType) return std::nullopt;
    return DecodeFields<Message>(bytes.substr(1));
}

// Decodes the bytes as whichever of `Messages` they are and passes that to `handle`. Answers
// false, without calling it, when they are none of them.
template <typename... Messages, typename Handler>
bool Dispatch(std::string_view bytes, Handler&& handle) {
    const auto deliver = [&](auto message) {
        if (!message) return false;
        handle(std::move(*message));
        return true;
    };
    return (deliver(Decode<Messages>(bytes)) || ...);
}

}  // namespace protocol
