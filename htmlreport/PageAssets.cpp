/*
 * Holds the two texts the page carries inline, as raw string literals whose first and last line
 * breaks belong to the text, so the page must write them unaltered for their hashes to match. They
 * depend on shared markup: the script finds the table by the id the style sheet uses, sets
 * aria-sort on the heading sorted by, which the style sheet turns into an arrow, and adds the
 * class that makes the sort hint visible. Renaming an id or class means changing both, and the
 * markup. The header's extern declarations give these const objects external linkage, so its
 * include must stay.
 */
#include "htmlreport/PageAssets.h"

namespace kova {

// The sticky cells hold within .scroll, the box that scrolls. Their z-index runs 3 for the corner
// heading, 2 for the other headings and 1 for the station column, so the corner stays on top when
// both directions scroll; they need opaque backgrounds because other cells pass beneath. The
// failed and stopped row colours win over the station column's white through their extra class
// selector. The print block must stay last, since rules such as the cells' white-space override
// earlier ones of equal weight only by order. It undoes scrolling and sticking so that the whole
// table reaches the paper.
const std::string_view pageStyle = R"CSS(
:root{color-scheme:light;--ink:#1a1a1a;--muted:#595959;--line:#c9c9c9;--bad:#a33a00;--bad-bg:#fde9dd;--stop:#7a5200;--stop-bg:#fff3cd;--good:#00704f;--head:#edf0f3;--link:#0b57a4}
*{box-sizing:border-box}
html{font-size:15px}
body{margin:0 auto;max-width:90rem;padding:1rem;font:1rem/1.45 system-ui,"Segoe UI",Roboto,"DejaVu Sans",sans-serif;color:var(--ink);background:#fff}
h1{font-size:1.5rem;margin:0 0 .6rem}
h2{font-size:1.2rem;margin:1.5rem 0 .5rem}
h3{font-size:1rem;margin:0 0 .3rem;overflow-wrap:anywhere}
a{color:var(--link)}
.facts{display:grid;grid-template-columns:repeat(auto-fill,minmax(6.8rem,1fr));gap:.4rem;margin:0}
.facts div{border:1px solid var(--line);border-radius:4px;padding:.25rem .6rem}
.facts .wide{grid-column:span 2}
.facts dt{font-size:.8rem;color:var(--muted)}
.facts dd{margin:0;font-weight:600;font-variant-numeric:tabular-nums}
.facts .bad{border-color:var(--bad);background:var(--bad-bg)}
.scroll{overflow:auto;max-height:80vh;border:1px solid var(--line)}
table{border-collapse:separate;border-spacing:0}
th,td{padding:.3rem .5rem;border-bottom:1px solid var(--line);text-align:left;vertical-align:top}
.note{margin:0 0 .4rem;color:var(--muted)}
#stations{width:100%;font-size:.95em;font-variant-numeric:tabular-nums}
#stations th,#stations td{padding:.3rem .45rem}
#stations thead th{position:sticky;top:0;z-index:2;background:var(--head);vertical-align:bottom}
#stations thead th:first-child{left:0;z-index:3}
#stations tbody th{position:sticky;left:0;z-index:1;background:#fff;font-weight:normal;min-width:11rem;overflow-wrap:break-word}
#stations td{white-space:nowrap}
#stations td.codes{white-space:normal;min-width:5em}#stations td.codes .code{white-space:nowrap}
#stations .num{text-align:right;white-space:nowrap}
#stations tr.failed>*{background:var(--bad-bg)}
#stations tr.stopped>*{background:var(--stop-bg)}
.files{display:block;font-size:.85em}
.files a{margin-right:.5rem;white-space:nowrap}
.icon{font-weight:bold}
.failed .icon{color:var(--bad)}
.stopped .icon{color:var(--stop)}
.ok .icon{color:var(--good)}
.why{display:block;font-size:.85em;min-width:11em;white-space:normal}
th button{font:inherit;font-weight:bold;color:inherit;text-align:inherit;border:0;background:none;padding:0;cursor:pointer}
th button::after{content:"\A0\2195";color:var(--muted)}
th[aria-sort=ascending] button::after{content:"\A0\25B2";color:inherit}
th[aria-sort=descending] button::after{content:"\A0\25BC";color:inherit}
.sort-hint{display:none}
.sorting .sort-hint{display:inline}
.cards{display:grid;grid-template-columns:repeat(auto-fill,minmax(17rem,1fr));gap:.75rem}
.card{border:1px solid var(--line);border-radius:4px;padding:.6rem;content-visibility:auto;contain-intrinsic-size:auto 13rem}
.card.failed{border-color:var(--bad);border-left-width:5px}
.card.stopped{border-color:var(--stop);border-left-width:5px}
.card p{margin:.2rem 0}
.card .figures{font-size:.9em;color:var(--muted)}
.card svg{display:block;width:100%;max-width:24rem;height:auto;margin:.3rem 0}
.nochart{color:var(--muted);font-size:.9em}
details{margin-top:.4rem}
summary{cursor:pointer}
.findings{width:100%;font-size:.85em}
.findings td:last-child{overflow-wrap:anywhere}
@media print{
html{font-size:9pt}
body{max-width:none;padding:0}
.scroll{overflow:visible;max-height:none;border:0}
#stations{font-size:.85em}
#stations th,#stations td{padding:.1rem .25rem}
#stations thead th,#stations tbody th{position:static;min-width:0}
.why{min-width:9em}
#stations td{white-space:normal}
.files,.sort-hint{display:none!important}
th button::after{content:none}
th[aria-sort] button::after{content:none}
tr,.card{break-inside:avoid}
.card{content-visibility:visible}
.cards{grid-template-columns:repeat(2,1fr)}
a{color:inherit;text-decoration:none}
}
)CSS";

// Each sort starts from the rows as they stood at load, not from the last sort, so ties fall back
// to the run's order whichever way the column is sorted. Missing keys are settled before the
// direction is applied: 3, none, 1 sorts to 1, 3, none ascending and 3, 1, none descending.
// Appending a row already in the table moves it, so nothing is copied. A click sorts ascending
// unless that heading is already ascending; sorting clears the other headings' marks, so a newly
// chosen column starts ascending. Printing records only the closed details, so those the reader
// opened stay open afterwards.
const std::string_view pageScript = R"JS(
(function () {
  "use strict";
  var table = document.getElementById("stations");
  if (!table || !table.tHead || !table.tBodies.length) return;
  var body = table.tBodies[0];
  var heads = table.tHead.rows[0].cells;
  var order = Array.prototype.slice.call(body.rows);
  var collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });

  // A cell's sort key: its data-v, else its text; a number in number columns.
  function keyOf(cell, numeric) {
    var text = cell.getAttribute("data-v");
    if (text === null) text = cell.textContent.trim();
    if (!numeric) return text === "" ? null : text;
    var value = parseFloat(text);
    return isNaN(value) ? null : value;
  }

  // Rows without a value go last either way; ties keep the order run.
  function sortBy(column, descending) {
    var numeric = heads[column].getAttribute("data-type") === "num";
    var rows = order.map(function (row, index) {
      return { row: row, key: keyOf(row.cells[column], numeric), index: index };
    });
    rows.sort(function (a, b) {
      if (a.key === null || b.key === null) {
        if (a.key === b.key) return a.index - b.index;
        return a.key === null ? 1 : -1;
      }
      var c = numeric ? a.key - b.key : collator.compare(a.key, b.key);
      return (descending ? -c : c) || a.index - b.index;
    });
    var sorted = document.createDocumentFragment();
    rows.forEach(function (r) { sorted.appendChild(r.row); });
    body.appendChild(sorted);
    for (var i = 0; i < heads.length; ++i) heads[i].removeAttribute("aria-sort");
    heads[column].setAttribute("aria-sort", descending ? "descending" : "ascending");
  }

  Array.prototype.forEach.call(heads, function (head, column) {
    var button = document.createElement("button");
    button.type = "button";
    while (head.firstChild) button.appendChild(head.firstChild);
    head.appendChild(button);
    button.addEventListener("click", function () {
      sortBy(column, head.getAttribute("aria-sort") === "ascending");
    });
  });
  table.classList.add("sortable");
  document.documentElement.classList.add("sorting");

  // Printing shows every station's findings; the page is left as it was.
  var opened = [];
  window.addEventListener("beforeprint", function () {
    opened = Array.prototype.filter.call(document.querySelectorAll("details:not([open])"), function (d) {
      d.open = true;
      return true;
    });
  });
  window.addEventListener("afterprint", function () {
    opened.forEach(function (d) { d.open = false; });
    opened = [];
  });
})();
)JS";

}  // namespace kova
