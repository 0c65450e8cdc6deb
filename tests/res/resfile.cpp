/*
 * Reads a compiled Windows resource file into a list of entries, and the bytes of a version
 * resource into a tree of nodes. readResFile walks the entries one after another, findResource
 * picks one by its numbers, and readVersionInfo turns such data into nodes through the recursive
 * readNode. Both walks rest on the same little-endian readers, which check no bounds, so each
 * caller compares its offsets with the end first. Malformed input is reported as text in the
 * result's error, which stays empty on success.
 */
#include "tests/res/resfile.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
constexpr std::size_t align4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

// Writes one code point in one to four bytes: U+20AC takes the third branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads a NUL-terminated UTF-16 string that starts at offset and ends before
// end; moves offset past the NUL. Empty when there is no NUL before end,
// unless the NUL may be missing.
std::optional<std::string> readString(std::span<const std::uint8_t> data, std::size_t& offset,
                                      std::size_t end, bool nulMayBeMissing = false) {
    std::string text;
    // Needs two whole bytes for a unit, so an odd byte before end is not read.
    while (offset + 2 <= end) {
        char32_t unit = readWord(data, offset);
        offset += 2;
        if (unit == 0) {
            return text;
        }
        // A high surrogate is joined with the low one after it: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. The low unit is consumed only when it completes a pair; otherwise
        // it is read as a unit of its own next time round.
        if (unit >= 0xD800 && unit < 0xDC00 && offset + 2 <= end) {
            const char32_t low = readWord(data, offset);
            if (low >= 0xDC00 && low < 0xE000) {
                offset += 2;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        appendUtf8(text, unit);
    }
    return nulMayBeMissing ? std::optional(text) : std::nullopt;
}

// A type or name field of a resource header: 0xFFFF and a number, or a string.
std::optional<ResourceName> readName(std::span<const std::uint8_t> data, std::size_t& offset,
                                     std::size_t end) {
    if (offset + 2 > end) {
        return std::nullopt;
    }
    // The number follows the 0xFFFF mark directly and has no NUL, so this form takes exactly four
    // bytes.
    if (readWord(data, offset) == 0xFFFF) {
        if (offset + 4 > end) {
            return std::nullopt;
        }
        ResourceName name{true, readWord(data, offset + 2), {}};
        offset += 4;
        return name;
    }
    std::optional<std::string> text = readString(data, offset, end);
    if (!text) {
        return std::nullopt;
    }
    return ResourceName{false, 0, *text};
}

// Offsets count from the start of the span being read: the file in readResFile, the version data
// alone in readNode.
std::string at(std::size_t offset, const std::string& what) {
    return "offset " + std::to_string(offset) + ": " + what;
}

// Reads the node at offset, which ends before end, and its children.
std::string readNode(std::span<const std::uint8_t> data, std::size_t offset, std::size_t end,
                     VersionNode& node) {
    if (offset + 6 > end) {
        return at(offset, "node header runs past its parent");
    }
    const std::size_t length = readWord(data, offset);
    const std::size_t valueLength = readWord(data, offset + 2);
    node.type = readWord(data, offset + 4);
    const std::size_t nodeEnd = offset + length;
    // The lower limit also keeps the parent's loop moving, as it steps on by this length; the
    // upper one keeps a child inside its parent.
    if (length < 6 || nodeEnd > end) {
        return at(offset, "node length " + std::to_string(length) + " does not fit its parent");
    }
    if (node.type > 1) {
        return at(offset, "node type " + std::to_string(node.type) + " is neither 0 nor 1");
    }
    std::size_t position = offset + 6;
    std::optional<std::string> key = readString(data, position, nodeEnd);
    if (!key) {
        return at(offset, "node key has no terminating NUL");
    }
    node.key = *key;
    // The value starts on a four-byte boundary counted from the start of the data: in a node at 0
    // with the key "A", the key ends at 6 + 4 = 10 and the value starts at 12.
    position = align4(position);
    // A text value's length counts 16-bit characters, a binary one bytes.
    const std::size_t valueBytes = node.type == 1 ? 2 * valueLength : valueLength;
    // Has to come before the copy, whose iterators would otherwise leave the data. A text value of
    // length 4 needs 8 bytes here, a binary one 4.
    if (position + valueBytes > nodeEnd) {
        return at(offset, "value of \"" + node.key + "\" runs past its node");
    }
    node.value.assign(data.begin() + static_cast<std::ptrdiff_t>(position),
                      data.begin() + static_cast<std::ptrdiff_t>(position + valueBytes));
    position = align4(position + valueBytes);
    // Whatever the node holds after its value is read as children. Padding after the last child
    // can carry position up to or past nodeEnd, and both end the loop.
    while (position < nodeEnd) {
        VersionNode child;
        std::string error = readNode(data, position, nodeEnd, child);
        // The first error goes straight up through all levels, with the offset of the node where
        // it arose; the failed child is not added.
        if (!error.empty()) {
            return error;
        }
        // readNode takes its offset by value, so the step comes from the child's own length word,
        // which it has already checked. That length may leave out the padding before the next
        // child, hence the rounding.
        position = align4(position + readWord(data, position));
        node.children.push_back(std::move(child));
    }
    return {};
}

}  // namespace

std::uint16_t readWord(std::span<const std::uint8_t> data, std::size_t offset) {
    // The caller must make sure that offset + 1 is inside the data. Low byte first: 34 12 reads as
    // 0x1234.
    return static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
}

std::uint32_t readDword(std::span<const std::uint8_t> data, std::size_t offset) {
    // The high word is widened before the shift, so that its top bit does not land in the sign of
    // an int.
    return static_cast<std::uint32_t>(readWord(data, offset)) |
           (static_cast<std::uint32_t>(readWord(data, offset + 2)) << 16);
}

ResFileReadResult readResFile(const std::string& path) {
    ResFileReadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = path + ": cannot be opened";
        return result;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const std::span<const std::uint8_t> data(bytes);

    std::size_t offset = 0;
    bool first = true;
    while (offset < data.size()) {
        const auto fail = [&](const std::string& what) {
            // Returns a copy of the result as it stands, so entries read before the error remain
            // in it.
            result.error = path + ": " + at(offset, what);
            return result;
        };
        if (offset + 8 > data.size()) {
            return fail("resource header runs past the end of the file");
        }
        const std::size_t dataSize = readDword(data, offset);
        const std::size_t headerSize = readDword(data, offset + 4);
        const std::size_t headerEnd = offset + headerSize;
        // A header has at least its two size fields, 8 bytes. The ends are checked here so that
        // the reads and the copy below stay within the file.
        if (headerSize < 8 || headerEnd > data.size() || headerEnd + dataSize > data.size()) {
            return fail("resource header or data runs past the end of the file");
        }
        Resource resource;
        std::size_t position = offset + 8;
        std::optional<ResourceName> type = readName(data, position, headerEnd);
        // The name follows the type without padding, so position runs on from one to the other. A
        // type that cannot be read leaves the name empty as well.
        std::optional<ResourceName> name = type ? readName(data, position, headerEnd) : type;
        // After the padding exactly 16 bytes must remain. With a numeric type and name that makes
        // 8 + 4 + 4 + 16 = 32 bytes of header.
        position = align4(position);
        // DataVersion, MemoryFlags, LanguageId, Version, Characteristics.
        if (!type || !name || position + 16 != headerEnd) {
            return fail("resource header has a malformed type, name or size");
        }
        resource.type = *type;
        resource.name = *name;
        resource.memoryFlags = readWord(data, position + 4);
        resource.language = readWord(data, position + 6);
        resource.data.assign(data.begin() + static_cast<std::ptrdiff_t>(headerEnd),
                             data.begin() + static_cast<std::ptrdiff_t>(headerEnd + dataSize));
        // A .res file opens with an empty entry that marks the format.
        const bool marker = first && dataSize == 0 && resource.type.isNumber &&
                            resource.type.number == 0 && resource.name.isNumber &&
                            resource.name.number == 0;
        if (first && !marker) {
            return fail("file does not open with the empty entry of a .res file");
        }
        if (!marker) {
            result.resources.push_back(std::move(resource));
        }
        first = false;
        // Entries start on four-byte boundaries, so 5 bytes of data are followed by 3 of padding.
        // The last entry may lack its padding: an offset past the end just ends the loop.
        offset = align4(headerEnd + dataSize);
    }
    // Still true only when the loop never ran, that is, when no bytes were read.
    if (first) {
        result.error = path + ": file is empty";
    }
    return result;
}

const Resource* findResource(const std::vector<Resource>& resources, std::uint16_t type,
                             std::uint16_t name) {
    // Gives the first match, whatever its language; entries with a string for type or name never
    // match. The pointer is into the caller's vector and lasts only as long as that element stays
    // in place.
    for (const Resource& resource : resources) {
        if (resource.type.isNumber && resource.type.number == type && resource.name.isNumber &&
            resource.name.number == name) {
            return &resource;
        }
    }
    return nullptr;
}

std::string VersionNode::text() const {
    std::size_t offset = 0;
    // Allowing the NUL to be missing means that readString always returns a string, so the
    // dereference holds even for an empty value, which gives "".
    return *readString(value, offset, value.size(), true);
}

const VersionNode* VersionNode::child(const std::string& childKey) const {
    // Looks at direct children only, with an exact match of case; deeper nodes are reached by
    // chaining calls, with a null check at each step.
    for (const VersionNode& node : children) {
        if (node.key == childKey) {
            return &node;
        }
    }
    return nullptr;
}

VersionReadResult readVersionInfo(std::span<const std::uint8_t> data) {
    VersionReadResult result;
    // Reads a single root node and ignores bytes after it. Empty data fails the header check.
    // After an error, root may be partly filled, so error has to be looked at first.
    result.error = readNode(data, 0, data.size(), result.root);
    return result;
}
