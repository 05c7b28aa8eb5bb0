#include "tvcheck/PageAssets.h"

namespace tvcheck {

std::string_view PageStyle()
{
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
.muted,.note{color:var(--muted)}.note{max-width:60rem}
code,.item,pre{font-family:ui-monospace,Consolas,monospace;font-size:13px}
.item,pre{white-space:pre-wrap;overflow-wrap:anywhere}pre{margin:.3rem 0}
table{border-collapse:collapse;width:100%;margin:.3rem 0}
th,td{border-bottom:1px solid var(--line);padding:.2rem .45rem;text-align:left;
vertical-align:top}th{background:var(--head);position:sticky;top:0}
td.n,th.n{text-align:right;white-space:nowrap}
.counts{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:.6rem}
.count{border:1px solid var(--line);border-radius:.4rem;padding:.35rem .7rem}
.count b{font-size:1.2rem;margin-left:.3rem}
.js .count,.js th[data-t]{cursor:pointer}.count[aria-pressed=true]{background:var(--mark)}
th[aria-sort=ascending]::after{content:" \25B2"}th[aria-sort=descending]::after{content:" \25BC"}
.s0{color:var(--bad);font-weight:600}.s1,.s2{color:var(--odd)}.s3{color:var(--ok)}
.new{color:var(--new);font-weight:600}.gone{text-decoration:line-through}
.cut{font-style:italic;color:var(--muted)}
details.list{border:1px solid var(--line);border-radius:.3rem;margin:.4rem 0;padding:.2rem .6rem}
summary{cursor:pointer}
.needs-js{display:none}.js .needs-js{display:block}
#search{margin:.4rem 0;padding:.3rem .5rem;width:min(30rem,100%);font:inherit}
@media print{body{max-width:none;padding:0;font-size:11px}.needs-js,.js .needs-js{display:none}
th{position:static}details{border:0}details>*{display:block}tr{break-inside:avoid}}
@media print{details::details-content{content-visibility:visible}}
)css";
}

std::string_view PageScript()
{
    return R"js(
(function () {
  "use strict";
  var d = document;
  d.documentElement.classList.add("js");
  var table = d.getElementById("lists");
  if (!table) return;
  var body = table.tBodies[0];
  var rows = Array.prototype.slice.call(body.rows);
  var shownCount = d.getElementById("shown");
  var filter = null, query = "", texts = new Map();
  function details(r) { return r.dataset.d ? d.getElementById(r.dataset.d) : null; }
  function text(r) {
    var t = texts.get(r);
    if (t === undefined) {
      var e = details(r);
      t = (r.cells[0].textContent + "\n" + (e ? e.textContent : "")).toLowerCase();
      texts.set(r, t);
    }
    return t;
  }
  function apply() {
    var n = 0;
    rows.forEach(function (r) {
      var show = (filter === null || r.dataset.s === filter) &&
                 (query === "" || text(r).indexOf(query) >= 0);
      r.hidden = !show;
      var e = details(r);
      if (e) e.hidden = !show;
      if (show) n++;
    });
    if (shownCount) shownCount.textContent = n + " of " + rows.length + " rows shown";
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
  var heads = table.tHead.rows[0].cells;
  Array.prototype.forEach.call(heads, function (th, i) {
    if (!th.dataset.t) return;
    th.tabIndex = 0;
    function sort() {
      var dir = th.getAttribute("aria-sort") === "ascending" ? -1 : 1;
      Array.prototype.forEach.call(heads, function (o) { o.removeAttribute("aria-sort"); });
      th.setAttribute("aria-sort", dir > 0 ? "ascending" : "descending");
      var numbers = th.dataset.t === "n";
      rows.sort(function (a, b) {
        var x = a.cells[i], y = b.cells[i], c;
        if (numbers) {
          c = Number(x.dataset.k) - Number(y.dataset.k);
        } else {
          var p = x.textContent, q = y.textContent;
          c = p < q ? -1 : p > q ? 1 : 0;
        }
        return c * dir || Number(a.dataset.o) - Number(b.dataset.o);
      });
      rows.forEach(function (r) { body.appendChild(r); });
    }
    th.addEventListener("click", sort);
    th.addEventListener("keydown", function (e) {
      if (e.key === "Enter" || e.key === " ") { e.preventDefault(); sort(); }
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
  apply();
})();
)js";
}

}  // namespace tvcheck
