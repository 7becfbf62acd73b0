/*
 * Turns a ReplayLayout into replay image bytes and writes byte vectors to files. BuildReplay
 * writes a 16-byte header (four magic bytes, three fixed bytes, a block count, a fixed word and
 * the first block's offset), then the body, then each block. It cuts the result to truncateTo.
 * Defaults left empty in a layout are computed only while building.
 */
#include "tools/replay_builder.h"

#include <cstdio>

namespace pellan::samples {

namespace {
void AppendU32(Bytes& out, std::uint32_t value) {
    // Little-endian: 0x00010203 becomes 03 02 01 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}
void AppendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
}  // namespace

BlockLayout TextBlock(std::uint8_t type, std::string_view text, unsigned extraZeros) {
    BlockLayout block;
    block.type = type;
    block.body.assign(text);
    // For example, "ab" with extraZeros 1 gives four bytes.
    block.body.append(1 + extraZeros, '\0');
    return block;
}

ReplayLayout ReplayOf(std::string magic, std::string body, std::vector<BlockLayout> blocks) {
    ReplayLayout replayLayout;
    replayLayout.magic = std::move(magic);
    replayLayout.body = std::move(body);
    replayLayout.blocks = std::move(blocks);
    return replayLayout;
}

Bytes BuildReplay(const ReplayLayout& replayLayout) {
    Bytes out;
    AppendText(out, replayLayout.magic.substr(0, 4));
    // Pads a magic shorter than four bytes with zeros.
    out.resize(4, 0);
    AppendText(out, "\x10\x20\x30");  // game data the plug-ins never read
    out.push_back(replayLayout.blockCount == 0xFF ? std::uint8_t(replayLayout.blocks.size()) : replayLayout.blockCount);
    AppendU32(out, 0x00010203);
    AppendU32(out, replayLayout.userOffset.value_or(std::uint32_t(16 + replayLayout.body.size())));
    AppendText(out, replayLayout.body);
    for (const BlockLayout& block : replayLayout.blocks) {
        AppendText(out, block.marker.substr(0, 4));
        // The 12 counts marker, size field, type and three padding bytes.
        AppendU32(out, block.size.value_or(std::uint32_t(12 + block.body.size())));
        out.push_back(block.type);
        out.insert(out.end(), 3, 0);
        AppendText(out, block.body);
    }
    if (replayLayout.truncateTo && *replayLayout.truncateTo < out.size()) out.resize(*replayLayout.truncateTo);
    return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked because buffered writes can fail on close.
    return (std::fclose(file) == 0) && ok;
}

}  // namespace pellan::samples
