/*
 * Holds the page's style and script as constant text. Page.cpp writes them into the page and takes
 * their digests for the policy, which therefore follows an edit here. Both depend on the markup
 * made there and on each other: the script adds the class js to the root, and the style uses it to
 * reveal what works only with scripts. Neither text asks for a font, an image or another file,
 * which the policy would refuse.
 */
#include "tvcheck/PageAssets.h"

namespace tvcheck {

// Colours are custom properties, so the dark scheme only sets them anew and the rules that use
// them stay the same. Sections and parts use content-visibility, which lets a browser skip the
// layout of what is out of view; contain-intrinsic-size gives it a height to assume meanwhile. For
// print this is switched back, and closed folds are shown by style alone where the browser knows
// details-content, so that doesn't depend on the script.
std::string_view PageStyle()
{
    // A raw string, so the backslashes in \25B2 and \25BC reach the browser as CSS escapes for the
    // sort arrows. The text must not hold the end tag of a style element, which would cut it
    // short. The nth-child numbers are column positions from PartHead: 2 is the verdict, coloured
    // by the row's data-s, and 3 and 5 are right-aligned numbers. The fixed table layout keeps the
    // columns of the parts, which are separate tables, in line whatever their cells hold.
    return R"css(
:root{color-scheme:light dark;--bg:#fff;--fg:#1c1c1c;--muted:#5b5b5b;--line:#d4d4d4;
--head:#f0f0f0;--bad:#b3001b;--odd:#8a5300;--ok:#1d6b22;--new:#0b57a8;--mark:#fff1a8}
@media (prefers-color-scheme:dark){:root{--bg:#151515;--fg:#e8e8e8;--muted:#a9a9a9;
--line:#3b3b3b;--head:#232323;--bad:#ff7a8a;--odd:#e6b45a;--ok:#79d27e;--new:#7db8ff;
--mark:#4d4300}}
body{margin:0 auto;max-width:90rem;padding:1rem 1.5rem;background:var(--bg);color:var(--fg);
font:14px/1.45 system-ui,sans-serif}
h1{font-size:1.5rem;margin:.2rem 0}h2{font-size:1.2rem;margin:1.6rem 0 .4rem;
border-bottom:2px solid var(--line)}h3{font-size:1rem;margin:1rem 0 .3rem}
section{content-visibility:auto;contain-intrinsic-size:auto 30rem}
.muted,.note{color:var(--muted)}.note{max-width:60rem}
code,pre,.finds td:first-child{font-family:ui-monospace,Consolas,monospace;font-size:13px}
pre,.finds td:first-child{white-space:pre-wrap;overflow-wrap:anywhere}pre{margin:.3rem 0}
.names{white-space:pre-line}
table{border-collapse:collapse;width:100%;margin:.3rem 0}
th,td{border-bottom:1px solid var(--line);padding:.2rem .45rem;text-align:left;
vertical-align:top}th{background:var(--head);position:sticky;top:0}
.part{content-visibility:auto;contain-intrinsic-size:auto 480rem}
#lists table{table-layout:fixed;margin:0}#lists td{overflow-wrap:anywhere}
#lists th:nth-child(2){width:10rem}#lists th:nth-child(3),#lists th:nth-child(5){width:5.5rem}
#lists th:nth-child(4),#lists th:nth-child(6){width:6.5rem}#lists th:nth-child(7){width:8rem}
#lists th:nth-child(8){width:4.5rem}
#lists td:nth-child(3),#lists td:nth-child(5){text-align:right}
.counts{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:.6rem}
.count{border:1px solid var(--line);border-radius:.4rem;padding:.35rem .7rem}
.count b{font-size:1.2rem;margin-left:.3rem}
.js .count,.js th[data-t]{cursor:pointer}.count[aria-pressed=true]{background:var(--mark)}
th[aria-sort=ascending]::after{content:" \25B2"}th[aria-sort=descending]::after{content:" \25BC"}
.s0,tr[data-s="0"]>td:nth-child(2){color:var(--bad);font-weight:600}
.s1,.s2,tr[data-s="1"]>td:nth-child(2),tr[data-s="2"]>td:nth-child(2){color:var(--odd)}
.s3,tr[data-s="3"]>td:nth-child(2){color:var(--ok)}
.new,ins{color:var(--new);font-weight:600;text-decoration:none}del{color:var(--muted)}
.cut{font-style:italic;color:var(--muted)}
#each>details{border:1px solid var(--line);border-radius:.3rem;margin:.4rem 0;
padding:.2rem .6rem}
summary{cursor:pointer}
.needs-js{display:none}.js .needs-js{display:block}
#search{margin:.4rem 0;padding:.3rem .5rem;width:min(30rem,100%);font:inherit}
@media print{body{max-width:none;padding:0;font-size:11px}.needs-js,.js .needs-js{display:none}
section,.part{content-visibility:visible}th{position:static}
#each>details{border:0;border-top:1px solid var(--line);border-radius:0;padding:.3rem 0}
details>*{display:block}details::details-content{content-visibility:visible;display:block}
tr{break-inside:avoid}pre{break-inside:auto}}
)css";
}

// Filters, searches and sorts the rows already in the page. `rows` holds them in sort order,
// `hidden` marks those filtered out, and lay() deals them to the parts, shown rows first. With
// parts of 250 and 260 of 600 rows shown, the second part has 10 shown rows and stays, while the
// third, starting at 500, is hidden. The first part is never hidden, so a head to sort by remains.
// `place` is taken once, before a sort, because the ids of the details follow the written order.
std::string_view PageScript()
{
    // A row must match both the chosen standing and the query. Its search text, the name cell and
    // the details in lower case, is made at the first search that needs it and kept. Sorting reads
    // the keys once, turns round on a second click, and settles ties by the written order in both
    // directions. Before printing, closed folds are opened and marked with data-p, so that
    // afterwards only those are closed again. Here too the end tag of the element, a script, must
    // not occur.
    return R"js(
(function () {
  "use strict";
  var d = document;
  d.documentElement.classList.add("js");
  var lists = d.getElementById("lists");
  if (!lists) return;
  // The rows come in parts, each a table of its own; they stay in parts
  // of the first one's size, the rows shown first, in their order.
  var bodies = Array.prototype.slice.call(lists.getElementsByTagName("tbody"));
  var rows = [];
  bodies.forEach(function (b) { Array.prototype.push.apply(rows, b.rows); });
  var part = Math.max(bodies[0].rows.length, 1);
  // A row's place as written: its details are "d" and that number.
  var place = new Map();
  rows.forEach(function (r, i) { place.set(r, i); });
  function lay() {
    var order = rows.filter(function (r) { return !r.hidden; });
    var some = order.length;
    order = order.concat(rows.filter(function (r) { return r.hidden; }));
    bodies.forEach(function (b, k) {
      var all = d.createDocumentFragment();
      order.slice(k * part, (k + 1) * part).forEach(function (r) { all.appendChild(r); });
      b.appendChild(all);
      b.parentNode.parentNode.hidden = k > 0 && k * part >= some;
    });
  }
  var shownCount = d.getElementById("shown");
  var filter = null, query = "", texts = new Map();
  function details(r) { return d.getElementById("d" + place.get(r)); }
  function text(r) {
    var t = texts.get(r);
    if (t === undefined) {
      var e = details(r);
      t = (r.cells[0].textContent + "\n" + (e ? e.textContent : "")).toLowerCase();
      texts.set(r, t);
    }
    return t;
  }
  function shown(n) {
    if (shownCount) shownCount.textContent = n + " of " + rows.length + " rows shown";
  }
  function apply() {
    var n = 0;
    rows.forEach(function (r) {
      var show = (filter === null || r.dataset.s === filter) &&
                 (query === "" || text(r).indexOf(query) >= 0);
      if (r.hidden === show) {
        r.hidden = !show;
        var e = details(r);
        if (e) e.hidden = !show;
      }
      if (show) n++;
    });
    lay();
    shown(n);
  }
  var counts = d.querySelectorAll(".count[data-f]");
  Array.prototype.forEach.call(counts, function (c) {
    c.setAttribute("role", "button");
    c.setAttribute("aria-pressed", "false");
    c.tabIndex = 0;
    function go() {
      filter = filter === c.dataset.f ? null : c.dataset.f;
      Array.prototype.forEach.call(counts, function (o) {
        o.setAttribute("aria-pressed", String(o.dataset.f === filter));
      });
      apply();
    }
    c.addEventListener("click", go);
    c.addEventListener("keydown", function (e) {
      if (e.key === "Enter" || e.key === " ") { e.preventDefault(); go(); }
    });
  });
  var search = d.getElementById("search");
  if (search) search.addEventListener("input", function () {
    query = search.value.trim().toLowerCase();
    apply();
  });
  // What a row sorts by in column i: its standing, a number (the cell's
  // data-k where its text is not one), or its text.
  function key(r, i, how) {
    if (how === "standing") return Number(r.dataset.s);
    var c = r.cells[i];
    if (how === "number") return Number(c.dataset.k !== undefined ? c.dataset.k : c.textContent);
    return c.textContent;
  }
  // Each part's head sorts them all.
  var heads = Array.prototype.slice.call(lists.querySelectorAll("thead tr"));
  function sort(i, how) {
    var cell = heads[0].cells[i];
    var dir = cell.getAttribute("aria-sort") === "ascending" ? -1 : 1;
    heads.forEach(function (h) {
      Array.prototype.forEach.call(h.cells, function (o, j) {
        if (j === i) o.setAttribute("aria-sort", dir > 0 ? "ascending" : "descending");
        else o.removeAttribute("aria-sort");
      });
    });
    var keys = new Map();
    rows.forEach(function (r) { keys.set(r, key(r, i, how)); });
    rows.sort(function (a, b) {
      var x = keys.get(a), y = keys.get(b);
      var c = how === "text" ? (x < y ? -1 : x > y ? 1 : 0) : x - y;
      return c * dir || place.get(a) - place.get(b);
    });
    lay();
  }
  heads.forEach(function (h) {
    Array.prototype.forEach.call(h.cells, function (th, i) {
      var how = th.dataset.t;
      if (!how) return;
      th.tabIndex = 0;
      th.addEventListener("click", function () { sort(i, how); });
      th.addEventListener("keydown", function (e) {
        if (e.key === "Enter" || e.key === " ") { e.preventDefault(); sort(i, how); }
      });
    });
  });
  window.addEventListener("beforeprint", function () {
    Array.prototype.forEach.call(d.querySelectorAll("details:not([open])"), function (e) {
      e.open = true;
      e.dataset.p = "1";
    });
  });
  window.addEventListener("afterprint", function () {
    Array.prototype.forEach.call(d.querySelectorAll("details[data-p]"), function (e) {
      e.open = false;
      delete e.dataset.p;
    });
  });
  shown(rows.length);
})();
)js";
}

}  // namespace tvcheck
