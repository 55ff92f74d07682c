#include "platform/preferences/preference_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/runtime/file_store.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace platform {
namespace {

using nlohmann::json;

// A full disk is not tried again on every frame.
constexpr double kSecondsBetweenAttempts = 2;

bool IsStorable(const json& value) {
    return value.is_string() || (value.is_number_integer() && value == value.get<int>());
}

}  // namespace

PreferenceStore::PreferenceStore(engine::Runtime& runtime)
    : runtime(runtime), frameEnd(runtime.onFrameEnd.Subscribe([this] { FlushAtFrameEnd(); })) {
    Load();
}

int PreferenceStore::Integer(std::string_view key, int fallback) const {
    const auto entry = values.find(key);
    const int* value = entry == values.end() ? nullptr : std::get_if<int>(&entry->second);
    return value != nullptr ? *value : fallback;
}

std::string PreferenceStore::Text(std::string_view key) const {
    const auto entry = values.find(key);
    const auto* value = entry == values.end() ? nullptr : std::get_if<std::string>(&entry->second);
    return value != nullptr ? *value : std::string();
}

void PreferenceStore::Erase(std::string_view key) {
    if (const auto entry = values.find(key); entry != values.end()) {
        values.erase(entry);
        pending = true;
    }
}

void PreferenceStore::Flush() {
    if (!pending) return;
    json document = json::object();
    for (const auto& [key, value] : values) {
        json& slot = document[key];
        std::visit([&slot](const auto& held) { slot = held; }, value);
    }
    const std::string text = document.dump(1, ' ', false, json::error_handler_t::replace) + '\n';
    try {
        runtime.Files().Write(kFile, engine::Bytes(text.begin(), text.end()));
        pending = false;
    } catch (const engine::FileError& error) {
        engine::LogError("The preferences were not saved: {}", error.what());
        nextAttempt = runtime.Time() + kSecondsBetweenAttempts;
    }
}

void PreferenceStore::Load() {
    const auto content = runtime.Files().Read(kFile);
    if (!content) return;
    const json document = json::parse(*content, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object() || !std::all_of(document.begin(), document.end(), IsStorable)) {
        runtime.Files().Rename(kFile, kDamagedFile);
        engine::LogWarning("The preferences were damaged and are kept as {}", kDamagedFile);
        return;
    }
    for (const auto& [key, value] : document.items()) {
        values[key] = value.is_string() ? Value(value.get<std::string>()) : Value(value.get<int>());
    }
}

void PreferenceStore::Put(std::string_view key, Value value) {
    const auto entry = values.find(key);
    if (entry != values.end() && entry->second == value) return;
    values[std::string(key)] = std::move(value);
    pending = true;
}

void PreferenceStore::FlushAtFrameEnd() {
    if (runtime.Time() >= nextAttempt) Flush();
}

}  // namespace platform
