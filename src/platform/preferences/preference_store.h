#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/runtime/event.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace platform {

// Integers and texts under text keys, kept across runs in one file of the data folder. Reached with
// Shared<PreferenceStore>(). The changes of a frame are written together at its end, so the file
// never holds half of a step. A damaged file is set aside and the store starts empty.
class PreferenceStore {
public:
    static constexpr const char* kFile = "preferences.json";
    static constexpr const char* kDamagedFile = "preferences.json.damaged";

    // Throws engine::FileError when the file exists but cannot be read.
    explicit PreferenceStore(engine::Runtime& runtime);

    bool Has(std::string_view key) const { return values.contains(key); }
    int Integer(std::string_view key, int fallback = 0) const;
    // Empty when the key holds no text.
    std::string Text(std::string_view key) const;

    void PutInteger(std::string_view key, int value) { Put(key, value); }
    void PutText(std::string_view key, std::string value) { Put(key, std::move(value)); }
    void Erase(std::string_view key);

    // Writes pending changes now. After a failure they stay pending for the next write.
    void Flush();

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Put(std::string_view key, Value value);
    void FlushAtFrameEnd();

    engine::Runtime& runtime;
    std::map<std::string, Value, std::less<>> values;
    bool pending = false;
    double nextAttempt = 0;
    engine::Subscription frameEnd;
};

}  // namespace platform
