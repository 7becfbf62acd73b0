#pragma once
// The version resource of a PE file (VS_VERSIONINFO), read from the resource's bytes: the fixed
// numbers, every string of every string table, and the translations.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pe {

struct VersionInfo {
    std::uint32_t fileVersionMs = 0, fileVersionLs = 0, productVersionMs = 0, productVersionLs = 0;
    std::uint32_t fileDateMs = 0, fileDateLs = 0, fileType = 0;
    // String table key ("041104B0": language and code page in hex) -> name -> value.
    std::map<std::string, std::map<std::string, std::u16string>> strings;
    // Each translation as language | code page << 16.
    std::vector<std::uint32_t> translations;
};

// Nothing, with a reason in error, when the bytes are no well-formed VS_VERSIONINFO.
std::optional<VersionInfo> ParseVersionInfo(const std::vector<std::uint8_t>& data, std::string& error);

// A UTF-16 text as ASCII for messages, other characters as '?'.
std::string Printable(const std::u16string& text);

}  // namespace pe
