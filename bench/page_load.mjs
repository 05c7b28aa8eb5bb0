// node page_load.mjs PAGE: how Debian's chromium, headless, loads the page:
// the milliseconds from asking for it to its load event and the page's
// script having run, and then the nodes of its document and the peak memory
// of the renderer that showed it (median of three loads, each in a fresh
// page), as "ms nodes peak-MB".
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, headless: true,
  chromiumSandbox: process.getuid() !== 0, args: ["--disable-gpu", "--no-first-run"] });
const system = await browser.newBrowserCDPSession();

// The highest peak resident size (VmHWM) of the browser's renderers, in MB.
async function rendererPeak() {
  const { processInfo } = await system.send("SystemInfo.getProcessInfo");
  let peak = 0;
  for (const p of processInfo) {
    if (p.type !== "renderer") continue;
    try {
      const hwm = /VmHWM:\s+(\d+) kB/.exec(readFileSync(`/proc/${p.id}/status`, "utf8"));
      if (hwm) peak = Math.max(peak, Number(hwm[1]) / 1024);
    } catch { /* gone already */ }
  }
  return peak;
}

const runs = [];
for (let i = 0; i < 3; i++) {
  const page = await browser.newPage();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const started = Date.now();
  await page.goto(pathToFileURL(process.argv[2]).href, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction(() => document.documentElement.classList.contains("js"));
  const ms = Date.now() - started;
  const { metrics } = await cdp.send("Performance.getMetrics");
  const nodes = metrics.find((m) => m.name === "Nodes").value;
  runs.push({ ms, nodes, peak: await rendererPeak() });
  await page.close();
}
await browser.close();
runs.sort((a, b) => a.ms - b.ms);
const m = runs[1];
console.log(`${m.ms} ${m.nodes} ${m.peak.toFixed(0)}`);
