#pragma once
// The user settings of a plug-in, kept in "pellan_tvp.ini" beside the plug-in file, one
// section per plug-in. Read once, by the first call that needs them; written when the
// configuration dialog ends with OK.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/module.h"

namespace pellan {

constexpr std::string_view kSettingsFileName = "pellan_tvp.ini";

// The private-profile file behind the settings. With an empty path (no settings file) reads
// give their default and writes fail.
class IniFile {
public:
    // A relative path (not a drive-letter path, a network path or, on Linux, an absolute one)
    // is taken relative to baseDirectory; a full path is used as it is. An empty path, or a
    // relative one without a base directory (it could not be learnt), leaves no settings file.
    void SetPath(std::string_view path, std::string_view baseDirectory);

    std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const;
    std::int32_t ReadIntInRange(std::string_view section, std::string_view key, std::int32_t fallback,
                                std::int32_t min, std::int32_t max) const;
    // False when the value could not be written (also without a settings file).
    bool WriteInt(std::string_view section, std::string_view key, std::int32_t value) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

private:
    std::string path_;
};

// The keys of the settings file:
//   CommentBlt  comment display: 0 whole, 1 first line, 2 line breaks as "/"
//   NameBlt     character-name notation
//   ZeroDelete  a switch (0 or 1): delete zero-byte replays
enum class SettingKey { CommentBlt, NameBlt, ZeroDelete };
inline constexpr std::size_t kSettingKeyCount = std::size_t(SettingKey::ZeroDelete) + 1;  // the last key + 1

// A switch is read as 0 or 1 (any number but 0 is on) and has no range of its own.
constexpr bool IsSwitch(SettingKey key) { return key == SettingKey::ZeroDelete; }

// The values of one plug-in, by key; each plug-in uses only its own keys.
class PluginSettings {
public:
    std::int32_t& operator[](SettingKey key) { return values_[std::size_t(key)]; }
    std::int32_t operator[](SettingKey key) const { return values_[std::size_t(key)]; }

private:
    std::array<std::int32_t, kSettingKeyCount> values_{};
};

// One key of a plug-in's section, in the order in which it is read and written.
struct SettingEntry {
    SettingKey key;
    std::int32_t fallback;
    std::int32_t min;
    std::int32_t max;
};

struct SettingsTable {
    std::string_view section;  // the plug-in's file name as delivered, e.g. "varesk.tvp"
    std::span<const SettingEntry> keys;
};

std::string_view SettingKeyName(SettingKey key);

// Builds the settings path from the plug-in's own file and reads its keys. baseDirectory
// places a settings path that is not a full path. When the plug-in's file cannot be learnt
// there is no settings file: every key has its default and a save fails.
void LoadSettings(const SettingsTable& settingsTable, platform::ModuleHandle module, std::string_view baseDirectory,
                  IniFile& ini, PluginSettings& settings);
// Reads the plug-in's keys, in its order; a missing key or a value out of range gives the default.
void ReadSettings(const SettingsTable& settingsTable, const IniFile& ini, PluginSettings& settings);
// Writes every key of the plug-in, changed or not, in its order; false when a key could not be
// written (the keys after it are not tried).
bool SaveSettings(const SettingsTable& settingsTable, const IniFile& ini, const PluginSettings& settings);

}  // namespace pellan
