// node page_load.mjs PAGE: the milliseconds Debian's chromium, headless,
// takes from asking for the page to its load event and the page's script
// having run (median of three loads, each in a fresh page).
import { pathToFileURL } from "node:url";
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

const executablePath = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await chromium.launch({ executablePath, headless: true,
  chromiumSandbox: process.getuid() !== 0, args: ["--disable-gpu", "--no-first-run"] });
const times = [];
for (let i = 0; i < 3; i++) {
  const page = await browser.newPage();
  const started = Date.now();
  await page.goto(pathToFileURL(process.argv[2]).href, { waitUntil: "load", timeout: 120000 });
  await page.waitForFunction(() => document.documentElement.classList.contains("js"));
  times.push(Date.now() - started);
  await page.close();
}
await browser.close();
times.sort((a, b) => a - b);
console.log(times[1]);
