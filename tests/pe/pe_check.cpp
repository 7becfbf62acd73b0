// Static checks of the Windows builds' files, which cannot run natively: each
// dist/<win32|win64>/<name>.tvp is read as a PE file and checked for
//   - the build's format and machine: PE32 (optional header magic 0x10B) for i386 (0x14C) in
//     win32, PE32+ (0x20B) for x86_64 (0x8664) in win64; the DLL flag;
//   - the hardening of every image, tvphost.exe included: DYNAMIC_BASE (ASLR) and NX_COMPAT
//     (DEP); NO_SEH on i386, with no SafeSEH table (no .sxdata section, none in the load
//     configuration); HIGH_ENTROPY_VA on x86_64; no section both writable and executable;
//   - an export table of exactly the host's names (without GetFileInfoText2 in the versus
//     plug-ins), all plain: no ordinal-only exports, no '@', no leading '_';
//   - imports from Windows system DLLs only (the C and C++ runtimes and libssp are linked in
//     statically); on i386 no mention of libgcc_s_dw2-1.dll, whose unwinder the toolchain's
//     start file would give the plug-in's unwind tables when a host had loaded it;
//   - with --objects, the COFF objects of each plug-in's build (the build tree): of the build's
//     machine, none with a .sxdata section, and the stack protector's __stack_chk_fail called
//     from them (the DLL, stripped and linked statically, cannot show it). On i386 also stdcall
//     exports: a PE export carries no calling convention, and a function without arguments
//     compiles to the same code either way, so the DLL itself cannot show it. The compiler can:
//     for i386 it names a stdcall function _Name@N (N = bytes of arguments) and a cdecl one
//     _Name. Every exported name must be defined in the objects as _Name@N with the size of its
//     arguments, and never as plain _Name; the DLL's plain names then come from the .def file
//     mapping them onto those stdcall functions.
// ListResources gives the type, name and language of every resource, ready for checks of the
// dialog templates; --list prints them with the imported DLLs.
// Each DLL and tvphost.exe must also be fit for a release:
//   - a version resource (Japanese, Unicode) whose numbers and texts give --version, whose
//     names are the file's own, and whose description names the plug-in, its game and TOLVEN;
//   - no link time stamp (PE header, export and resource directories, no debug directory) and
//     no build path: none of the --forbid texts (the source tree) appears in the file, nor the
//     toolchain's /usr/ folders, and the image base is the default one, not derived from the
//     output path.
//
//   pellan_pe_check <folder with the .tvp files> --version X.Y.Z [--arch win32|win64]
//                   [--forbid TEXT]... [--objects <build tree>] [--list]
//
// --arch names the build (default win32). Exit status: 0 all checks passed, 1 a check failed,
// 77 skipped (the folder does not exist, or --objects names a tree without the plug-ins'
// objects: then everything else was checked first).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "version_info.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSkipped = 77;
constexpr char kUsage[] =
    "usage: pellan_pe_check <folder with the .tvp files> --version X.Y.Z [--arch win32|win64]\n"
    "                       [--forbid TEXT]... [--objects <build tree>] [--list]\n";

// ---------------------------------------------------------------------------------------------
// Bounds-checked little-endian reads

class Bytes {
public:
    explicit Bytes(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
    std::size_t Size() const { return data_.size(); }
    bool Has(std::size_t offset, std::size_t count) const { return offset <= data_.size() && count <= data_.size() - offset; }
    std::optional<std::uint8_t> U8(std::size_t offset) const {
        if (!Has(offset, 1)) return std::nullopt;
        return data_[offset];
    }
    std::optional<std::uint16_t> U16(std::size_t offset) const {
        if (!Has(offset, 2)) return std::nullopt;
        return std::uint16_t(data_[offset] | data_[offset + 1] << 8);
    }
    std::optional<std::uint32_t> U32(std::size_t offset) const {
        if (!Has(offset, 4)) return std::nullopt;
        return std::uint32_t(data_[offset]) | std::uint32_t(data_[offset + 1]) << 8 |
               std::uint32_t(data_[offset + 2]) << 16 | std::uint32_t(data_[offset + 3]) << 24;
    }
    std::optional<std::uint64_t> U64(std::size_t offset) const {
        auto low = U32(offset), high = U32(offset + 4);
        if (!low || !high) return std::nullopt;
        return std::uint64_t(*high) << 32 | *low;
    }
    // The NUL-terminated text at offset; nothing when it runs past the end.
    std::optional<std::string> CString(std::size_t offset) const {
        if (offset >= data_.size()) return std::nullopt;
        auto begin = data_.begin() + std::ptrdiff_t(offset);
        auto end = std::find(begin, data_.end(), std::uint8_t(0));
        if (end == data_.end()) return std::nullopt;
        return std::string(begin, end);
    }
    bool Contains(std::string_view text) const {
        return !text.empty() && std::search(data_.begin(), data_.end(), text.begin(), text.end()) != data_.end();
    }
    std::optional<std::vector<std::uint8_t>> Slice(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count)) return std::nullopt;
        return std::vector<std::uint8_t>(data_.begin() + std::ptrdiff_t(offset),
                                         data_.begin() + std::ptrdiff_t(offset + count));
    }
    std::string Fixed(std::size_t offset, std::size_t count) const {
        if (!Has(offset, count)) return {};
        std::string text(data_.begin() + std::ptrdiff_t(offset), data_.begin() + std::ptrdiff_t(offset + count));
        return text.substr(0, text.find('\0'));
    }

