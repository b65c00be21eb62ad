"""The network page read by a real HTML5 parser (html5lib): no parse error,
its structure, one row per station with the right figures, links that reach
the files they name, and no markup from a file or its name in the DOM."""

import base64
import hashlib
import os
import re
import sys
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pagetools  # noqa: E402
from pagetools import SAMPLE_STATIONS, parse, summary_rows, text_of  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"


class SamplePage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sample = pagetools.Sample(generated=5)
        cls.document = parse(cls.sample.bytes)

    @classmethod
    def tearDownClass(cls):
        cls.sample.close()

    def test_parses_without_error(self):
        import html5lib
        parser = html5lib.HTMLParser(namespaceHTMLElements=False)
        parser.parse(self.sample.bytes)
        self.assertEqual(parser.errors, [])
        self.assertTrue(self.sample.bytes.startswith(b"<!DOCTYPE html>\n<html lang=\"en\">"))

    def test_headings_tables_and_pictures_are_marked_for_readers(self):
        d = self.document
        self.assertEqual([text_of(h) for h in d.iter("h1")], ["Network report"])
        self.assertEqual([text_of(h) for h in d.iter("h2")], ["Stations", "Station details"])
        self.assertEqual(len(list(d.iter("h3"))), self.sample.stations)
        for table in d.iter("table"):
            heads = table.findall("./thead/tr/th")
            self.assertTrue(heads)
            self.assertEqual({th.get("scope") for th in heads}, {"col"})
        for row in summary_rows(d):
            self.assertEqual([th.get("scope") for th in row.findall("th")], ["row"])
        charts = list(d.iter(SVG + "svg"))
        self.assertEqual(len(charts), self.sample.stations - 1)  # the start-up error drew none
        for svg in charts:
            self.assertEqual([child.tag for child in svg][:2], [SVG + "title", SVG + "desc"])
            self.assertTrue(text_of(svg.find(SVG + "title")).strip())
        ids = [e.get("id") for e in d.iter() if e.get("id")]
        self.assertEqual(len(ids), len(set(ids)))

    def test_one_row_per_station_with_its_outcome_and_counts(self):
        rows = summary_rows(self.document)
        self.assertEqual(len(rows), self.sample.stations)
        for row, (name, outcome, records, days, check) in zip(rows, SAMPLE_STATIONS):
            with self.subTest(name=name):
                cells = row.findall("./*")
                self.assertEqual(text_of(cells[0].find("a")), name)
                failed = outcome.endswith("error")
                icon = "\u2716" if failed else "\u2714" if outcome == "ok" else "\u25a0"
                word = text_of(cells[1]).split("error ")[0] if failed else text_of(cells[1])
                self.assertEqual(word, icon + " " + outcome)
                self.assertEqual(cells[1].find("span").get("aria-hidden"), "true")
                self.assertEqual(int(text_of(cells[2])), records)
                self.assertEqual(int(text_of(cells[3])), days)
                shown = tuple(text_of(c) for c in cells[8:11])
                self.assertEqual(shown, tuple(str(n) for n in check) if check else ("\u2014",) * 3)
                self.assertEqual(row.get("class") == "failed", failed)
        for row in rows[len(SAMPLE_STATIONS):]:
            self.assertRegex(text_of(row.find("th/a")), r"^gen-\d{4}\.csv$")

    def test_the_header_counts_add_up(self):
        facts = {text_of(div.find("dt")): text_of(div.find("dd")) for div in self.document.iter("div")
                 if div.find("dt") is not None}
        self.assertEqual(facts["Stations"], str(self.sample.stations))
        self.assertEqual(facts["Ended normally"], str(4 + 5))
        self.assertEqual((facts["Record error"], facts["Start-up error"], facts["File error"]), ("1", "1", "1"))
        records = sum(int(text_of(row.findall("td")[1])) for row in summary_rows(self.document))
        self.assertEqual(facts["Records"], str(records))

    def test_every_link_reaches_a_file_that_exists(self):
        base = os.fsencode(self.sample.dir)
        linked = set()
        fragments = []
        for a in self.document.iter("a"):
            href = a.get("href")
            if href.startswith("#"):
                fragments.append(href[1:])
                continue
            self.assertRegex(href, r"^[A-Za-z0-9\-._~/%]+$")
            path = os.path.join(base, urllib.parse.unquote_to_bytes(href))
            self.assertTrue(os.path.isfile(path), href)
            linked.add(os.path.normpath(path))
        written = set()
        for root, _, files in os.walk(base):
            written.update(os.path.normpath(os.path.join(root, f)) for f in files if f != b"report.html")
        self.assertEqual(linked, written)
        self.assertIn(os.path.join(base, b"out #1/a\"b&c.hly"), linked)
        self.assertIn(os.path.join(base, b"out #1/St\x84dt \x01-daily.csv"), linked)
        ids = {e.get("id") for e in self.document.iter() if e.get("id")}
        self.assertEqual(len(fragments), self.sample.stations)
        self.assertTrue(set(fragments) <= ids)

    def test_no_markup_from_a_file_or_its_name_reaches_the_dom(self):
        d = self.document
        self.assertEqual(len(list(d.iter("script"))), 1)
        self.assertEqual(list(d.iter("b")) + list(d.iter("img")), [])
        for element in d.iter():
            self.assertFalse([name for name in element.attrib if name.lower().startswith("on")], element.tag)
        names = [text_of(row.find("th/a")) for row in summary_rows(d)]
        self.assertIn("<script>alert(1)</script>.csv", names)
        self.assertIn("checked <b>bold</b>.csv", names)
        messages = [text_of(td) for td in d.iter("td")]
        self.assertIn('field Hr: text "<img src=x onerror=alert(1)>" is no number', messages)
        outcome = text_of(summary_rows(d)[2].findall("td")[0])
        self.assertEqual(outcome, '\u2716 record errorerror 13: Type mismatch (line 57, record 56, field Hr, '
                                  'text "4<0>0&"\'")')

    def test_the_policy_allows_only_the_pages_own_script_and_style(self):
        head = self.document.find("head")
        tags = [e.tag for e in head]
        meta = [m for m in head.iter("meta") if m.get("http-equiv") == "Content-Security-Policy"]
        self.assertEqual(len(meta), 1)
        self.assertLess(tags.index("meta", tags.index("meta") + 2), tags.index("style"))

        def source(text):
            return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"

        script = text_of(self.document.find(".//script"))
        style = text_of(head.find("style"))
        self.assertEqual(meta[0].get("content"),
                         "default-src 'none'; script-src %s; style-src %s; base-uri 'none'; form-action 'none'"
                         % (source(script), source(style)))
        self.assertNotIn("unsafe", meta[0].get("content"))
        self.assertEqual([e for e in self.document.iter() if e.get("style") is not None], [])

    def test_findings_are_collapsed_and_cut_at_twenty(self):
        details = list(self.document.iter("details"))
        self.assertEqual(len(details), 1)
        self.assertIsNone(details[0].get("open"))
        self.assertEqual(text_of(details[0].find("summary")), "Check: 2 errors, 20 warnings, 3 notes")
        self.assertEqual(len(details[0].findall(".//tbody/tr")), 20)
        self.assertIn("The first 20 of 25 findings.", text_of(details[0]))


class LargeNetwork(unittest.TestCase):
    def test_two_thousand_stations_parse_to_two_thousand_rows(self):
        sample = pagetools.Sample(generated=2000 - len(SAMPLE_STATIONS))
        try:
            document = parse(sample.bytes)
            self.assertEqual(len(summary_rows(document)), 2000)
            self.assertEqual(len(document.findall(".//section")), 2000)
        finally:
            sample.close()


if __name__ == "__main__":
    pagetools.require_html5lib()
    unittest.main()
