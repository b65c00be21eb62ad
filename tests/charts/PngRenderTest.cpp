// The PNG of a chart, decoded by libpng: its size, and ink where the chart
// draws. A build without librsvg says so instead.
#include "charts/PngRender.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SampleCharts.h"
#include "charts/DailyChart.h"
#include "charts/EtoThumbnail.h"

#if KOVA_TEST_LIBPNG
#include <png.h>
#endif

namespace kova {
namespace {

TEST(PngRender, ABuildWithoutLibrsvgSaysSoAndGivesNoImage) {
    if (pngRenderingAvailable()) GTEST_SKIP() << "this build renders PNG";
    const PngRendering png = renderPng(drawDailyChart(test::northFarm, {}), 2);
    EXPECT_TRUE(png.png.empty());
    EXPECT_EQ(png.error, pngUnavailableText);
}

TEST(PngRender, TextThatIsNoSvgGivesAnErrorAndNoImage) {
    if (!pngRenderingAvailable()) GTEST_SKIP() << "this build renders no PNG";
    for (const char* text :
         {"", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"", "not svg at all"}) {
        const PngRendering png = renderPng(text, 2);
        EXPECT_TRUE(png.png.empty()) << text;
        EXPECT_FALSE(png.error.empty()) << text;
    }
}

#if KOVA_TEST_LIBPNG

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
};

Image decode(const std::string& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Image decoded;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << "libpng does not read it: " << image.message;
        return decoded;
    }
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << "libpng does not read it: " << image.message;
        decoded.rgba.clear();
        return decoded;
    }
    decoded.width = image.width;
    decoded.height = image.height;
    return decoded;
}

TEST(PngRender, ADailyChartDecodesAtTwiceItsSizeWithInkInThePlotArea) {
    if (!pngRenderingAvailable()) GTEST_SKIP() << "this build renders no PNG";
    // Rs high on its axis, so that the middle of each bar is bar colour only.
    const std::vector<ChartDay> days =
        test::daysOf({{2, 30, 12, 0.5f, -2, 14}, {4, 29, 14, -0.5f, -4, 18}, {6, 30, 6, 0, 1, 5}});
    const PngRendering png = renderPng(drawDailyChart(test::northFarm, days), 2);
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.png.rfind("\x89PNG\r\n\x1A\n", 0), 0u);
    const Image image = decode(png.png);
    ASSERT_EQ(image.width, 1800u);
    ASSERT_EQ(image.height, 1120u);

    // The upper plot area is x 72 to 828, y 72 to 262 in the SVG: the bar of
    // the third day (6 of 6.3 mm) is sky blue half way up.
    EXPECT_EQ(image.pixel(2 * (72 + 756 * 5 / 6), 2 * 180), 0x56B4E9u);
    std::size_t inked = 0;
    std::size_t all = 0;
    for (std::uint32_t y = 2 * 72; y < 2 * 262; ++y) {
        for (std::uint32_t x = 2 * 72; x < 2 * 828; ++x) {
            ++all;
            if (image.pixel(x, y) != 0xFFFFFFu) ++inked;
        }
    }
    EXPECT_GT(inked, all / 10);
    EXPECT_LT(inked, all);
    // A white ground where nothing is drawn.
    EXPECT_EQ(image.pixel(4, 4), 0xFFFFFFu);
    EXPECT_EQ(image.pixel(1795, 1115), 0xFFFFFFu);
}

TEST(PngRender, AThumbnailDecodesAtTwiceItsSize) {
    if (!pngRenderingAvailable()) GTEST_SKIP() << "this build renders no PNG";
    const PngRendering png =
        renderPng(drawDailyEtoThumbnail(test::northFarm, test::daysOf({{4, 0, 0, 0, 0, 0}}), "t"), 2);
    ASSERT_EQ(png.error, "");
    const Image image = decode(png.png);
    EXPECT_EQ(image.width, 480u);
    EXPECT_EQ(image.height, 120u);
    EXPECT_EQ(image.pixel(240, 80), 0x0072B2u);  // the one bar, Okabe-Ito blue
}

#endif

}  // namespace
}  // namespace kova