private:
    std::vector<std::uint8_t> data_;
};

std::optional<Bytes> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return Bytes(std::move(data));
}

// ---------------------------------------------------------------------------------------------
// PE images

constexpr std::uint16_t kMachineI386 = 0x14C, kMachineAmd64 = 0x8664;
constexpr char kSharedUnwinderDll[] = "libgcc_s_dw2-1.dll";
constexpr std::uint16_t kPe32Magic = 0x10B, kPe32PlusMagic = 0x20B;
constexpr std::uint16_t kFileIsDll = 0x2000;
constexpr std::size_t kExportDirectory = 0, kImportDirectory = 1, kResourceDirectory = 2, kDebugDirectory = 6,
                      kLoadConfigDirectory = 10;
// DllCharacteristics of the optional header.
constexpr std::uint16_t kHighEntropyVa = 0x20, kDynamicBase = 0x40, kNxCompat = 0x100, kNoSeh = 0x400;
// Section characteristics.
constexpr std::uint32_t kSectionExecute = 0x20000000, kSectionWrite = 0x80000000;

struct Section {
    std::string name;
    std::uint32_t virtualAddress = 0, virtualSize = 0, rawOffset = 0, rawSize = 0, characteristics = 0;
};

struct DataDirectory {
    std::uint32_t rva = 0, size = 0;
};

class PeImage {
public:
    explicit PeImage(Bytes bytes) : bytes_(std::move(bytes)) {}

    // Reads the headers; false with a reason when the file is no PE image.
    bool Parse(std::string& error) {
        if (bytes_.Fixed(0, 2) != "MZ") return Fail(error, "no MZ header");
        auto peOffset = bytes_.U32(0x3C);
        if (!peOffset || !bytes_.Has(*peOffset, 24) || bytes_.Fixed(*peOffset, 4) != std::string("PE"))
            return Fail(error, "no PE signature");
        std::size_t coff = *peOffset + 4;
        machine = *bytes_.U16(coff);
        timeStamp = *bytes_.U32(coff + 4);
        std::uint16_t sectionCount = *bytes_.U16(coff + 2);
        std::uint16_t optionalSize = *bytes_.U16(coff + 16);
        characteristics = *bytes_.U16(coff + 18);
        std::size_t optional = coff + 20;
        auto magicValue = bytes_.U16(optional);
        if (!magicValue) return Fail(error, "no optional header");
        magic = *magicValue;
        imageBase = magic == kPe32Magic ? bytes_.U32(optional + 28).value_or(0) : bytes_.U64(optional + 24).value_or(0);
        dllCharacteristics = bytes_.U16(optional + 70).value_or(0);  // the same place in PE32 and PE32+
        // PE32: the data directories start at 96 and their count at 92; PE32+: 112 and 108.
        std::size_t countAt = magic == kPe32Magic ? 92 : 108;
        std::size_t dirsAt = magic == kPe32Magic ? 96 : 112;
        auto dirCount = bytes_.U32(optional + countAt);
        if (!dirCount || optionalSize < dirsAt) return Fail(error, "optional header too short");
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(*dirCount, 16); ++i) {
            std::size_t at = optional + dirsAt + 8 * i;
            if (at + 8 > optional + optionalSize) break;
            directories[i] = {bytes_.U32(at).value_or(0), bytes_.U32(at + 4).value_or(0)};
        }
        std::size_t sectionTable = optional + optionalSize;
        for (std::uint16_t i = 0; i < sectionCount; ++i) {
            std::size_t at = sectionTable + 40 * std::size_t(i);
            if (!bytes_.Has(at, 40)) return Fail(error, "section table runs past the end of the file");
            sections.push_back({bytes_.Fixed(at, 8), *bytes_.U32(at + 12), *bytes_.U32(at + 8), *bytes_.U32(at + 20),
                                *bytes_.U32(at + 16), *bytes_.U32(at + 36)});
        }
        return true;
    }

    // File offset of a relative virtual address, when a section holds it in the file.
    std::optional<std::size_t> Offset(std::uint32_t rva) const {
        for (const Section& s : sections) {
            std::uint32_t extent = std::max(s.virtualSize, s.rawSize);
            if (rva >= s.virtualAddress && rva - s.virtualAddress < extent) {
                std::uint32_t within = rva - s.virtualAddress;
                if (within >= s.rawSize) return std::nullopt;  // uninitialised data
                return std::size_t(s.rawOffset) + within;
            }
        }
        return std::nullopt;
    }
    std::optional<std::uint16_t> U16At(std::uint32_t rva) const {
        auto at = Offset(rva);
        return at ? bytes_.U16(*at) : std::nullopt;
    }
    std::optional<std::uint32_t> U32At(std::uint32_t rva) const {
        auto at = Offset(rva);
        return at ? bytes_.U32(*at) : std::nullopt;
    }
    std::optional<std::string> StringAt(std::uint32_t rva) const {
        auto at = Offset(rva);
        return at ? bytes_.CString(*at) : std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> BytesAt(std::uint32_t rva, std::uint32_t size) const {
        auto at = Offset(rva);
        return at ? bytes_.Slice(*at, size) : std::nullopt;
    }
    const Bytes& Raw() const { return bytes_; }

    std::uint16_t machine = 0, characteristics = 0, magic = 0, dllCharacteristics = 0;
    std::uint32_t timeStamp = 0;
    std::uint64_t imageBase = 0;
    DataDirectory directories[16] = {};
    std::vector<Section> sections;

private:
    static bool Fail(std::string& error, const char* reason) {
        error = reason;
        return false;
    }
    Bytes bytes_;
};

