#include "platform/posix/text_convert.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>

namespace pellan::platform {

namespace {

constexpr const char* kShiftJis = "CP932";  // the Windows code page: ASCII stays ASCII

// Converts text with cd from its initial state, up to the first byte that cannot be converted.
Converted ConvertWith(iconv_t cd, std::string_view text) {
    Converted result;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char chunk[256];
    while (inLeft > 0) {
        char* out = chunk;
        std::size_t outLeft = sizeof chunk;
        std::size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
        result.text.append(chunk, sizeof chunk - outLeft);
        if (r == std::size_t(-1) && errno != E2BIG) {  // EILSEQ or a cut-off sequence (EINVAL)
            result.failedAt = std::size_t(in - text.data());
            break;
        }
    }
    return result;
}

// A converter open for as long as it lives; none (cd -1) when the system has no such
// conversion. Out of memory is no fault of the text: it is thrown for the caller's barrier.
struct Converter {
    iconv_t cd;
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {
        if (cd == iconv_t(-1) && errno == ENOMEM) throw std::bad_alloc();
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (cd != iconv_t(-1)) iconv_close(cd);
    }
};

Converted ConvertStrict(std::string_view text, const char* to, const char* from) {
    Converter converter(to, from);
    if (converter.cd == iconv_t(-1)) return Converted{{}, 0};
    return ConvertWith(converter.cd, text);
}

// Shift-JIS shown as UTF-8 through cd into shown, one '?' for each byte that is not Shift-JIS.
void ShowWith(iconv_t cd, std::string_view shiftJis, std::string& shown) {
    shown.clear();
    while (!shiftJis.empty()) {
        Converted part = ConvertWith(cd, shiftJis);
        shown += part.text;
        if (!part.failedAt) break;
        shown += '?';
        shiftJis.remove_prefix(*part.failedAt + 1);
    }
}

std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

}  // namespace

Converted ShiftJisToUtf8Strict(std::string_view shiftJis) { return ConvertStrict(shiftJis, "UTF-8", kShiftJis); }

Converted Utf8ToShiftJisStrict(std::string_view utf8) { return ConvertStrict(utf8, kShiftJis, "UTF-8"); }

std::string ShiftJisForShowing(std::string_view shiftJis) {
    std::string shown;
    ShiftJisForShowing(shiftJis, shown);
    return shown;
}

void ShiftJisForShowing(std::string_view shiftJis, std::string& shown) {
    // Plain ASCII reads the same in both (the code page keeps 0x5C and 0x7E), and most texts are.
    if (std::all_of(shiftJis.begin(), shiftJis.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        shown.assign(shiftJis);
        return;
    }
    // One converter for the process: tvphost shows a cell of text per column and row, and
    // opening a converter costs more than converting a cell. Where it could not be opened, one
    // is opened for the call, so that a moment without memory is not kept for the whole run.
    // Its state is used by one call at a time: tvphost runs on one thread, and a plug-in's
    // dialogs are modal on the host's thread.
    struct Shared {
        iconv_t cd = iconv_open("UTF-8", kShiftJis);
        ~Shared() {  // at exit, or when the plug-in is unloaded
            if (cd != iconv_t(-1)) iconv_close(cd);
        }
    };
    static const Shared shared;
    if (shared.cd != iconv_t(-1)) {
        ShowWith(shared.cd, shiftJis, shown);
        return;
    }
    Converter converter("UTF-8", kShiftJis);
    if (converter.cd == iconv_t(-1))
        shown.assign(shiftJis.size(), '?');
    else
        ShowWith(converter.cd, shiftJis, shown);
}

std::optional<std::size_t> Utf8ErrorOffset(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = SequenceLength(lead);
        if (lead == 0 || length == 0 || i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        // Overlong forms, surrogates and values above U+10FFFF are not UTF-8.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return i;
        i += length;
    }
    return std::nullopt;
}

std::string Utf8CharacterAt(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return {};
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[offset]));
    return std::string(text.substr(offset, length ? length : 1));
}

std::string CodePointName(std::string_view utf8Character) {
    if (utf8Character.empty()) return {};
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(utf8Character[i])); };
    std::size_t length = utf8Character.size();
    std::uint32_t value = length == 1   ? byte(0)
                          : length == 2 ? (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F)
                          : length == 3 ? (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F)
                                        : (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 |
                                              (byte(3) & 0x3F);
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", unsigned(value));
    return name;
}

bool UserTextToShiftJis(std::string_view utf8, std::string& shiftJis, std::string& problem) {
    if (std::optional<std::size_t> bad = Utf8ErrorOffset(utf8)) {
        problem = "the text is not valid UTF-8 (byte " + std::to_string(*bad) + ")";
        return false;
    }
    Converted converted = Utf8ToShiftJisStrict(utf8);
    if (converted.failedAt) {
        std::string character = Utf8CharacterAt(utf8, *converted.failedAt);
        problem = "\"" + character + "\" (" + CodePointName(character) + ") cannot be written in Shift-JIS";
        return false;
    }
    shiftJis = std::move(converted.text);
    return true;
}

std::string ToLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    return out;
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace pellan::platform
