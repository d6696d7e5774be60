// Lighthouse on the page, in Debian's Chromium, with Lighthouse's default settings (a mobile
// phone on a slow 4G link, simulated), the page served as a static host serves it.
//
//   node lighthouse.mjs SITE_DIR [REPORT.json]
//
// Prints the four category scores, the first contentful paint and the bytes the page
// transfers; fails unless accessibility, best practices and SEO are all 100, naming every
// audit that fell short. The performance score is a timing, printed and not checked.
import lighthouse from 'lighthouse';
import { launch } from 'chrome-launcher';
import { writeFile } from 'node:fs/promises';
import { chromiumFlags, serve } from './site.mjs';

const [siteDir, reportPath] = process.argv.slice(2);
if (!siteDir) throw new Error('usage: node lighthouse.mjs SITE_DIR [REPORT.json]');

const site = await serve(siteDir);
const chrome = await launch({
  chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', ...chromiumFlags],
});
let lhr;
try {
  ({ lhr } = await lighthouse(site.url, { port: chrome.port, output: 'json', logLevel: 'error' }));
} finally {
  await chrome.kill();
  site.close();
}
if (reportPath) await writeFile(reportPath, JSON.stringify(lhr, null, 1));
if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);

const score = (id) => Math.round(lhr.categories[id].score * 100);
const audit = (id) => lhr.audits[id].numericValue;
console.log(`lighthouse ${lhr.lighthouseVersion}, ${lhr.environment.hostUserAgent}`);
console.log(`performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
  `best practices ${score('best-practices')}, SEO ${score('seo')}`);
console.log(`first contentful paint ${(audit('first-contentful-paint') / 1000).toFixed(1)} s, ` +
  `largest contentful paint ${(audit('largest-contentful-paint') / 1000).toFixed(1)} s, ` +
  `total blocking time ${Math.round(audit('total-blocking-time'))} ms, ` +
  `${(audit('total-byte-weight') / 1024).toFixed(1)} KiB transferred`);

// An audit falls short when it is scored (weight above 0) and its score is below 1.
const shortfalls = [];
for (const id of ['accessibility', 'best-practices', 'seo']) {
  for (const ref of lhr.categories[id].auditRefs) {
    const { score: value, title } = lhr.audits[ref.id];
    if (ref.weight > 0 && value !== null && value < 1) shortfalls.push(`${id}: ${ref.id}: ${title}`);
  }
  if (lhr.categories[id].score !== 1) shortfalls.push(`${id} is ${score(id)}, not 100`);
}
if (shortfalls.length) {
  console.error(shortfalls.join('\n'));
  process.exit(1);
}
