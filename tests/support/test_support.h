#pragma once
// Helpers shared by every test program (unit, export and dialog tests, Linux and Windows): a
// temporary folder per test, whole-file reads and writes, and the size of a buffer handed to
// the host.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace pellan::testing {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder below the system's temporary folder, removed with everything in it (read-only
// files included).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const std::string& path() const { return text_; }
    std::string File(std::string_view name) const { return (path_ / std::string(name)).string(); }
    // Writes bytes to a file of that name in the folder and gives its path.
    std::string Write(std::string_view name, const Bytes& bytes) const;
    std::string WriteText(std::string_view name, std::string_view text) const;
    // The names in the folder, sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path path_;
    std::string text_;
};

// Writing or reading a file that cannot be written or read fails the test.
void WriteFile(const std::string& path, const Bytes& bytes);
void WriteFile(const std::string& path, std::string_view text);
Bytes ReadFile(const std::string& path);
std::string ReadText(const std::string& path);
Bytes BytesOf(std::string_view text);
// Sets the length of a file, growing it without writing data (a sparse file where the file
// system has them). The 32-bit Windows runtime's resize cannot pass 2 GiB, so Windows asks the
// system directly.
void SetFileLength(const std::string& path, std::uint64_t length);

#ifndef _WIN32
// The number of bytes the allocator reserved for a buffer from the host-buffer allocator.
// Under AddressSanitizer it is exactly the size asked for; otherwise the allocator's usable
// size, which is at least that and may be a few dozen bytes more.
std::size_t AllocatedSize(const void* buffer);
bool AllocationIsExact();

// Sets an environment variable (or unsets it, for a null value) for its scope and gives it its
// old value back at the end, also when a failed ASSERT leaves the test early.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    void Set(const char* value) { value ? ::setenv(name_.c_str(), value, 1) : ::unsetenv(name_.c_str()); }

private:
    std::string name_;
    std::optional<std::string> old_;
};
#endif
// Whether buffer was allocated with exactly expected bytes, as far as the allocator tells
// (LocalSize on Windows is exact).
::testing::AssertionResult HasHostBufferSize(const void* buffer, std::size_t expected);

}  // namespace pellan::testing
