/*
 * Reads and writes the plug-in's integer settings in an ini file through the platform's profile
 * calls. IniFile resolves its path once, against a base folder when the path is not a full one. An
 * empty path makes every read return its fallback and every write fail. LoadSettings places the
 * file beside the module, ReadSettings fills each key of the table, and SaveSettings writes the
 * keys back in table order.
 */
#include "frame/settings.h"

#include <cstdio>

#include "platform/profile.h"
#include "util/system_path.h"

namespace pellan {

void IniFile::SetPath(std::string_view path, std::string_view baseDirectory) {
    // A relative path with no base folder leaves the path empty, so the settings keep their
    // defaults.
    if (IsFullPath(path))
        path_ = std::string(path);
    else if (path.empty() || baseDirectory.empty())
        path_.clear();
    else
        path_ = SystemPathInFolder(baseDirectory, path);
}

std::int32_t IniFile::ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
    if (path_.empty()) return fallback;
    return platform::ReadProfileInt(std::string(section), std::string(key), fallback, path_);
}

std::int32_t IniFile::ReadIntInRange(std::string_view section, std::string_view key, std::int32_t fallback,
                                     std::int32_t min, std::int32_t max) const {
    std::int32_t value = ReadInt(section, key, fallback);
    // A stored value outside min..max falls back as if it were absent; for example, 5 in a range
    // of 0..2 gives the fallback.
    return value >= min && value <= max ? value : fallback;
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, std::int32_t value) const {
    if (path_.empty()) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    return platform::WriteProfileValue(std::string(section), std::string(key), text, path_);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any nonzero stored integer reads as true.
    return ReadInt(section, key, fallback ? 1 : 0) != 0;
}

std::string_view SettingKeyName(SettingKey key) {
    switch (key) {
        case SettingKey::CommentBlt: return "CommentBlt";
        case SettingKey::NameBlt: return "NameBlt";
        case SettingKey::ZeroDelete: return "ZeroDelete";
    }
    return {};
}

void LoadSettings(const SettingsTable& settingsTable, platform::ModuleHandle module, std::string_view baseDirectory,
                  IniFile& ini, PluginSettings& settings) {
    const std::string modulePath = platform::ModulePath(module);
    // With no module path, the ini path is empty.
    ini.SetPath(modulePath.empty() ? std::string() : SystemPathBeside(modulePath, kSettingsFileName), baseDirectory);
    ReadSettings(settingsTable, ini, settings);
}

void ReadSettings(const SettingsTable& settingsTable, const IniFile& ini, PluginSettings& settings) {
    for (const SettingEntry& key : settingsTable.keys) {
        std::string_view name = SettingKeyName(key.key);
        // Switch keys are normalised to 0 or 1, and all other keys are range-checked.
        settings[key.key] = IsSwitch(key.key) ? (ini.ReadBool(settingsTable.section, name, key.fallback != 0) ? 1 : 0)
                                              : ini.ReadIntInRange(settingsTable.section, name, key.fallback, key.min, key.max);
    }
}

bool SaveSettings(const SettingsTable& settingsTable, const IniFile& ini, const PluginSettings& settings) {
    for (const SettingEntry& key : settingsTable.keys)
        if (!ini.WriteInt(settingsTable.section, SettingKeyName(key.key), settings[key.key])) return false;
    return true;
}

}  // namespace pellan
