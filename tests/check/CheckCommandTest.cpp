// The check command run end to end, as `PROGRAM check ARGS...` in a
// temporary directory: its report byte for byte, its JSON read by a real
// JSON parser, its exit statuses and its usage errors.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/Process.h"
#include "support/TempDir.h"

namespace kova::test {
namespace {

// The program whose `check` command is tested.
const std::string checkProgram = KOVA_CHECK_PROGRAM;
const std::filesystem::path fixtures = KOVA_CHECK_DATA;
const std::filesystem::path examples = KOVA_EXAMPLES;

class CheckCommand : public ::testing::Test {
protected:
    ProcessResult check(std::vector<std::string> arguments, std::string standardInput = {}) {
        ProcessOptions options;
        options.argv = {checkProgram, "check"};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        options.workingDirectory = dir_.path();
        options.standardInput = std::move(standardInput);
        return runProcess(options);
    }

    // A copy of a fixture, or of the example, under a name of the directory.
    void place(const std::filesystem::path& from, const std::string& name) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        dir_.write(name, readFile(from));
    }

    // What python3 makes of a JSON document: the script's standard output.
    ProcessResult python(const std::string& script, const std::string& input) {
        ProcessOptions options;
        options.argv = {KOVA_PYTHON3, "-c", script};
        options.standardInput = input;
        return runProcess(options);
    }