struct ExportTable {
    std::uint32_t functionCount = 0;
    std::vector<std::string> names;
};

std::optional<ExportTable> ReadExports(const PeImage& image, std::string& error) {
    const DataDirectory& dir = image.directories[kExportDirectory];
    if (dir.rva == 0) return ExportTable{};
    auto functions = image.U32At(dir.rva + 20), nameCount = image.U32At(dir.rva + 24),
         namesRva = image.U32At(dir.rva + 32);
    if (!functions || !nameCount || !namesRva) {
        error = "export directory unreadable";
        return std::nullopt;
    }
    ExportTable table{*functions, {}};
    for (std::uint32_t i = 0; i < *nameCount; ++i) {
        auto nameRva = image.U32At(*namesRva + 4 * i);
        auto name = nameRva ? image.StringAt(*nameRva) : std::nullopt;
        if (!name) {
            error = "export name " + std::to_string(i) + " unreadable";
            return std::nullopt;
        }
        table.names.push_back(*name);
    }
    return table;
}

std::optional<std::vector<std::string>> ReadImportedDlls(const PeImage& image, std::string& error) {
    std::vector<std::string> dlls;
    const DataDirectory& dir = image.directories[kImportDirectory];
    if (dir.rva == 0) return dlls;
    for (std::uint32_t at = dir.rva;; at += 20) {  // IMAGE_IMPORT_DESCRIPTOR, ended by a zero record
        auto lookup = image.U32At(at), nameRva = image.U32At(at + 12), thunks = image.U32At(at + 16);
        if (!lookup || !nameRva || !thunks) {
            error = "import directory unreadable";
            return std::nullopt;
        }
        if (*lookup == 0 && *nameRva == 0 && *thunks == 0) break;
        auto name = image.StringAt(*nameRva);
        if (!name) {
            error = "imported DLL name unreadable";
            return std::nullopt;
        }
        dlls.push_back(*name);
        if (dlls.size() > 4096) {
            error = "import directory does not end";
            return std::nullopt;
        }
    }
    return dlls;
}

// A resource type, name or language: a number, or a text (shown as ASCII; others as '?').
using ResourceId = std::variant<std::uint32_t, std::string>;

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::uint32_t language = 0;
    std::uint32_t size = 0;
    std::uint32_t dataRva = 0;
};

constexpr std::uint32_t kRtDialog = 5, kRtVersion = 16;

std::string Describe(const ResourceId& id) {
    if (const auto* number = std::get_if<std::uint32_t>(&id)) return std::to_string(*number);
    return "\"" + std::get<std::string>(id) + "\"";
}

