/*
 * Parses the bytes of a version resource into a VersionInfo and refuses any node that does not fit
 * inside its parent. Reader is a bounds-checked little-endian view of the bytes: ReadNode decodes
 * one node's header, key and value position, and Children reads every sibling between a parent's
 * childrenAt and end. ParseVersionInfo reads the root and takes the fixed numbers from its value.
 * It then walks the root's blocks, their entries and, under StringFileInfo, each table's strings.
 * Every failure leaves a message in error and returns nothing.
 */
#include "version_info.h"

namespace pe {
namespace {

// One node of the tree: wLength, wValueLength, wType, a NUL-terminated UTF-16 key, padding to
// 4 bytes, the value (wValueLength words when wType is 1, else bytes), padding, the children.
struct Node {
    std::string key;
    std::size_t valueAt = 0, valueBytes = 0;
    std::size_t childrenAt = 0, end = 0;
    bool isText = false;
};

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& data) : data_(data) {}

    std::optional<std::uint16_t> U16(std::size_t at) const {
        if (at + 2 > data_.size()) return std::nullopt;
        // Little-endian: the bytes 34 12 give 0x1234.
        return std::uint16_t(data_[at] | data_[at + 1] << 8);
    }
    std::optional<std::uint32_t> U32(std::size_t at) const {
        auto low = U16(at), high = U16(at + 2);
        if (!low || !high) return std::nullopt;
        return std::uint32_t(*low) | std::uint32_t(*high) << 16;
    }
    // The node at offset at, which must end at or before limit.
    std::optional<Node> ReadNode(std::size_t at, std::size_t limit) const {
        auto length = U16(at), valueLength = U16(at + 2), type = U16(at + 4);
        // Fewer than 6 bytes cannot hold the three header words, and a node reaching past limit
        // would run into its parent's next sibling or off the data.
        if (!length || !valueLength || !type || *length < 6 || at + *length > limit) return std::nullopt;
        Node node;
        node.end = at + *length;
        node.isText = *type == 1;
        std::size_t p = at + 6;
        for (;; p += 2) {
            auto unit = U16(p);
            // The key's NUL must lie inside the node; a key that runs to the node's end makes the
            // node malformed.
            if (!unit || p + 2 > node.end) return std::nullopt;
            if (*unit == 0) break;
            // Wider units become '?', so keys compare as plain ASCII strings.
            node.key += *unit < 0x80 ? char(*unit) : '?';
        }
        // For the root at 0 with the 15-unit key VS_VERSION_INFO, the NUL sits at 36, so p + 2 is
        // 38 and the value starts at 40.
        node.valueAt = Align(p + 2);
        // Text values are counted in 16-bit units, so a wValueLength of 5 gives 10 bytes.
        node.valueBytes = node.isText ? 2 * std::size_t(*valueLength) : *valueLength;
        // An empty value is not checked, because its aligned start may already lie past end;
        // childrenAt then does too, and Children finds no children.
        if (node.valueBytes > 0 && node.valueAt + node.valueBytes > node.end) return std::nullopt;
        node.childrenAt = Align(node.valueAt + node.valueBytes);
        return node;
    }
    // The children of a node, each read whole; nothing when one is malformed.
    std::optional<std::vector<Node>> Children(const Node& parent) const {
        std::vector<Node> children;
        for (std::size_t at = parent.childrenAt; at < parent.end;) {
            auto child = ReadNode(at, parent.end);
            if (!child) return std::nullopt;
            children.push_back(*child);
            // The padding after a child is skipped; when the aligned offset reaches end, the loop
            // stops.
            at = Align(child->end);
        }
        return children;
    }
    // A text value up to its NUL (or its end).
    std::u16string Text(const Node& node) const {
        std::u16string text;
        for (std::size_t p = node.valueAt; p + 2 <= node.valueAt + node.valueBytes; p += 2) {
            // The read cannot fail: ReadNode kept the value's bytes before end, and end lies
            // within the data.
            char16_t unit = char16_t(*U16(p));
            if (unit == 0) break;
            text += unit;
        }
        return text;
    }

private:
    // Rounds up to a multiple of 4: 37 gives 40, and 40 stays 40.
    static std::size_t Align(std::size_t at) { return (at + 3) & ~std::size_t(3); }
    // Only a reference is held, so the vector must outlive the Reader.
    const std::vector<std::uint8_t>& data_;
};

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;

}  // namespace

std::optional<VersionInfo> ParseVersionInfo(const std::vector<std::uint8_t>& data, std::string& error) {
    Reader reader(data);
    auto root = reader.ReadNode(0, data.size());
    if (!root || root->key != "VS_VERSION_INFO") {
        error = "the version resource does not begin with VS_VERSION_INFO";
        return std::nullopt;
    }
    // 52 bytes cover the last field read, at offset 48. A missing word makes U32 return nullopt,
    // which also differs from the signature.
    if (root->valueBytes < 52 || reader.U32(root->valueAt) != kFixedSignature) {
        error = "the version resource has no VS_FIXEDFILEINFO";
        return std::nullopt;
    }
    VersionInfo info;
    std::size_t fixed = root->valueAt;
    // These dereferences hold because the 52 bytes checked above lie within the root.
    info.fileVersionMs = *reader.U32(fixed + 8);
    info.fileVersionLs = *reader.U32(fixed + 12);
    info.productVersionMs = *reader.U32(fixed + 16);
    info.productVersionLs = *reader.U32(fixed + 20);
    info.fileType = *reader.U32(fixed + 36);
    info.fileDateMs = *reader.U32(fixed + 44);
    info.fileDateLs = *reader.U32(fixed + 48);

    auto blocks = reader.Children(*root);
    if (!blocks) {
        error = "the version resource's blocks are malformed";
        return std::nullopt;
    }
    for (const Node& block : *blocks) {
        auto entries = reader.Children(block);
        if (!entries) {
            error = "the block " + block.key + " is malformed";
            return std::nullopt;
        }
        for (const Node& entry : *entries) {
            if (block.key == "StringFileInfo") {
                auto strings = reader.Children(entry);
                if (!strings) {
                    error = "the string table " + entry.key + " is malformed";
                    return std::nullopt;
                }
                // A repeated table key adds to the same table, and a repeated string name keeps
                // the last value.
                auto& table = info.strings[entry.key];
                for (const Node& s : *strings) table[s.key] = reader.Text(s);
            } else if (block.key == "VarFileInfo" && entry.key == "Translation") {
                // Each 4-byte word is one translation; 1 to 3 trailing bytes are dropped.
                for (std::size_t p = entry.valueAt; p + 4 <= entry.valueAt + entry.valueBytes; p += 4)
                    info.translations.push_back(*reader.U32(p));
            }
        }
    }
    return info;
}

std::string Printable(const std::u16string& text) {
    std::string out;
    // Each UTF-16 unit maps to one char, so a surrogate pair gives two '?'.
    for (char16_t unit : text) out += unit < 0x80 ? char(unit) : '?';
    return out;
}

}  // namespace pe
