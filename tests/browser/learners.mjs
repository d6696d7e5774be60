// The grader's learners (tests/grade/learners), compiled to node programs by this build, and
// what each prints for a number: the outputs the page's check is given. Each is named after
// the mistake it makes; exact-* make none; texts-and-float-arithmetic makes two. And the
// check's module itself under node, to know what the judge says of an output.
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

export const learnerNames = (dir) => readdirSync(dir).filter((file) => file.endsWith('.js'))
  .map((file) => file.replace(/\.js$/, '')).sort();

// What the learner prints when the number is typed and Enter pressed at the pause, and its exit
// status and standard error. One that never ends (never-ends-above-limit above 1048576) is
// stopped at the first megabyte.
export function learnerOutput(dir, name, input) {
  const run = spawnSync(process.execPath, [join(dir, `${name}.js`)], {
    input: `${input}\n\n`, encoding: 'latin1', maxBuffer: 1 << 20, timeout: 60000,
  });
  if (run.error && run.error.code !== 'ENOBUFS') throw run.error;
  return { output: run.stdout, ended: !run.error, status: run.status, errors: run.stderr };
}

// The check's calls (check.js's checker) on the site's own module, as the page makes them.
export async function siteChecker(site) {
  const require = createRequire(import.meta.url);
  const { checker } = require(join(site, 'check.js'));
  const createWortelCheck = require(join(site, 'wortel_check.js'));
  const module = await WebAssembly.compile(readFileSync(join(site, 'wortel_check.wasm')));
  return checker(await createWortelCheck({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
      return {};
    },
  }));
}
