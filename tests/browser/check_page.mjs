// node check_page.mjs PAGE SCRATCH EXPECTED.json
//
// The auditor's page in a real browser: Debian's chromium, headless, driven
// by the pinned playwright-core. With scripts on: the counts and the rows
// are the ones expected, a click on a column's head sorts, a count filters,
// the search box finds; no dialog opens, nothing is logged as an error (a
// policy violation is), no request leaves the page. With scripts off: the
// tables are all there. Screenshots, light, dark and printed, go to
// SCRATCH. Prints "page: load N ms" and one line per check; exits 1 on the
// first that fails.
//
// EXPECTED: {"counts": [NOT consistent, not a list, not checked,
// consistent], "rows": [names in the page's order], "search": {"query": q,
// "rows": [names it leaves]}, "finds": number of rows of the fleet's tables}
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const [page, scratch, expectedFile] = process.argv.slice(2);
const expected = JSON.parse(readFileSync(expectedFile, "utf8"));
const url = pathToFileURL(page).href;

function fail(what) {
  console.error("check_page: " + what);
  process.exit(1);
}
function same(what, got, want) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    fail(what + ": " + JSON.stringify(got) + ", not " + JSON.stringify(want));
  console.log("page: " + what + ": as expected");
}

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({
  executablePath,
  headless: true,
  // Playwright adds --no-sandbox itself when it runs as root.
  chromiumSandbox: process.getuid() !== 0,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
try {
  // What the page must never do, seen from outside it.
  const incidents = [];
  function watch(context, p) {
    p.on("dialog", (d) => { incidents.push("a dialog: " + d.message()); d.dismiss(); });
    p.on("pageerror", (e) => incidents.push("an error: " + e.message));
    p.on("console", (m) => {
      if (m.type() === "error" || m.type() === "warning") incidents.push("logged: " + m.text());
    });
    context.on("request", (r) => { if (r.url() !== url) incidents.push("a request: " + r.url()); });
  }
  function clean(when) {
    if (incidents.length) fail(when + ": " + incidents.join("; "));
  }

  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const p = await context.newPage();
  watch(context, p);
  const started = Date.now();
  await p.goto(url, { waitUntil: "load" });
  await p.waitForFunction(() => document.documentElement.classList.contains("js"));
  console.log("page: load " + (Date.now() - started) + " ms");

  const counts = await p.$$eval(".count b", (bs) => bs.map((b) => Number(b.textContent)));
  same("counts", counts, expected.counts);
  const names = () => p.$$eval("#lists tbody tr:not([hidden])", (rs) => rs.map((r) => r.cells[0].textContent));
  same("rows, worst first", await names(), expected.rows);
  same("finds", await p.$$eval("section:not(#all):not(#each) table tbody tr", (rs) => rs.length) >=
       expected.finds, true);

  // A click on "List" sorts by name, another backwards; "Findings" as numbers.
  await p.click("#lists th:nth-child(1)");
  const byName = [...expected.rows].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  same("sorted by name", await names(), byName);
  await p.click("#lists th:nth-child(1)");
  same("sorted by name, backwards", await names(), [...byName].reverse());
  await p.click("#lists th:nth-child(3)");
  // A cell's number: its data-k where its text is none.
  const keys = await p.$$eval("#lists tbody tr td:nth-child(3)",
    (ds) => ds.map((d) => Number(d.dataset.k !== undefined ? d.dataset.k : d.textContent)));
  same("sorted by findings", keys.every((k, i) => Number.isFinite(k) && (i === 0 || keys[i - 1] <= k)), true);

  // A count filters the rows to its own; a second click shows them all.
  await p.click(".count[data-f='0']");
  const bad = await p.$$eval("#lists tbody tr:not([hidden])", (rs) => rs.map((r) => r.dataset.s));
  same("the NOT consistent filter", bad.length === expected.counts[0] && bad.every((s) => s === "0"), true);
  await p.click(".count[data-f='0']");
  same("the filter undone", (await names()).length, expected.rows.length);

  // The search box: by a find.
  await p.fill("#search", expected.search.query);
  same("search " + JSON.stringify(expected.search.query), (await names()).sort(),
       [...expected.search.rows].sort());
  await p.fill("#search", "");

  await p.screenshot({ path: scratch + "/page-light.png", fullPage: true });
  await p.emulateMedia({ colorScheme: "dark" });
  await p.screenshot({ path: scratch + "/page-dark.png", fullPage: true });
  await p.emulateMedia({ colorScheme: "light", media: "print" });
  await p.screenshot({ path: scratch + "/page-print.png", fullPage: true });
  clean("with scripts");

  // Scripts off: every table there, as written.
  const off = await browser.newContext({ javaScriptEnabled: false });
  const q = await off.newPage();
  watch(off, q);
  await q.goto(url, { waitUntil: "load" });
  same("rows with scripts off", await q.$$eval("#lists tbody tr", (rs) => rs.map((r) => r.cells[0].textContent)),
       expected.rows);
  same("details with scripts off", await q.$$eval("#each details", (ds) => ds.length) > 0, true);
  await q.emulateMedia({ media: "print" });
  // Printed, every fold is open, and a text report keeps its lines.
  same("details printed unfolded, line by line, with scripts off",
       await q.$eval("#each details pre", (e) => e.getClientRects().length > 0 &&
                     /\n  verdict: +\S/.test(e.innerText)), true);
  await q.screenshot({ path: scratch + "/page-print-noscript.png", fullPage: true });
  clean("without scripts");
  console.log("page: every check holds");
} finally {
  await browser.close();
}
