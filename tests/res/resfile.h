#pragma once

// A reader of compiled Windows resources (.res files, as rc.exe and windres
// write them) and of the version-information tree inside VERSIONINFO.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A resource type or name: a number, or a string (UTF-8 here).
struct ResourceName {
    bool isNumber = true;
    std::uint16_t number = 0;
    std::string text;
};

struct Resource {
    ResourceName type;
    ResourceName name;
    std::uint16_t memoryFlags = 0;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

struct ResFileReadResult {
    std::vector<Resource> resources;  // in file order, without the empty first entry
    std::string error;                // empty when the file was read; else "name: offset N: what"
};

ResFileReadResult readResFile(const std::string& path);

// The resource of that numeric type and name, or null.
const Resource* findResource(const std::vector<Resource>& resources, std::uint16_t type,
                             std::uint16_t name);

// One node of a VERSIONINFO tree: VS_VERSIONINFO, StringFileInfo, a string
// table, a String, VarFileInfo or a Var.
struct VersionNode {
    std::string key;
    std::uint16_t type = 0;           // 1 for text, 0 for binary
    std::vector<std::uint8_t> value;  // as stored; see text()
    std::vector<VersionNode> children;

    // The value of a text node as UTF-8, without its terminating NUL.
    std::string text() const;
    // The first child with that key, or null.
    const VersionNode* child(const std::string& childKey) const;
};

struct VersionReadResult {
    VersionNode root;
    std::string error;  // empty when the tree was read; else "offset N: what"
};

VersionReadResult readVersionInfo(std::span<const std::uint8_t> data);

// Little-endian numbers at a byte offset; the caller checks the bounds.
std::uint16_t readWord(std::span<const std::uint8_t> data, std::size_t offset);
std::uint32_t readDword(std::span<const std::uint8_t> data, std::size_t offset);