    TempDir dir_;
};

TEST_F(CheckCommand, ReportsEachFileOfADirectoryInNameOrderAndFailsWhenOneHasAnError) {
    place(examples / "northfarm.csv", "net/a.csv");
    place(fixtures / "items-per-line-seven.csv", "net/b.CSV");
    place(fixtures / "missing-value.csv", "net/c.csv");
    dir_.write("net/notes.txt", "not a weather file");
    const ProcessResult result = check({"net"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(result.standardOutput,
              "net/a.csv: 0 errors, 0 warnings, 0 notes\n"
              "net/b.CSV:6:1: error: the line has 7 items, not 8: the record takes its next item from the next "
              "line, and every record after it is read out of step [items-per-line]\n"
              "net/b.CSV:26:3: error: the file ends inside the record begun here, after 7 fields of 8: the run "
              "stops here with error 62 (Input past end of file) [ends-early]\n"
              "net/b.CSV: 2 errors, 0 warnings, 0 notes\n"
              "net/c.csv:4:19: warning: Rs '-999' is a missing-value marker: the run computes it as the value "
              "-999 [missing-value]\n"
              "net/c.csv: 0 errors, 1 warning, 0 notes\n");
    // Nothing but the report: no file is made or changed.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_ / "net")) ++entries;
    EXPECT_EQ(entries, 4u);
}

TEST_F(CheckCommand, ExitStatusIsZeroWithoutErrorsAndStrictCountsWarnings) {
    place(examples / "northfarm.csv", "clean.csv");
    place(fixtures / "missing-value.csv", "warned.csv");
    place(fixtures / "meridian-not-15.csv", "noted.csv");
    struct Case {
        std::vector<std::string> arguments;
        int exitStatus;
    };
    const Case cases[] = {
        {{"clean.csv"}, 0},
        {{"--strict", "clean.csv"}, 0},
        {{"warned.csv"}, 0},
        {{"--strict", "warned.csv"}, 1},
        {{"clean.csv", "warned.csv", "--strict"}, 1},
        {{"--strict", "noted.csv"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const ProcessResult result = check(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_EQ(result.standardError, "");
    }
}

TEST_F(CheckCommand, UsageErrorsSayWhatIsWrongAndWriteNoReport) {
    place(examples / "northfarm.csv", "clean.csv");
    std::filesystem::create_directory(dir_ / "empty");
    dir_.write("empty/readme.txt", "");
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine;
    };
    const Case cases[] = {
        {{}, "kova check: PATH is required"},
        {{"missing.csv"}, "kova check: no such file or directory: missing.csv"},
        {{"empty"}, "kova check: no weather file (.csv) in directory: empty"},
        {{"--format", "xml", "clean.csv"}, "kova check: --format: xml not in {text,json}"},
        {{"--horizon", "0", "clean.csv"}, "kova check: --horizon must be a number from 1 to 89 degrees: 0"},
        {{"--horizon", "45%", "clean.csv"}, "kova check: --horizon must be a number from 1 to 89 degrees: 45%"},
        {{"--fast", "clean.csv"}, "kova check: The following argument was not expected: --fast"},
        {{"--select", "rs-at-night,nope", "clean.csv"}, "kova check: no finding has the code nope"},
        {{"--ignore", "rs", "clean.csv"}, "kova check: no finding has the code rs"},
        {{"--color", "sometimes", "clean.csv"}, "kova check: --color: sometimes not in {auto,always,never}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const ProcessResult result = check(c.arguments);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(result.standardError, c.firstLine + "\nTry 'kova check --help'.\n");
    }
}

TEST_F(CheckCommand, HelpNamesTheOptionsAndTheExitStatus) {
    const ProcessResult result = check({"--help"});
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* text : {"--strict", "--format", "--horizon", "PATH", "FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE]",
                             "Exit status: 0 when no file has an error"}) {
        EXPECT_NE(result.standardOutput.find(text), std::string::npos) << text;
    }
}

// --select shows only the codes it names (a code ending in - stands for
// every code that begins so), --ignore never those it names; the totals
// count what is shown, and so does the exit status.
TEST_F(CheckCommand, SelectAndIgnoreNarrowTheReportAndItsTotals) {
    place(fixtures / "longitude-meridian.csv", "lm.csv");
    struct Case {
        std::vector<std::string> arguments;
        std::string lastLine;
        int exitStatus;
    };
    const Case cases[] = {
        {{"lm.csv"}, "lm.csv: 0 errors, 13 warnings, 0 notes\n", 0},
        {{"--select", "rs-", "lm.csv"}, "lm.csv: 0 errors, 12 warnings, 0 notes\n", 0},
        {{"--select", "rs-", "--ignore", "rs-at-night", "lm.csv"}, "lm.csv: 0 errors, 5 warnings, 0 notes\n", 0},
        {{"--ignore", "rs-,longitude-meridian", "--strict", "lm.csv"}, "lm.csv: 0 errors, 0 warnings, 0 notes\n", 0},
        {{"--select", "longitude-meridian", "--strict", "lm.csv"}, "lm.csv: 0 errors, 1 warning, 0 notes\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        const ProcessResult result = check(c.arguments);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        const std::string& out = result.standardOutput;
        ASSERT_GE(out.size(), c.lastLine.size());
        EXPECT_EQ(out.substr(out.size() - c.lastLine.size()), c.lastLine);
    }
}

// With --color always (as at a terminal) the place is bold, the severity in
// its colour, and the finding's line of the file follows with a caret under
// its column; by default, into a pipe, none of it.
TEST_F(CheckCommand, ColourShowsTheLineWithACaretUnderTheColumn) {
    place(fixtures / "rs-above-clear-sky.csv", "st.csv");
    const ProcessResult styled = check({"--color", "always", "st.csv"});
    EXPECT_EQ(styled.standardOutput,
              "\x1B[1mst.csv:15:20:\x1B[0m \x1B[1;35mwarning:\x1B[0m Rs 1200 W/m2 is above 1.2 x the clear-sky "
              "radiation of the hour at the site, 953 W/m2, and 20 W/m2 more: the hours, the longitude or the sensor "
              "are wrong [rs-above-clear-sky]\n"
              " 15 | 1,7/14/2003,13,195,1200,29.6,2.9,8.0\n"
              "    |                    \x1B[1;32m^\x1B[0m\n"
              "st.csv: 0 errors, 1 warning, 0 notes\n");
    const ProcessResult piped = check({"st.csv"});
    EXPECT_EQ(piped.standardOutput.find('\x1B'), std::string::npos);
    EXPECT_EQ(check({"--color", "never", "st.csv"}).standardOutput, piped.standardOutput);
}

// The JSON document as a JSON parser reads it, against the text report of
// the same files: the same counts, the same findings in the same order.
TEST_F(CheckCommand, JsonIsOneDocumentThatAParserReadsAsTheTextSays) {
    place(examples / "northfarm.csv", "a.csv");
    place(fixtures / "longitude-meridian.csv", "b.csv");
    place(fixtures / "unclosed-quote.csv", "c \"quoted\" \\ name.csv");
    dir_.write("d\xE9.csv", readFile(fixtures / "nul-byte.csv") + "1,7/15/2003,1,196,0,\x82n/a\x01,1.0,1.0\r\n");
    const std::vector<std::string> files = {"a.csv", "b.csv", "c \"quoted\" \\ name.csv", "d\xE9.csv"};
    std::vector<std::string> arguments = {"--format", "json"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const ProcessResult json = check(arguments);
    EXPECT_EQ(json.exitStatus, 1);
    const ProcessResult text = check(files);
    EXPECT_EQ(text.exitStatus, 1);

    // The text report rebuilt from the parsed JSON, the names and messages
    // compared as the JSON gives them.
    const std::string script = R"(
import json, sys
def shown(text):
    return ''.join(c if ord(c) >= 0x20 and ord(c) != 0x7F else '\\x%02X' % ord(c) for c in text)
document = json.loads(sys.stdin.buffer.read().decode('utf-8', errors='strict'))
assert isinstance(document, list)
for report in document:
    assert set(report) == {'file', 'errors', 'warnings', 'notes', 'findings', 'more'}, report.keys()
    for f in report['findings']:
        assert {'line', 'column', 'severity', 'code', 'message'} <= set(f), f.keys()
        assert set(f) <= {'line', 'column', 'severity', 'code', 'message', 'field', 'value', 'first_line',
                          'last_line', 'days'}, f.keys()
        assert ('field' in f) == ('value' in f)
        print('%s:%d:%d: %s: %s [%s]' % (report['file'], f['line'], f['column'], f['severity'], shown(f['message']), f['code']))
    for more in report['more']:
        print('%s: note: %d more like [%s]' % (report['file'], more['count'], more['code']))
    print('%s: %d errors, %d warnings, %d notes' % (report['file'], report['errors'], report['warnings'], report['notes']))
)";
    const ProcessResult parsed = python(script, json.standardOutput);
    ASSERT_EQ(parsed.exitStatus, 0) << parsed.standardError;
    std::string expected = text.standardOutput;
    // The text gives its totals in the singular where they are 1.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {" 1 error,", " 1 errors,"}, {" 1 warning,", " 1 warnings,"}, {" 1 note\n", " 1 notes\n"}}) {
        for (std::size_t at = expected.find(from); at != std::string::npos; at = expected.find(from, at)) {
            expected.replace(at, from.size(), to);
        }
    }
    EXPECT_EQ(parsed.standardOutput, expected);
    EXPECT_NE(expected.find("d\xCE\x98.csv:"), std::string::npos);
    EXPECT_NE(expected.find("T '\xC3\xA9n/a\\x01' holds no number"), std::string::npos);
}

}  // namespace
}  // namespace kova::test
