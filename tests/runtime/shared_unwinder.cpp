// A plug-in in a host that loaded libgcc_s_dw2-1.dll before it: a failed allocation inside an
// export still reaches the call barrier and answers 4 (no memory), and the host goes on.
//   pellan_shared_unwinder.exe LIBGCC_S_DLL PLUGIN REPLAY
// The DLL and the plug-in (varesk) are loaded in that order, and the plug-in lists the replay (it
// must answer 0). Then the program writes a replay beside it whose comment is 1 MiB long and asks
// for that comment while the process has no address space left to reserve: the comment text is
// read into a string of its size first thing, and that operator new throws std::bad_alloc. The
// heap keeps a few small free blocks, so that the throw itself finds the little memory it takes
// (the runtime's per-thread exception state is made on first use). The answer must be 4 with no
// buffer; with the address space given back the same call must answer 0 with the comment, so
// that the 4 came from the failed allocation. Prints what it did; exits with 0 when all held, 1
// when not, 2 when something could not be set up. A plug-in whose unwind tables went to that
// DLL's unwinder ends the process instead (abort: exit code 3).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "contract/host_contract.h"

namespace {

// Every free range of the address space, reserved in the largest pieces that can be had; the
// list is made before, so that it needs no memory meanwhile.
class AddressSpaceTaken {
public:
    AddressSpaceTaken() {
        taken_.reserve(kMostPieces);
        for (SIZE_T size = SIZE_T(1) << 30; size >= kGranularity; size /= 2)
            while (taken_.size() < kMostPieces) {
                void* piece = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
                if (piece == nullptr) break;
                taken_.push_back(piece);
            }
    }
    ~AddressSpaceTaken() {
        for (void* piece : taken_) VirtualFree(piece, 0, MEM_RELEASE);
    }
    AddressSpaceTaken(const AddressSpaceTaken&) = delete;
    AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;

private:
    static constexpr SIZE_T kGranularity = 64 * 1024;
    static constexpr std::size_t kMostPieces = 1 << 16;
    std::vector<void*> taken_;
};

// A varesk replay of a header and one comment block holding comment: "vrsk", the block count
// at 7, the USER offset (16) at 12; then "USER", the block's size, its type (1), three zeros,
// the text, its NUL and a zero.
bool WriteReplayWithComment(const std::string& path, const std::string& comment) {
    std::string bytes(16, '\0');
    std::memcpy(&bytes[0], "vrsk", 4);
    bytes[7] = 1;
    const std::uint32_t userOffset = 16, blockSize = std::uint32_t(12 + comment.size() + 2);
    std::memcpy(&bytes[12], &userOffset, 4);
    bytes += "USER";
    bytes.append(reinterpret_cast<const char*>(&blockSize), 4);
    bytes += std::string("\x01\0\0\0", 4) + comment + std::string(2, '\0');
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("usage: pellan_shared_unwinder LIBGCC_S_DLL PLUGIN REPLAY\n");
        return 2;
    }
    if (!LoadLibraryA(argv[1])) {
        std::printf("%s could not be loaded (error %lu)\n", argv[1], GetLastError());
        return 2;
    }
    HMODULE plugin = LoadLibraryA(argv[2]);
    auto list = plugin ? reinterpret_cast<pellan::GetFileInfoListFn>(
                             reinterpret_cast<void*>(GetProcAddress(plugin, pellan::kGetFileInfoListName)))
                       : nullptr;
    auto comment = plugin ? reinterpret_cast<pellan::GetFileInfoText2Fn>(
                                reinterpret_cast<void*>(GetProcAddress(plugin, pellan::kGetFileInfoText2Name)))
                          : nullptr;
    if (!list || !comment) {
        std::printf("%s has no %s or %s (error %lu)\n", argv[2], pellan::kGetFileInfoListName,
                    pellan::kGetFileInfoText2Name, GetLastError());
        return 2;
    }
    char* row = nullptr;
    const std::int32_t listed = list(argv[3], 0, &row);
    std::printf("the replay: answer %d\n", int(listed));
    if (listed != pellan::kDone || row == nullptr) return 2;
    LocalFree(row);

    const std::string sample = argv[3];
    const std::string replay = sample.substr(0, sample.find_last_of("\\/") + 1) + "varesk_long_comment.rpy";
    const std::string longComment(std::size_t(1) << 20, 'x');
    if (!WriteReplayWithComment(replay, longComment)) {
        std::printf("%s could not be written\n", replay.c_str());
        return 2;
    }
    void* slack[16];
    for (void*& block : slack) block = std::malloc(4096);
    std::int32_t starved;
    bool noBuffer;
    {
        AddressSpaceTaken taken;
        for (void* block : slack) std::free(block);
        row = reinterpret_cast<char*>(1);  // must come back null
        starved = comment(replay.c_str(), 0, &row);
        noBuffer = row == nullptr;
    }
    std::printf("a comment of 1 MiB without address space: answer %d, %s\n", int(starved),
                noBuffer ? "no buffer" : "a buffer");
    row = nullptr;
    const std::int32_t fed = comment(replay.c_str(), 0, &row);
    const bool whole = row != nullptr && longComment == row;
    if (row != nullptr) LocalFree(row);
    DeleteFileA(replay.c_str());
    std::printf("the same comment with address space: answer %d, %s\n", int(fed), whole ? "the comment" : "not the comment");
    return starved == pellan::kNoMemory && noBuffer && fed == pellan::kDone && whole ? 0 : 1;
}
