// The program's own runs of lines, for the page's tests to check the page against:
// wortel_steps (steps.cpp) runs the real dialogue on each line and prints one JSON object a
// line. Floats come as their exact doubles; infinities and NaN, which JSON has no numbers
// for, come as strings and are read back here (the texts, "%.9g" as the C library prints
// them, stay texts).
import { spawnSync } from 'node:child_process';

export function programRuns(stepsProgram, lines) {
  const run = spawnSync(process.execPath, [stepsProgram, ...lines], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${stepsProgram} failed: ${run.stderr}`);
  const special = { inf: Infinity, '-inf': -Infinity, nan: NaN };
  const revive = (key, value) =>
    (typeof value === 'string' && key !== 'line' && !key.endsWith('Text') && value in special ? special[value] : value);
  return run.stdout.trim().split('\n').map((json) => JSON.parse(json, revive));
}