// Every resource of the image: the three levels type, name, language of the resource tree.
std::optional<std::vector<ResourceEntry>> ListResources(const PeImage& image, std::string& error) {
    std::vector<ResourceEntry> out;
    const DataDirectory& dir = image.directories[kResourceDirectory];
    if (dir.rva == 0) return out;
    const std::uint32_t base = dir.rva;

    auto readId = [&](std::uint32_t raw) -> std::optional<ResourceId> {
        if ((raw & 0x80000000u) == 0) return ResourceId(raw);
        std::uint32_t at = base + (raw & 0x7FFFFFFFu);
        auto length = image.U16At(at);
        if (!length) return std::nullopt;
        std::string text;
        for (std::uint16_t i = 0; i < *length; ++i) {
            auto unit = image.U16At(at + 2 + 2 * i);
            if (!unit) return std::nullopt;
            text += *unit < 0x80 ? char(*unit) : '?';
        }
        return ResourceId(text);
    };
    // The entries of the directory at offset: (id, offset of the subdirectory or data entry, is a directory).
    struct Entry {
        ResourceId id;
        std::uint32_t target;
        bool directory;
    };
    auto readDirectory = [&](std::uint32_t offset) -> std::optional<std::vector<Entry>> {
        auto named = image.U16At(base + offset + 12), numbered = image.U16At(base + offset + 14);
        if (!named || !numbered) return std::nullopt;
        std::vector<Entry> entries;
        for (std::uint32_t i = 0; i < std::uint32_t(*named) + *numbered; ++i) {
            std::uint32_t at = base + offset + 16 + 8 * i;
            auto rawId = image.U32At(at), target = image.U32At(at + 4);
            if (!rawId || !target) return std::nullopt;
            auto id = readId(*rawId);
            if (!id) return std::nullopt;
            entries.push_back({*id, *target & 0x7FFFFFFFu, (*target & 0x80000000u) != 0});
        }
        return entries;
    };

    auto types = readDirectory(0);
    if (!types) {
        error = "resource directory unreadable";
        return std::nullopt;
    }
    for (const Entry& type : *types) {
        auto names = type.directory ? readDirectory(type.target) : std::nullopt;
        if (!names) {
            error = "resource type " + Describe(type.id) + " unreadable";
            return std::nullopt;
        }
        for (const Entry& name : *names) {
            auto languages = name.directory ? readDirectory(name.target) : std::nullopt;
            if (!languages) {
                error = "resource " + Describe(type.id) + "/" + Describe(name.id) + " unreadable";
                return std::nullopt;
            }
            for (const Entry& language : *languages) {
                auto dataRva = image.U32At(base + language.target), size = image.U32At(base + language.target + 4);
                const auto* languageId = std::get_if<std::uint32_t>(&language.id);
                if (language.directory || !dataRva || !size || !languageId) {
                    error = "resource " + Describe(type.id) + "/" + Describe(name.id) + " has no data entry";
                    return std::nullopt;
                }
                out.push_back({type.id, name.id, *languageId, *size, *dataRva});
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// COFF objects of the build: their sections, the symbols they define and those they use

struct CoffObject {
    std::uint16_t machine = 0;
    std::vector<std::string> sections;  // short names; a long name shows as "/<offset>"
    std::set<std::string> definedExternals, undefinedExternals;
};

std::optional<CoffObject> ReadCoffObject(const Bytes& bytes) {
    auto machine = bytes.U16(0);
    auto symbolTable = bytes.U32(8), symbolCount = bytes.U32(12);
    if (!machine || !symbolTable || !symbolCount) return std::nullopt;
    if (*machine != kMachineI386 && *machine != kMachineAmd64) return std::nullopt;  // not a plain COFF object
    std::size_t strings = std::size_t(*symbolTable) + 18 * std::size_t(*symbolCount);
    if (!bytes.Has(*symbolTable, 18 * std::size_t(*symbolCount))) return std::nullopt;
    CoffObject object{*machine, {}, {}, {}};
    auto sectionCount = bytes.U16(2), optionalSize = bytes.U16(16);
    if (!sectionCount || !optionalSize) return std::nullopt;
    for (std::uint16_t i = 0; i < *sectionCount; ++i) {
        std::size_t at = 20 + std::size_t(*optionalSize) + 40 * std::size_t(i);
        if (!bytes.Has(at, 40)) return std::nullopt;
        object.sections.push_back(bytes.Fixed(at, 8));
    }
    for (std::uint32_t i = 0; i < *symbolCount; ++i) {
        std::size_t at = *symbolTable + 18 * std::size_t(i);
        std::string name;
        if (*bytes.U32(at) == 0) {
            auto text = bytes.CString(strings + *bytes.U32(at + 4));
            if (!text) return std::nullopt;
            name = *text;
        } else {
            name = bytes.Fixed(at, 8);
        }
        std::int16_t section = std::int16_t(*bytes.U16(at + 12));
        std::uint8_t storageClass = *bytes.U8(at + 16);
        std::uint8_t auxCount = *bytes.U8(at + 17);
        if (storageClass == 2) {  // IMAGE_SYM_CLASS_EXTERNAL
            if (section > 0) object.definedExternals.insert(name);
            if (section == 0) object.undefinedExternals.insert(name);
        }
        i += auxCount;
    }
    return object;
}

// ---------------------------------------------------------------------------------------------
// The deliverables

struct ExportFacts {
    const char* name;
    int argumentBytes;
    bool userBlockOnly;
};

const ExportFacts kExports[] = {
    {"GetPluginRevision", 0, false}, {"GetPluginInfo", 12, false},   {"GetColumnInfo", 4, false},
    {"IsSupported", 8, false},       {"GetFileInfoList", 12, false}, {"GetFileInfoText1", 12, false},
    {"GetFileInfoText2", 12, true},  {"EditDialog", 8, false},       {"ConfigDialog", 4, false},
};

struct PluginFacts {
    const char* name;
    const char16_t* game;
    bool versus;
    std::vector<std::uint32_t> dialogs;  // the dialog templates the DLL carries, by number
};

// Settings: 103 in the new generation, 101 in all others; the comment editor or, in Skarn and
// sundrel, the replay editor: 102.
const PluginFacts kPlugins[] = {
    {"varesk", u"Grottamar", false, {102, 103}}, {"dunmere", u"Tavernel", false, {102, 103}},
    {"kolbrin", u"Ventorium", false, {102, 103}}, {"quillet", u"Folialux", false, {101, 102}},
    {"mossel", u"Noctevar", false, {101, 102}},   {"peltra", u"Bloomfrey", false, {101, 102}},
    {"Skarn", u"Vortalis", true, {101, 102}},     {"sundrel", u"Mistgale", true, {101, 102}},
};

// What a release binary's version resource says besides its version and its name.
constexpr char16_t kProductName[] = u"pellan";
constexpr char16_t kCopyright[] = u"Copyright (c) 2026 the pellan developers";
constexpr std::uint16_t kJapanese = 0x411, kUnicode = 1200;
constexpr char kStringTable[] = "041104B0";
constexpr std::uint32_t kFileTypeApp = 1, kFileTypeDll = 2;
// Where the toolchain lives on the build machine; a debug record or an assertion would name it.
constexpr char kToolchainFolder[] = "/usr/";

// What the files of each Windows build must be: machine and format, the hardening flags of the
// optional header, the name under which the objects call the stack protector's failure function,
// whether the objects name stdcall functions _Name@N (i386 only), and the preferred load
// addresses ld gives a DLL and a program when it does not derive one from the output path (which a
// build in another folder would change).
struct ArchFacts {
    const char* name;
    std::uint16_t machine, magic;
    std::uint16_t dllCharacteristics;
    const char* stackCheckFailure;
    bool stdcallDecorated;
    std::uint64_t dllBase, exeBase;
};

// win32: NO_SEH, since the i686 toolchain unwinds through DWARF tables and nothing registers a
// structured exception handler; win64: high-entropy ASLR (SEH there is table-based, no flag).
const ArchFacts kArchs[] = {
    {"win32", kMachineI386, kPe32Magic, kDynamicBase | kNxCompat | kNoSeh, "___stack_chk_fail", true, 0x10000000,
     0x400000},
    {"win64", kMachineAmd64, kPe32PlusMagic, kDynamicBase | kNxCompat | kHighEntropyVa, "__stack_chk_fail", false,
     0x180000000, 0x140000000},
};

struct FlagName {
    std::uint16_t flag;
    const char* name;
};
const FlagName kHardeningFlags[] = {
    {kDynamicBase, "DYNAMIC_BASE (ASLR)"},
    {kNxCompat, "NX_COMPAT (DEP)"},
    {kNoSeh, "NO_SEH"},
    {kHighEntropyVa, "HIGH_ENTROPY_VA"},
};
// The section of an object or image that lists the SafeSEH handlers of i386 code.
constexpr char kSafeSehSection[] = ".sxdata";

// Windows system DLLs a plug-in may import; compared without regard to letter case.
const char* const kSystemDlls[] = {"KERNEL32.dll", "USER32.dll", "GDI32.dll", "msvcrt.dll", "ADVAPI32.dll", "COMCTL32.dll"};

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

bool IsSystemDll(const std::string& dll) {
    return std::any_of(std::begin(kSystemDlls), std::end(kSystemDlls),
                       [&](const char* allowed) { return Lower(dll) == Lower(allowed); });
}

class Report {
public:
    explicit Report(std::string subject) : subject_(std::move(subject)) {}
    void Fail(const std::string& what) {
        std::cout << "FAIL " << subject_ << ": " << what << "\n";
        ++failures_;
    }
    void Check(bool ok, const std::string& what) {
        if (!ok) Fail(what);
    }
    int Failures() const { return failures_; }

private:
    std::string subject_;
    int failures_ = 0;
};

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

struct ReleaseFacts {
    const ArchFacts& arch;
    std::string fileName;
    std::uint32_t fileType;
    std::vector<std::u16string> describedBy;  // words the description must hold
    std::string version;                      // X.Y.Z
    std::vector<std::string> forbidden;       // texts no binary may hold
};

// The version X.Y.Z as the two numbers of VS_FIXEDFILEINFO; nothing when it is not X.Y.Z.
std::optional<std::pair<std::uint32_t, std::uint32_t>> FixedVersion(const std::string& version) {
    unsigned major = 0, minor = 0, patch = 0;
    char end = 0;
    if (std::sscanf(version.c_str(), "%u.%u.%u%c", &major, &minor, &patch, &end) != 3 || major > 0xFFFF ||
        minor > 0xFFFF || patch > 0xFFFF)
        return std::nullopt;
    return std::pair{major << 16 | minor, patch << 16};
}

bool HasJapanese(const std::u16string& text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x3000 && c <= 0x9FFF; });
}

void CheckVersionResource(const PeImage& image, const std::vector<ResourceEntry>& resources, const ReleaseFacts& expected,
                          Report& report) {
    std::vector<const ResourceEntry*> versions;
    for (const ResourceEntry& r : resources) {
        const auto* type = std::get_if<std::uint32_t>(&r.type);
        if (type && *type == kRtVersion) versions.push_back(&r);
    }
    if (versions.size() != 1) return report.Fail(std::to_string(versions.size()) + " version resources instead of 1");
    const ResourceEntry& resource = *versions.front();
    report.Check(resource.language == kJapanese, "version resource in language " + Hex(resource.language) + ", not 0x411");
    auto data = image.BytesAt(resource.dataRva, resource.size);
    if (!data) return report.Fail("version resource lies outside the file");
    std::string error;
    auto info = pe::ParseVersionInfo(*data, error);
    if (!info) return report.Fail(error);

    auto fixed = FixedVersion(expected.version);
    if (!fixed) return report.Fail("--version " + expected.version + " is not X.Y.Z");
    report.Check(info->fileVersionMs == fixed->first && info->fileVersionLs == fixed->second,
                 "FILEVERSION is not " + expected.version + ".0");
    report.Check(info->productVersionMs == fixed->first && info->productVersionLs == fixed->second,
                 "PRODUCTVERSION is not " + expected.version + ".0");
    report.Check(info->fileDateMs == 0 && info->fileDateLs == 0, "the version resource carries a file date");
    report.Check(info->fileType == expected.fileType, "file type " + std::to_string(info->fileType) + " instead of " +
                                                      std::to_string(expected.fileType));
    report.Check(std::find(info->translations.begin(), info->translations.end(),
                           std::uint32_t(kJapanese) | std::uint32_t(kUnicode) << 16) != info->translations.end(),
                 "no translation 0x411 (Japanese), 1200 (Unicode)");
    auto table = info->strings.find(kStringTable);
    if (table == info->strings.end()) return report.Fail(std::string("no string table ") + kStringTable);
    auto value = [&](const char* name) {
        auto it = table->second.find(name);
        return it == table->second.end() ? std::u16string() : it->second;
    };
    const std::u16string version(expected.version.begin(), expected.version.end());
    const std::u16string fileName(expected.fileName.begin(), expected.fileName.end());
    const std::pair<const char*, std::u16string> exact[] = {
        {"FileVersion", version},       {"ProductVersion", version},    {"ProductName", kProductName},
        {"InternalName", fileName},     {"OriginalFilename", fileName}, {"LegalCopyright", kCopyright},
    };
    for (const auto& [name, want] : exact)
        report.Check(value(name) == want, std::string(name) + " is \"" + pe::Printable(value(name)) + "\", not \"" +
                                              pe::Printable(want) + "\"");
    std::u16string description = value("FileDescription");
    report.Check(HasJapanese(description), "FileDescription \"" + pe::Printable(description) + "\" is not Japanese");
    for (const std::u16string& word : expected.describedBy)
        report.Check(description.find(word) != std::u16string::npos,
                     "FileDescription does not name " + pe::Printable(word));
}

// No link time and no build path: the same sources give the same bytes wherever they are built.
void CheckReproducible(const PeImage& image, const ReleaseFacts& expected, Report& report) {
    report.Check(image.timeStamp == 0, "the PE header carries the time stamp " + Hex(image.timeStamp));
    if (image.directories[kExportDirectory].rva != 0) {
        auto stamp = image.U32At(image.directories[kExportDirectory].rva + 4);
        report.Check(stamp == 0u, "the export directory carries a time stamp");
    }
    if (image.directories[kResourceDirectory].rva != 0) {
        auto stamp = image.U32At(image.directories[kResourceDirectory].rva + 4);
        report.Check(stamp == 0u, "the resource directory carries a time stamp");
    }
    report.Check(image.directories[kDebugDirectory].size == 0, "has a debug directory (with a time stamp)");
    std::uint64_t base = expected.fileType == kFileTypeDll ? expected.arch.dllBase : expected.arch.exeBase;
    report.Check(image.imageBase == base,
                 "image base " + Hex(image.imageBase) + " instead of " + Hex(base) + " (derived from the build path?)");
    std::vector<std::string> forbidden = expected.forbidden;
    forbidden.push_back(kToolchainFolder);
    for (const std::string& text : forbidden) {
        std::u16string wide(text.begin(), text.end());
        std::string utf16le;
        for (char16_t c : wide) utf16le += {char(c & 0xFF), char(c >> 8)};
        report.Check(!image.Raw().Contains(text) && !image.Raw().Contains(utf16le), "holds the build path " + text);
    }
}

// tvphost.exe's manifest (resource 1 of type 24): it runs as the user who starts it, never
// elevated nor with its writes redirected, and is DPI-aware. A DLL carries none.
void CheckManifest(const PeImage& image, const std::vector<ResourceEntry>& resources, const ReleaseFacts& expected,
                   Report& report) {
    constexpr std::uint32_t kRtManifest = 24;
    const ResourceEntry* manifest = nullptr;
    for (const ResourceEntry& r : resources) {
        const auto* type = std::get_if<std::uint32_t>(&r.type);
        if (type && *type == kRtManifest) manifest = &r;
    }
    if (expected.fileType != kFileTypeApp) return report.Check(manifest == nullptr, "a DLL with a manifest");
    if (!manifest) return report.Fail("no manifest");
    auto data = image.BytesAt(manifest->dataRva, manifest->size);
    if (!data) return report.Fail("the manifest lies outside the file");
    const std::string text(data->begin(), data->end());
    for (const char* wanted : {"level=\"asInvoker\"", "<dpiAware", "<dpiAwareness"})
        report.Check(text.find(wanted) != std::string::npos, std::string("the manifest has no ") + wanted);
}

// The release checks of one binary (a plug-in or tvphost.exe).
void CheckRelease(const PeImage& image, const ReleaseFacts& expected, Report& report) {
    std::string error;
    CheckReproducible(image, expected, report);
    auto resources = ListResources(image, error);
    if (!resources) return report.Fail(error);
    CheckVersionResource(image, *resources, expected, report);
    CheckManifest(image, *resources, expected, report);
}

std::vector<std::string> ExpectedExports(const PluginFacts& plugin) {
    std::vector<std::string> names;
    for (const ExportFacts& e : kExports)
        if (!(plugin.versus && e.userBlockOnly)) names.push_back(e.name);
    return names;
}

// The file read and its headers parsed; nothing (and a failure in the report) when it cannot be.
std::optional<PeImage> LoadImage(const fs::path& file, Report& report) {
    if (!fs::is_regular_file(file)) {
        report.Fail("missing");
        return std::nullopt;
    }
    auto bytes = ReadFile(file);
    if (!bytes) {
        report.Fail("cannot be read");
        return std::nullopt;
    }
    PeImage image(std::move(*bytes));
    std::string error;
    if (!image.Parse(error)) {
        report.Fail(error);
        return std::nullopt;
    }
    return image;
}

// Whether the load configuration of a PE32 image lists SafeSEH handlers (IMAGE_LOAD_CONFIG_DIRECTORY32:
// SEHandlerTable at 64, SEHandlerCount at 68, present when the structure's own size reaches them).
bool HasSafeSehTable(const PeImage& image) {
    const DataDirectory& dir = image.directories[kLoadConfigDirectory];
    if (dir.rva == 0) return false;
    auto size = image.U32At(dir.rva);
    if (!size || *size < 72) return false;
    return image.U32At(dir.rva + 64).value_or(0) != 0 || image.U32At(dir.rva + 68).value_or(0) != 0;
}

// The build's machine and format, and the hardening that every image of it carries: the flags
// of the optional header, no section both writable and executable, and, where it must be marked
// NO_SEH, no SafeSEH table (a .sxdata section or one in the load configuration) that would list
// handlers.
void CheckImage(const PeImage& image, const ArchFacts& arch, Report& report) {
    report.Check(image.magic == arch.magic, "optional header magic is " + Hex(image.magic) + ", not " + Hex(arch.magic));
    report.Check(image.machine == arch.machine, "machine is " + Hex(image.machine) + ", not " + Hex(arch.machine));
    for (const FlagName& flag : kHardeningFlags) {
        if ((arch.dllCharacteristics & flag.flag) == 0) continue;
        report.Check((image.dllCharacteristics & flag.flag) != 0,
                     "DllCharacteristics " + Hex(image.dllCharacteristics) + " without " + flag.name);
    }
    const bool noSeh = (arch.dllCharacteristics & kNoSeh) != 0;
    for (const Section& section : image.sections) {
        report.Check((section.characteristics & kSectionWrite) == 0 || (section.characteristics & kSectionExecute) == 0,
                     "section " + section.name + " is both writable and executable");
        if (noSeh) report.Check(section.name != kSafeSehSection, "carries a SafeSEH table (section .sxdata)");
    }
    if (noSeh) report.Check(!HasSafeSehTable(image), "its load configuration lists SafeSEH handlers");
}

// The checks of one DLL; every failure goes to the report.
void CheckDll(const PeImage& image, const PluginFacts& plugin, bool list, Report& report) {
    std::string error;
    report.Check((image.characteristics & kFileIsDll) != 0, "the DLL flag is not set");
    // The toolchain's start file looks the shared runtime up by this name and hands it the
    // plug-in's unwind tables, where the plug-in's own runtime never finds them; the plug-ins'
    // own start file (platform/win32/own_unwind_tables.c) does not name it.
    if (image.machine == kMachineI386)
        report.Check(!image.Raw().Contains(kSharedUnwinderDll), std::string("names ") + kSharedUnwinderDll);

    auto exports = ReadExports(image, error);
    if (!exports) {
        report.Fail(error);
    } else {
        std::vector<std::string> got = exports->names, want = ExpectedExports(plugin);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        for (const std::string& name : want)
            report.Check(std::binary_search(got.begin(), got.end(), name), "does not export " + name);
        for (const std::string& name : got) {
            report.Check(std::binary_search(want.begin(), want.end(), name), "exports an unexpected name " + name);
            report.Check(name.find('@') == std::string::npos && (name.empty() || name[0] != '_'),
                         "export name " + name + " is decorated");
        }
        report.Check(exports->functionCount == got.size(),
                     std::to_string(exports->functionCount) + " exported functions for " + std::to_string(got.size()) +
                         " names: an export without a name");
    }

    auto dlls = ReadImportedDlls(image, error);
    if (!dlls) {
        report.Fail(error);
    } else {
        for (const std::string& dll : *dlls) {
            report.Check(IsSystemDll(dll), "imports " + dll + ", not a system DLL");
            if (list) std::cout << "  " << plugin.name << " imports " << dll << "\n";
        }
    }

    auto resources = ListResources(image, error);
    if (!resources) {
        report.Fail(error);
        return;
    }
    std::vector<std::uint32_t> dialogs;
    for (const ResourceEntry& r : *resources) {
        const auto* type = std::get_if<std::uint32_t>(&r.type);
        const auto* name = std::get_if<std::uint32_t>(&r.name);
        if (type && *type == kRtDialog) {
            report.Check(name != nullptr, "carries a dialog named by text " + Describe(r.name));
            if (name) dialogs.push_back(*name);
            report.Check(r.size > 0, "dialog " + Describe(r.name) + " is empty");
        }
    }
    std::sort(dialogs.begin(), dialogs.end());
    std::string carried;
    for (std::uint32_t id : dialogs) carried += " " + std::to_string(id);
    std::string wanted;
    for (std::uint32_t id : plugin.dialogs) wanted += " " + std::to_string(id);
    report.Check(dialogs == plugin.dialogs, "carries the dialogs" + carried + " instead of" + wanted);
    if (list) {
        for (const ResourceEntry& r : *resources) {
            std::cout << "  " << plugin.name << " resource type " << Describe(r.type)
                      << (std::get_if<std::uint32_t>(&r.type) && std::get<std::uint32_t>(r.type) == kRtDialog ? " (dialog)" : "")
                      << " name " << Describe(r.name) << " language " << r.language << ", " << r.size << " bytes\n";
        }
    }
}

// The plug-in's own objects in the build tree: each of the build's machine, none with a SafeSEH
// table, the stack protector's failure function called from them, and on i386 the exports
// defined as stdcall functions. False when none of its objects are there; failures go to the
// report.
bool CheckObjects(const fs::path& buildTree, const PluginFacts& plugin, const ArchFacts& arch, Report& report) {
    std::set<std::string> defined, used;
    bool anyObject = false;
    std::error_code error;
    const std::string targetDir = std::string(plugin.name) + "_tvp.dir";
    for (fs::recursive_directory_iterator it(buildTree, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_directory() || it->path().filename() != targetDir) continue;
        for (fs::recursive_directory_iterator obj(it->path(), error); !error && obj != end; obj.increment(error)) {
            if (!obj->is_regular_file() || obj->path().extension() != ".obj") continue;
            auto bytes = ReadFile(obj->path());
            auto object = bytes ? ReadCoffObject(*bytes) : std::nullopt;
            if (!object) {
                report.Fail(obj->path().string() + " is not a readable COFF object");
                continue;
            }
            anyObject = true;
            report.Check(object->machine == arch.machine, obj->path().string() + " is not an object for " + arch.name);
            report.Check(std::find(object->sections.begin(), object->sections.end(), kSafeSehSection) ==
                             object->sections.end(),
                         obj->path().string() + " carries a SafeSEH table (section .sxdata)");
            defined.insert(object->definedExternals.begin(), object->definedExternals.end());
            used.insert(object->undefinedExternals.begin(), object->undefinedExternals.end());
        }
        it.disable_recursion_pending();
    }
    if (!anyObject) return false;
    report.Check(used.count(arch.stackCheckFailure) == 1,
                 std::string("no object calls ") + arch.stackCheckFailure + ": built without a stack protector?");
    if (!arch.stdcallDecorated) return true;
    for (const std::string& name : ExpectedExports(plugin)) {
        int bytes = 0;
        for (const ExportFacts& e : kExports)
            if (name == e.name) bytes = e.argumentBytes;
        std::string stdcall = "_" + name + "@" + std::to_string(bytes);
        report.Check(defined.count(stdcall) == 1, name + " is not defined as the stdcall function " + stdcall);
        report.Check(defined.count("_" + name) == 0, name + " is defined as the cdecl function _" + name);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path folder, objects;
    bool list = false;
    std::string version, archName = "win32";
    std::vector<std::string> forbidden;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--objects" && i + 1 < argc) {
            objects = argv[++i];
        } else if (arg == "--version" && i + 1 < argc) {
            version = argv[++i];
        } else if (arg == "--arch" && i + 1 < argc) {
            archName = argv[++i];
        } else if (arg == "--forbid" && i + 1 < argc) {
            forbidden.push_back(argv[++i]);
        } else if (arg == "--list") {
            list = true;
        } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    auto arch = std::find_if(std::begin(kArchs), std::end(kArchs), [&](const ArchFacts& a) { return archName == a.name; });
    if (folder.empty() || version.empty() || arch == std::end(kArchs)) {
        std::cerr << kUsage;
        return 2;
    }
    if (!fs::is_directory(folder)) {
        std::cout << "SKIP: " << folder.string() << " does not exist; it comes from the " << arch->name << " preset "
                  << "(cmake --preset " << arch->name << " && cmake --build build/" << arch->name << " -j2)\n";
        return kSkipped;
    }

    int failures = 0;
    std::vector<std::string> withoutObjects;
    for (const PluginFacts& plugin : kPlugins) {
        fs::path file = folder / (std::string(plugin.name) + ".tvp");
        Report report(file.filename().string());
        if (auto image = LoadImage(file, report)) {
            CheckImage(*image, *arch, report);
            CheckDll(*image, plugin, list, report);
            CheckRelease(*image,
                         {*arch, file.filename().string(), kFileTypeDll,
                          {u"TOLVEN", std::u16string(plugin.name, plugin.name + std::strlen(plugin.name)), plugin.game},
                          version, forbidden},
                         report);
            if (!objects.empty() && !CheckObjects(objects, plugin, *arch, report)) withoutObjects.push_back(plugin.name);
        }
        if (report.Failures() == 0) std::cout << "ok   " << file.filename().string() << "\n";
        failures += report.Failures();
    }
    {
        fs::path host = folder / "tvphost.exe";
        Report report(host.filename().string());
        if (auto image = LoadImage(host, report)) {
            CheckImage(*image, *arch, report);
            CheckRelease(*image, {*arch, host.filename().string(), kFileTypeApp, {u"TOLVEN"}, version, forbidden},
                         report);
        }
        if (report.Failures() == 0) std::cout << "ok   " << host.filename().string() << "\n";
        failures += report.Failures();
    }

    if (failures > 0) {
        std::cout << failures << " check(s) failed\n";
        return 1;
    }
    if (objects.empty()) {
        std::cout << "all checks passed; the plug-ins' objects were not checked (no --objects)\n";
        return 0;
    }
    if (!withoutObjects.empty()) {
        std::cout << "SKIP: every other check passed, but no objects of";
        for (const std::string& name : withoutObjects) std::cout << " " << name;
        std::cout << " were found under " << objects.string()
                  << ", so their calling convention and stack protector are unchecked\n";
        return kSkipped;
    }
    std::cout << "all checks passed, the plug-ins' objects included\n";
    return 0;
}
