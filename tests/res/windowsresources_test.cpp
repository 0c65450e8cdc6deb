// The Windows resource script as windres compiles it, read back: the icon
// group and its two images, and the version information.

#include "tests/res/resfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kIconType = 3;        // RT_ICON
constexpr std::uint16_t kGroupIconType = 14;  // RT_GROUP_ICON
constexpr std::uint16_t kVersionType = 16;    // RT_VERSION
constexpr std::uint16_t kIconGroup = 1;

// The static local reads the file on the first call and every test shares that one result. A
// failed read is kept too, so each user checks `error` before looking at the resources.
const ResFileReadResult& Compiled() {
    static const ResFileReadResult compiled = readResFile(VIVARIUM_RES_FILE);
    return compiled;
}

// The image data of each entry of an .ico file, in file order.
std::vector<std::vector<std::uint8_t>> icoImages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators copy the raw bytes without skipping whitespace. A file that cannot
    // be opened yields an empty vector, and so no images.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::vector<std::vector<std::uint8_t>> images;
    // readWord leaves bounds to its caller, so the six header bytes must exist before the count at
    // offset 4 is read.
    if (bytes.size() < 6) {
        return images;
    }
    const std::size_t count = readWord(bytes, 4);
    // Directory entries take 16 bytes each after the header, so reading the second needs 38 bytes.
    // A truncated directory ends the loop early whatever the count says.
    for (std::size_t index = 0; index < count && 6 + 16 * (index + 1) <= bytes.size(); ++index) {
        const std::size_t size = readDword(bytes, 6 + 16 * index + 8);
        const std::size_t offset = readDword(bytes, 6 + 16 * index + 12);
        // An image that would run past the end of the file stops the scan. The images before it
        // are kept, so the result can be shorter than the count and callers check its length.
        if (offset + size > bytes.size()) {
            break;
        }
        images.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                            bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    }
    return images;
}

struct IconImage {
    const char* name;
    std::uint16_t id;
    std::uint32_t size;  // width and height in pixels
    std::uint16_t bitCount;
    std::size_t icoIndex;  // its place in vivarium.ico
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IconImage. Without it a failing parameter is printed as raw bytes.
void PrintTo(const IconImage& image, std::ostream* out) {
    *out << image.name;
}

// The order matters: the group test compares row N with entry N of the group.
const IconImage kIconImages[] = {
    {"Large32Px256Colours", 30001, 32, 8, 0},
    {"Small16Px16Colours", 30002, 16, 4, 1},
};

TEST(IconGroup, ListsBothImagesUnderTheirIds) {
    ASSERT_EQ(Compiled().error, "");
    const Resource* group = findResource(Compiled().resources, kGroupIconType, kIconGroup);
    ASSERT_NE(group, nullptr) << "no icon group " << kIconGroup;
    const std::vector<std::uint8_t>& data = group->data;
    // Six header bytes and 14 per entry make 34 for two images. The exact size also keeps every
    // read below in bounds. An entry is two bytes shorter than in an .ico file because it ends in
    // a 16-bit resource id instead of a 32-bit file offset.
    ASSERT_EQ(data.size(), 6u + 14u * std::size(kIconImages));
    EXPECT_EQ(readWord(data, 0), 0);
    EXPECT_EQ(readWord(data, 2), 1) << "not an icon group";
    EXPECT_EQ(readWord(data, 4), std::size(kIconImages));

    for (std::size_t index = 0; index < std::size(kIconImages); ++index) {
        const IconImage& image = kIconImages[index];
        SCOPED_TRACE(image.name);
        // The second entry starts at 20, which puts its byte count at 28 and its id at 32.
        const std::size_t entry = 6 + 14 * index;
        EXPECT_EQ(data[entry], image.size) << "width";
        EXPECT_EQ(data[entry + 1], image.size) << "height";
        // The colour count is 0 for 256 colours or more.
        EXPECT_EQ(data[entry + 2], image.bitCount < 8 ? 1u << image.bitCount : 0u);
        EXPECT_EQ(readWord(data, entry + 4), 1) << "planes";
        EXPECT_EQ(readWord(data, entry + 6), image.bitCount);
        EXPECT_EQ(readWord(data, entry + 12), image.id);
        const Resource* icon = findResource(Compiled().resources, kIconType, image.id);
        ASSERT_NE(icon, nullptr) << "the group names image " << image.id << ", which is missing";
        EXPECT_EQ(readDword(data, entry + 8), icon->data.size()) << "byte count";
    }
}

class IconImageTest : public testing::TestWithParam<IconImage> {};

TEST_P(IconImageTest, HasItsSizeAndPalette) {
    const IconImage& image = GetParam();
    ASSERT_EQ(Compiled().error, "");
    const Resource* icon = findResource(Compiled().resources, kIconType, image.id);
    ASSERT_NE(icon, nullptr);
    const std::vector<std::uint8_t>& data = icon->data;
    // The furthest header read below ends at byte 36, so this check covers them all.
    ASSERT_GE(data.size(), 40u);
    // A BITMAPINFOHEADER whose height covers the colour image and the mask.
    EXPECT_EQ(readDword(data, 0), 40u) << "header size";
    EXPECT_EQ(readDword(data, 4), image.size) << "width";
    EXPECT_EQ(readDword(data, 8), 2 * image.size) << "height of image and mask";
    EXPECT_EQ(readWord(data, 12), 1) << "planes";
    EXPECT_EQ(readWord(data, 14), image.bitCount) << "bits per pixel";
    EXPECT_EQ(readDword(data, 16), 0u) << "compression";
    // Zero here means the full palette for the bit depth: 16 colours at 4 bits, 256 at 8.
    const std::uint32_t usedColours = readDword(data, 32);
    const std::uint32_t palette = usedColours != 0 ? usedColours : 1u << image.bitCount;
    EXPECT_LE(palette, 1u << image.bitCount);

    // Bitmap rows are padded to whole 32-bit units. A 16-pixel row takes 8 bytes at 4 bits per
    // pixel, and 4 bytes in the one-bit mask.
    const auto rowBytes = [](std::uint32_t bits) { return (bits + 31) / 32 * 4; };
    // With a full palette the 16-pixel image comes to 40 + 64 + 128 + 64 = 296 bytes, and the
    // 32-pixel one to 40 + 1024 + 1024 + 128 = 2216.
    const std::size_t expected = 40 + 4 * palette +
                                 rowBytes(image.size * image.bitCount) * image.size +
                                 rowBytes(image.size) * image.size;
    EXPECT_EQ(data.size(), expected) << "header, palette, colour rows and mask rows";
}

TEST_P(IconImageTest, IsTheImageOfTheIconFile) {
    const IconImage& image = GetParam();
    ASSERT_EQ(Compiled().error, "");
    const Resource* icon = findResource(Compiled().resources, kIconType, image.id);
    ASSERT_NE(icon, nullptr);
    const std::vector<std::vector<std::uint8_t>> images = icoImages(VIVARIUM_ICO_FILE);
    ASSERT_GT(images.size(), image.icoIndex) << VIVARIUM_ICO_FILE;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both byte vectors.
    EXPECT_TRUE(icon->data == images[image.icoIndex]);
}

// The row's name becomes the test's suffix, so names must be unique and hold only characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Icon, IconImageTest, testing::ValuesIn(kIconImages),
                         [](const testing::TestParamInfo<IconImage>& image) {
                             return std::string(image.param.name);
                         });

