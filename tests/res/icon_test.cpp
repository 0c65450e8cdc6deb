// Every icon file made from the XPM designs (res/make-icons.sh) shows
// exactly their pixels: the window icon that Qt reads from the program's
// resources, and the themed PNGs that are installed. A design edited without
// remaking the files fails here.

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <ostream>
#include <string>

namespace {

struct IconFile {
    const char* name;
    const char* path;
    int imageIndex;  // which image of a multi-image file
    const char* source;
    int scale;  // the source's pixels are this many pixels wide here
};

void PrintTo(const IconFile& file, std::ostream* out) {
    *out << file.name;
}

const char kIcoResource[] = VIVARIUM_ICON_RESOURCE;
const char kSource16[] = VIVARIUM_RES_SOURCE_DIR "/vivarium-16.xpm";
const char kSource32[] = VIVARIUM_RES_SOURCE_DIR "/vivarium-32.xpm";

const IconFile kIconFiles[] = {
    {"WindowIcon32", kIcoResource, 0, kSource32, 1},
    {"WindowIcon16", kIcoResource, 1, kSource16, 1},
    {"Themed16", VIVARIUM_RES_SOURCE_DIR "/vivarium-16.png", 0, kSource16, 1},
    {"Themed32", VIVARIUM_RES_SOURCE_DIR "/vivarium-32.png", 0, kSource32, 1},
    {"Themed64", VIVARIUM_RES_SOURCE_DIR "/vivarium-64.png", 0, kSource32, 2},
    {"Themed128", VIVARIUM_RES_SOURCE_DIR "/vivarium-128.png", 0, kSource32, 4},
};

// "" when both images hold the same pixels, else the first difference.
std::string firstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return "size " + std::to_string(actual.width()) + " x " + std::to_string(actual.height()) +
               ", expected " + std::to_string(expected.width()) + " x " +
               std::to_string(expected.height());
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QString::number(actual.pixel(x, y), 16).toStdString() + ", expected " +
                       QString::number(expected.pixel(x, y), 16).toStdString();
            }
        }
    }
    return "";
}

class IconFileTest : public testing::TestWithParam<IconFile> {};

TEST_P(IconFileTest, ShowsItsSource) {
    const IconFile& file = GetParam();
    const QImage source(QString::fromUtf8(file.source));
    ASSERT_FALSE(source.isNull()) << file.source;

    QImageReader reader(QString::fromUtf8(file.path));
    if (file.imageIndex > 0) {
        ASSERT_TRUE(reader.jumpToImage(file.imageIndex))
            << file.path << ": no image " << file.imageIndex;
    }
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << file.path << ": " << reader.errorString().toStdString();

    const QImage expected =
        source.scaled(source.size() * file.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(firstDifference(image.convertToFormat(QImage::Format_ARGB32),
                              expected.convertToFormat(QImage::Format_ARGB32)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Icon, IconFileTest, testing::ValuesIn(kIconFiles),
                         [](const testing::TestParamInfo<IconFile>& file) {
                             return std::string(file.param.name);
                         });

TEST(WindowIcon, HoldsTwoImages) {
    QImageReader reader(QString::fromUtf8(kIcoResource));
    EXPECT_EQ(reader.imageCount(), 2) << reader.errorString().toStdString();
}

}  // namespace
