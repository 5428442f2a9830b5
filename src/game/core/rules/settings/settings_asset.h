#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/assets/data_asset.h"
#include "engine/system/log.h"

namespace brambleton {

/// Holds the one copy of a game-wide data asset. It keeps its address for the whole run, through every reload.
template <class Record>
class SettingsAsset {
public:
    explicit constexpr SettingsAsset(std::string_view name) : name(name) {}

    /// Answers before it returns. A failure is logged and changes nothing.
    void Reload(const std::function<void()>& onSuccess, const std::function<void()>& onFail) {
        const std::function<void()>& answer = TryReload() ? onSuccess : onFail;
        if (answer) answer();
    }

    bool IsLoaded() const { return record.has_value(); }

    /// Throws while it is not loaded.
    Record& Get() { return record.value(); }

private:
    bool TryReload() {
        try {
            record = LoadData<Record>(name);
            return true;
        } catch (const std::exception& failure) {
            Log::Error("Could not load {}: {}", name, failure.what());
            return false;
        }
    }

    std::string_view name;
    std::optional<Record> record;
};

}  // namespace brambleton