class VersionInfo : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests use `root_` without
    // checking the read again.
    void SetUp() override {
        ASSERT_EQ(Compiled().error, "");
        const Resource* version = findResource(Compiled().resources, kVersionType, 1);
        ASSERT_NE(version, nullptr) << "no VERSIONINFO 1";
        const VersionReadResult read = readVersionInfo(version->data);
        ASSERT_EQ(read.error, "");
        // The tree is copied into the fixture because `read` ends with this function; the node
        // pointers the tests take point into `root_`.
        root_ = read.root;
        ASSERT_EQ(root_.key, "VS_VERSION_INFO");
    }

    VersionNode root_;
};

TEST_F(VersionInfo, NumbersSayVersionOneOfAnApplicationForWindows) {
    const std::vector<std::uint8_t>& fixed = root_.value;
    ASSERT_EQ(fixed.size(), 52u) << "VS_FIXEDFILEINFO";
    // Each version spans two 32-bit numbers, the more significant first, with the major number in
    // the high word: 0x00010000 is major 1, minor 0.
    EXPECT_EQ(readDword(fixed, 0), 0xFEEF04BDu) << "signature";
    EXPECT_EQ(readDword(fixed, 8), 0x00010000u) << "file version 1.0";
    EXPECT_EQ(readDword(fixed, 12), 0u) << "file version .0.0";
    EXPECT_EQ(readDword(fixed, 16), 0x00010000u) << "product version 1.0";
    EXPECT_EQ(readDword(fixed, 20), 0u) << "product version .0.0";
    EXPECT_EQ(readDword(fixed, 32), 0x00040004u) << "VOS__WINDOWS32";
    EXPECT_EQ(readDword(fixed, 36), 1u) << "VFT_APP";
}

TEST_F(VersionInfo, OneJapaneseStringTableHoldsNamesAndVersions) {
    const VersionNode* stringInfo = root_.child("StringFileInfo");
    ASSERT_NE(stringInfo, nullptr);
    ASSERT_EQ(stringInfo->children.size(), 1u);
    const VersionNode& table = stringInfo->children.front();
    EXPECT_EQ(table.key, "041104B0") << "Japanese, Unicode";

    // A map makes the order of the strings irrelevant, while a missing, extra or different entry
    // still fails the comparison. A repeated key would keep its last value.
    std::map<std::string, std::string> strings;
    for (const VersionNode& string : table.children) {
        EXPECT_EQ(string.type, 1) << string.key << " is not text";
        strings[string.key] = string.text();
    }
    const std::map<std::string, std::string> expected = {
        {"CompanyName", "VIVARIUM"},  {"FileVersion", "1.00"},
        {"InternalName", "vivarium"}, {"OriginalFilename", "vivarium.exe"},
        {"ProductName", "VIVARIUM"},  {"ProductVersion", "1.00"},
    };
    EXPECT_EQ(strings, expected);
}

TEST_F(VersionInfo, TranslationNamesJapaneseAndUnicode) {
    const VersionNode* varInfo = root_.child("VarFileInfo");
    ASSERT_NE(varInfo, nullptr);
    const VersionNode* translation = varInfo->child("Translation");
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(translation->value.size(), 4u) << "one language and code page";
    // The language comes first, then the code page: the same pair that the string table's key
    // spells as hex digits, 0411 and 04B0.
    EXPECT_EQ(readWord(translation->value, 0), 0x0411) << "Japanese";
    EXPECT_EQ(readWord(translation->value, 2), 0x04B0) << "Unicode";
}

}  // namespace
