"""The network page in headless Chromium: it renders (the screenshots are not
blank), its script runs under the page's own Content-Security-Policy and
leaves every row in the DOM, and a real click on a column heading sorts the
rows by that column, both ways."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagetools  # noqa: E402
from pagetools import SAMPLE_STATIONS, parse, summary_rows, text_of  # noqa: E402

# The summary table's columns, by heading.
COLUMNS = ["Station", "Outcome", "Records", "Days", "First date", "Last date", "ETo (mm)",
           "Mean ETo (mm/day)", "Check errors", "Check warnings", "Check notes", "Check codes"]

ROWS_SCRIPT = """JSON.stringify(Array.from(document.querySelectorAll('#stations tbody tr'), row =>
  Array.from(row.cells, cell => cell.hasAttribute('data-v') ? cell.getAttribute('data-v') : cell.textContent.trim())))"""


def heading(column):
    return "#stations thead th:nth-child(%d) button" % (COLUMNS.index(column) + 1)


class Rendering(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sample = pagetools.Sample(generated=40)

    @classmethod
    def tearDownClass(cls):
        cls.sample.close()

    def check_not_blank(self, width, height):
        shot = os.path.join(self.sample.dir, "shot-%dx%d.png" % (width, height))
        pagetools.chromium_command("--screenshot=" + shot, "--window-size=%d,%d" % (width, height), self.sample.url)
        pagetools.keep_shot(shot, "page-%dx%d.png" % (width, height))
        w, h, rows = pagetools.png_pixels(shot)
        self.assertEqual((w, h), (width, height))
        pixels = [p for row in rows for p in row]
        inked = sum(1 for p in pixels if p != (255, 255, 255))
        self.assertGreater(inked / len(pixels), 0.05)
        self.assertGreater(len(set(pixels)), 32)
        # The failed rows' tint and the icons' colours are on screen, not only black on white.
        self.assertIn((0xFD, 0xE9, 0xDD), set(pixels))
        if width >= 1280:
            # Interrupted and not-started rows are tinted too, in their own colour.
            self.assertIn((0xFF, 0xF3, 0xCD), set(pixels))

    def test_a_phone_screenshot_is_not_blank(self):
        self.check_not_blank(390, 844)

    def test_a_desktop_screenshot_is_not_blank(self):
        self.check_not_blank(1280, 900)

    def test_the_dom_after_the_script_ran_holds_every_row(self):
        dom = pagetools.chromium_command("--dump-dom", self.sample.url)
        document = parse(dom, strict=False)
        rows = summary_rows(document)
        self.assertEqual(len(rows), self.sample.stations)
        self.assertEqual([text_of(r.find("th/a")) for r in rows[:len(SAMPLE_STATIONS)]],
                         [s[0] for s in SAMPLE_STATIONS])
        # The script ran: every heading became a sort button.
        heads = document.findall(".//table[@id='stations']/thead/tr/th")
        self.assertEqual([text_of(th.find("button")) for th in heads], COLUMNS)
        self.assertIn("sorting", document.get("class", "").split())


class Sorting(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sample = pagetools.Sample(generated=40)
        cls.browser = pagetools.Browser(1280, 900)
        cls.browser.open(cls.sample.url)
        cls.original = json.loads(cls.browser.evaluate(ROWS_SCRIPT))

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.sample.close()

    def setUp(self):
        self.browser.evaluate("location.reload()")
        self.browser.wait_event("Page.loadEventFired")

    def rows(self):
        return json.loads(self.browser.evaluate(ROWS_SCRIPT))

    def sort_state(self):
        return self.browser.evaluate(
            "Array.from(document.querySelectorAll('#stations thead th'), th => th.getAttribute('aria-sort'))")

    def expected(self, column, key, descending):
        """The original rows in the order the page promises: by key, rows
        without a value last, ties in the order run."""
        index = COLUMNS.index(column)
        valued = [r for r in self.original if key(r[index]) is not None]
        empty = [r for r in self.original if key(r[index]) is None]
        return sorted(valued, key=lambda r: key(r[index]), reverse=descending) + empty

    def check_column(self, column, key):
        for descending in (False, True):
            with self.subTest(column=column, descending=descending):
                self.browser.click(heading(column))
                self.assertEqual(self.rows(), self.expected(column, key, descending))
                state = [None] * len(COLUMNS)
                state[COLUMNS.index(column)] = "descending" if descending else "ascending"
                self.assertEqual(self.sort_state(), state)

    def test_the_page_loads_without_a_policy_violation_or_error(self):
        self.assertEqual(self.browser.problems(), [])
        self.assertEqual(len(self.original), self.sample.stations)

    def test_number_columns_sort_by_value(self):
        number = lambda text: None if text == "\u2014" else float(text)  # noqa: E731
        for column in ("Records", "ETo (mm)", "Mean ETo (mm/day)", "Check warnings"):
            self.check_column(column, number)

    def test_dates_sort_by_day_and_rows_without_a_date_go_last(self):
        self.check_column("First date", lambda key: key or None)
        last = [r[COLUMNS.index("First date")] for r in self.rows()]
        self.assertEqual(last[-1], "")

    def test_outcomes_sort_by_how_badly_the_run_ended(self):
        self.check_column("Outcome", lambda rank: int(rank))
        outcomes = [r[0] for r in self.rows()[:3]]
        self.assertEqual(outcomes, ["50%#1?.csv", 'a"b&c.csv', "full disk.csv"])

    def test_station_names_sort_as_text(self):
        self.browser.click(heading("Station"))
        generated = [r[0] for r in self.rows() if r[0].startswith("gen-")]
        self.assertEqual(generated, sorted(generated))
        self.browser.click(heading("Station"))
        rows = self.rows()
        generated = [r[0] for r in rows if r[0].startswith("gen-")]
        self.assertEqual(generated, sorted(generated, reverse=True))
        self.assertEqual(sorted(map(json.dumps, rows)), sorted(map(json.dumps, self.original)))

    def test_the_page_stays_whole_at_two_thousand_stations(self):
        large = pagetools.Sample(generated=2000 - len(SAMPLE_STATIONS))
        try:
            self.browser.open(large.url)
            self.assertEqual(self.browser.evaluate("document.querySelectorAll('#stations tbody tr').length"), 2000)
            self.browser.click(heading("Days"))
            days = [int(r[COLUMNS.index("Days")]) for r in self.rows()]
            self.assertEqual(days, sorted(days))
            self.assertEqual(len(days), 2000)
            shot = os.path.join(large.dir, "large.png")
            self.browser.evaluate("window.scrollTo(0, document.getElementById('details').offsetTop)")
            self.browser.screenshot(shot)
            pagetools.keep_shot(shot, "large-details-1280x900.png")
            _, _, pixels = pagetools.png_pixels(shot)
            self.assertGreater(len({p for row in pixels for p in row}), 32)
        finally:
            large.close()


if __name__ == "__main__":
    pagetools.require_chromium()
    pagetools.require_html5lib()
    unittest.main()
