// The program's own runs of lines, for the page's tests to check the page against:
// wortel_steps (steps.cpp) runs the real dialogue on each line and prints one JSON object a
// line. Floats come as their exact doubles; infinities and NaN, which JSON has no numbers
// for, come as strings and are read back here (the texts, "%.9g" as the C library prints
// them, stay texts).
import { spawnSync } from 'node:child_process';

// One JSON object a line from wortel_steps with these arguments. Besides the texts, the line
// typed and the reason a Heron run ended stay strings.
function stepsJson(stepsProgram, args) {
  const run = spawnSync(process.execPath, [stepsProgram, ...args], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`${stepsProgram} failed: ${run.stderr}`);
  const special = { inf: Infinity, '-inf': -Infinity, nan: NaN };
  const texts = ['line', 'ending'];
  const revive = (key, value) =>
    (typeof value === 'string' && !texts.includes(key) && !key.endsWith('Text') && value in special ? special[value] : value);
  return run.stdout.trim().split('\n').map((json) => JSON.parse(json, revive));
}

export const programRuns = (stepsProgram, lines) => stepsJson(stepsProgram, lines);

// Heron's rule on each line, worked out in C++ with the solver's own widening and rounding:
// {wortelsq, steps, ending, xs}.
export const heronRuns = (stepsProgram, lines) => stepsJson(stepsProgram, ['--heron', ...lines]);
