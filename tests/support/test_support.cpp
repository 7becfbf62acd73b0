/*
 * Holds the shared test helpers: temporary folders, whole-file reads and writes, file lengths and
 * the sizes of host buffers. File failures are reported with ADD_FAILURE or ASSERT rather than
 * exceptions, so a test goes on or returns. Buffer sizes come from the sanitizer runtime when
 * AddressSanitizer is built in, from malloc_usable_size otherwise, and from LocalSize on Windows.
 * Checks on non-sanitizer builds only bound the size.
 */
#include "tests/support/test_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLAN_UNIT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PELLAN_UNIT_ASAN 1
#endif
#ifdef PELLAN_UNIT_ASAN
// Part of the sanitizer runtime's allocator interface (declared here: not every compiler ships
// the header): the size that was asked for when the block was allocated.
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
#endif

namespace pellan::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // Seeded once per process and shared by every TempDir, so folders made one after another get
    // different names.
    static std::mt19937_64 random{std::random_device{}()};
    // A name already taken only makes create_directory return false, and another random name is
    // tried, up to 100 times.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("pellan-test-" + std::to_string(random()));
        std::error_code error;
        // Made absolute so the path stays right if a test changes the current folder.
        if (fs::create_directory(candidate, error)) path_ = fs::absolute(candidate);
    }
    if (path_.empty()) ADD_FAILURE() << "no temporary folder could be made";
    text_ = path_.string();
}

TempDir::~TempDir() {
    // A constructor that made no folder leaves nothing to remove.
    if (path_.empty()) return;
    std::error_code error;
#ifdef _WIN32
    // Windows refuses to delete read-only files.
    for (const auto& entry : fs::recursive_directory_iterator(path_, error))
        SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, error);
}

std::string TempDir::Write(std::string_view name, const Bytes& bytes) const {
    std::string path = File(name);
    WriteFile(path, bytes);
    return path;
}

std::string TempDir::WriteText(std::string_view name, std::string_view text) const { return Write(name, BytesOf(text)); }

std::vector<std::string> TempDir::Names() const {
    std::vector<std::string> names;
    // This overload throws if the folder is missing or unreadable.
    for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void SetFileLength(const std::string& path, std::uint64_t length) {
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(length);
    const bool set = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    // The handle is closed before asserting, because a failed ASSERT returns from the function at
    // once.
    CloseHandle(file);
    ASSERT_TRUE(set) << path << ": the length cannot be set";
#else
    std::error_code error;
    fs::resize_file(path, length, error);
    // A length beyond the current end grows the file without writing data.
    ASSERT_FALSE(error) << path << ": " << error.message();
#endif
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // An empty vector may give a null data(); opening with trunc already leaves an empty file.
    if (!bytes.empty()) out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing first flushes the stream, so a failed flush also shows in the check below.
    out.close();
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

void WriteFile(const std::string& path, std::string_view text) { WriteFile(path, BytesOf(text)); }

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << path;
    // An unreadable file yields empty Bytes after the failure is recorded.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path) {
    Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

#ifndef _WIN32
std::size_t AllocatedSize(const void* buffer) {
#ifdef PELLAN_UNIT_ASAN
    return __sanitizer_get_allocated_size(buffer);
#else
    return ::malloc_usable_size(const_cast<void*>(buffer));
#endif
}

bool AllocationIsExact() {
#ifdef PELLAN_UNIT_ASAN
    // The sanitizer records the size that was asked for, so the check can demand equality.
    return true;
#else
    return false;
#endif
}

#endif

::testing::AssertionResult HasHostBufferSize(const void* buffer, std::size_t expected) {
    if (buffer == nullptr) return ::testing::AssertionFailure() << "no buffer";
#ifdef _WIN32
    std::size_t size = LocalSize(HLOCAL(buffer));
    if (size == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "buffer of " << size << " bytes, expected " << expected;
#else
    std::size_t size = AllocatedSize(buffer);
    // glibc rounds a chunk up to 16 bytes and may hand out a free chunk up to 31 bytes larger
    // rather than split it, so only the sanitizer build sees the exact size.
    bool fits = AllocationIsExact() ? size == expected : size >= expected && size < std::max<std::size_t>(expected, 24) + 48;
    if (fits) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "buffer of " << size << " bytes, expected " << expected;
#endif
}

}  // namespace pellan::testing
