"""kova run --report over a real network of generated stations: the page
parses without error, holds one row per station with its outcome, links every
file the run wrote (names full of markup and URL characters included) and
lets no markup from a name reach the document."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

KOVA = os.environ.get("KOVA_BINARY", "")
GENERATOR = os.environ.get("KOVA_WEATHERGEN", "")

NAMES = {
    "plain": "ok",
    "<b onmouseover=alert(1)>x<script>": "ok",
    'a"b&c #1 %41 x': "ok",
    "stopped": "record error",
    "broken": "start-up error",
    "marked": "ok",
}


def generated(records, seed):
    return subprocess.run([GENERATOR, "-n", str(records), "--seed", str(seed)], check=True,
                          capture_output=True).stdout


class NetworkPageRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        try:
            import html5lib  # noqa: F401
        except ImportError:
            print("html5lib is missing (Debian python3-html5lib)")
            sys.exit(77)
        cls.dir = tempfile.mkdtemp(prefix="kova-network-page-")
        stations = os.path.join(cls.dir, "net")
        os.mkdir(stations)
        for seed, name in enumerate(NAMES, start=1):
            data = generated(24 * (3 + seed), seed)
            if name == "stopped":
                data += b"1,7/20/2003,5,201,45.5%,20,2,9\r\n"
            if name == "broken":
                data = b"S,1\r\n"
            if name == "marked":
                # A missing-value marker and a gap of hours for the checker.
                lines = data.split(b"\r\n")
                lines[10] = lines[10].rsplit(b",", 1)[0] + b",-999"
                del lines[20]
                data = b"\r\n".join(lines)
            with open(os.path.join(stations, name + ".csv"), "wb") as f:
                f.write(data)
        cls.run_result = subprocess.run(
            [KOVA, "run", "--quiet", "--check", "--tidy", "--plot", "--out", "out dir", "--report", "pages/network.html",
             "net"],
            cwd=cls.dir, capture_output=True)
        cls.page = os.path.join(cls.dir, "pages", "network.html")
        with open(cls.page, "rb") as f:
            cls.bytes = f.read()
        import html5lib
        cls.document = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(cls.bytes)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def rows(self):
        return self.document.find(".//table[@id='stations']").findall("./tbody/tr")

    def test_the_run_fails_for_its_two_broken_stations_only(self):
        self.assertEqual(self.run_result.returncode, 1)
        self.assertEqual(self.run_result.stderr.count(b"\n"), 2, self.run_result.stderr)

    def test_one_row_per_station_in_name_order_with_its_outcome(self):
        rows = self.rows()
        names = ["net/" + n + ".csv" for n in sorted(NAMES, key=lambda n: n.encode())]
        self.assertEqual(["".join(r.find("th/a").itertext()) for r in rows], names)
        for row, name in zip(rows, sorted(NAMES, key=lambda n: n.encode())):
            with self.subTest(name=name):
                outcome = "".join(row.findall("td")[0].itertext())
                self.assertIn(NAMES[name], outcome)
                self.assertEqual(row.get("class") == "failed", NAMES[name] != "ok")

    def test_every_link_reaches_a_file_the_run_wrote(self):
        base = os.path.dirname(self.page).encode()
        linked = set()
        for a in self.document.iter("a"):
            href = a.get("href")
            if href.startswith("#"):
                continue
            self.assertRegex(href, r"^[A-Za-z0-9\-._~/%]+$")
            path = os.path.normpath(os.path.join(base, urllib.parse.unquote_to_bytes(href)))
            self.assertTrue(os.path.isfile(path), href)
            linked.add(path)
        out = os.path.join(self.dir.encode(), b"out dir")
        written = {os.path.normpath(os.path.join(out, f)) for f in os.listdir(out)}
        self.assertTrue(written <= linked, written - linked)

    def test_the_checkers_counts_and_findings_stand_beside_each_station(self):
        rows = {"".join(r.find("th/a").itertext()): r.findall("td") for r in self.rows()}
        marked = [("".join(c.itertext())) for c in rows["net/marked.csv"]]
        # The gap also leaves a day of 23 records: a note.
        self.assertEqual(marked[7:10], ["0", "2", "1"])
        self.assertEqual(marked[10], "missing-value hour-gap day-length")
        self.assertEqual([("".join(c.itertext())) for c in rows["net/plain.csv"]][7:10], ["0", "0", "0"])
        findings = [d for d in self.document.iter("details")]
        texts = ["".join(d.itertext()) for d in findings]
        self.assertTrue(any("missing-value" in t and "hour-gap" in t for t in texts), texts)
        for d in findings:
            self.assertIsNone(d.get("open"))

    def test_the_page_tells_the_version_the_command_line_and_the_horizon(self):
        facts = {"".join(d.find("dt").itertext()): "".join(d.find("dd").itertext())
                 for d in self.document.find(".//dl[@class='facts']")}
        version = subprocess.run([KOVA, "--version"], capture_output=True, text=True, check=True).stdout.strip()
        self.assertEqual(facts["Version"], version)
        self.assertEqual(facts["Command"], "kova run --quiet --check --tidy --plot --out 'out dir' "
                                           "--report pages/network.html net")
        self.assertEqual(facts["Horizon angle"], "15\u00b0")
        self.assertRegex(facts["Run"], r"^\d{4}-\d\d-\d\d \d\d:\d\d$")

    def test_each_station_links_its_charts(self):
        for row in self.rows():
            name = "".join(row.find("th/a").itertext())
            labels = ["".join(a.itertext()) for a in row.findall("th/span/a")]
            with self.subTest(name=name):
                drawn = name != "net/broken.csv"  # no header, no chart
                self.assertEqual("daily chart" in labels, drawn, labels)
                self.assertEqual("hourly chart" in labels, drawn, labels)

    def test_no_markup_from_a_name_reaches_the_document(self):
        self.assertEqual(len(list(self.document.iter("script"))), 1)
        for element in self.document.iter():
            self.assertFalse([a for a in element.attrib if a.lower().startswith("on")], element.tag)

    def test_every_station_that_read_its_header_has_its_chart(self):
        svgs = list(self.document.iter("{http://www.w3.org/2000/svg}svg"))
        self.assertEqual(len(svgs), len(NAMES) - 1)
        for svg in svgs:
            self.assertIsNotNone(svg.find("{http://www.w3.org/2000/svg}title"))


if __name__ == "__main__":
    unittest.main()
