// The PNG module, loaded when a PNG is asked for: found from the build tree,
// found beside a copy of the program, and a clear refusal without it. The
// program itself links none of librsvg's libraries (LinkedLibraries.cmake).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "charts/PngRender.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace kova::test {
namespace {

namespace fs = std::filesystem;

const std::string pngSignature = "\x89PNG\r\n\x1a\n";

TEST(PngModule, TheBuildTreesModuleIsFoundAndGivesLibrsvgsOwnErrors) {
    ASSERT_TRUE(pngRenderingAvailable()) << pngUnavailableReason();
    EXPECT_EQ(pngUnavailableReason(), "");
    const PngRendering png = renderPng("not svg at all", 2);
    EXPECT_EQ(png.png, "");
    const std::string read = "the SVG could not be read: ";
    EXPECT_EQ(png.error.substr(0, read.size()), read);
    EXPECT_GT(png.error.size(), read.size()) << "no text of librsvg's own";
}

// A copy of the program in a directory of its own, with or without a module
// beside it, asked for PNG charts.
TEST(PngModule, ACopyOfTheProgramLoadsTheModuleBesideItOrSaysWhyNot) {
    if (fs::exists(KOVA_PNG_MODULE_INSTALLED)) {
        GTEST_SKIP() << "a module is installed at " << KOVA_PNG_MODULE_INSTALLED << ": every copy finds it";
    }
    enum class Beside { Nothing, TheModule, NoModule };
    struct Case {
        const char* name;
        Beside beside;
        int exitStatus;
        std::string standardError;  // its beginning
    };
    const std::string refused = "kova run: PNG charts are not available: kova's PNG module ";
    const Case cases[] = {
        {"alone", Beside::Nothing, 2,
         refused + "(kova-png.so) is not installed; SVG charts are\nTry 'kova run --help'.\n"},
        {"beside its module", Beside::TheModule, 0, ""},
        {"beside a file of that name that is no module", Beside::NoModule, 2, refused + "does not load ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path program = dir / "kova";
        fs::copy_file(KOVA_BINARY, program);
        if (c.beside == Beside::TheModule) fs::copy_file(KOVA_PNG_MODULE, dir / "kova-png.so");
        if (c.beside == Beside::NoModule) dir.write("kova-png.so", "not a shared object\n");
        fs::copy_file(KOVA_EXAMPLES "/northfarm.csv", dir / "northfarm.csv");

        ProcessOptions options;
        options.argv = {program.string(), "run", "--plot", "--plot-format", "png", "--quiet", "northfarm.csv"};
        options.workingDirectory = dir.path();
        const ProcessResult result = runProcess(options);
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.standardError;
        EXPECT_EQ(result.standardError.substr(0, c.standardError.size()), c.standardError);
        if (c.exitStatus == 0) {
            EXPECT_EQ(dir.read("northfarm-daily.png").substr(0, 8), pngSignature);
            EXPECT_EQ(dir.read("northfarm-hourly.png").substr(0, 8), pngSignature);
        } else {
            EXPECT_FALSE(dir.exists("northfarm.hly")) << "a refused run writes nothing";
        }
    }
}

// A PNG that the module cannot draw is a device fault told with the module's
// own words, on standard error and in the summary; the other files are kept.
TEST(PngModule, AChartThatCannotBeDrawnIsToldInTheModulesWords) {
    TempDir dir;
    const fs::path program = dir / "kova";
    fs::copy_file(KOVA_BINARY, program);
    fs::copy_file(KOVA_FAILING_PNG_MODULE, dir / "kova-png.so");
    fs::copy_file(KOVA_EXAMPLES "/northfarm.csv", dir / "northfarm.csv");
    ProcessOptions options;
    options.argv = {program.string(), "run", "--plot", "--plot-format", "png", "--quiet", "northfarm.csv"};
    options.workingDirectory = dir.path();
    const ProcessResult result = runProcess(options);
    const std::string words =
        "error 25: Device fault (writing northfarm-daily.png: the SVG could not be drawn: cairo: out of memory)";
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "northfarm.csv: " + words + "\n");
    EXPECT_NE(result.standardOutput.find("northfarm.csv  " + words), std::string::npos) << result.standardOutput;
    EXPECT_TRUE(dir.exists("northfarm.hly"));
    EXPECT_FALSE(dir.exists("northfarm-daily.png"));
}

}  // namespace
}  // namespace kova::test
