// A class of the grader's learners (tests/grade/learners, compiled to node programs by this
// build), each run on the grader's inputs, and its report as wortel-grade --html writes it
// (class_report.cpp): for the page's browser test and its benchmark.
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { learnerNames, learnerOutput } from './learners.mjs';

// The inputs of grade/separating.txt: each line's first word.
export const separatingInputs = (file) => readFileSync(file, 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#')).map((line) => line.split(' ')[0]);

// Every learner's runs, by name: what the grader's guard would report of each (an output that
// filled the megabyte, as the output limit stops it).
export function learnerRuns(learnersDir, inputs) {
  const runs = new Map();
  for (const name of learnerNames(learnersDir)) {
    runs.set(name, inputs.map((input) => {
      const { output, ended, status, errors } = learnerOutput(learnersDir, name, input);
      return { end: ended ? 0 : 3, status: ended ? status : 0, output, errors };
    }));
  }
  return runs;
}

// The class file that class_report.cpp reads: `programs` is a list of { name, runs } or
// { name, problem }.
export function classFile(programs, inputs, { language = 'en', page = 'index.html' } = {}) {
  const parts = [`language ${language}\npage ${page}\ninputs ${inputs.length}\n${inputs.join('\n')}\n`];
  for (const program of programs) {
    parts.push(`program ${program.name}\n`);
    if (program.problem) {
      parts.push(`problem ${program.problem}\n`);
      continue;
    }
    for (const run of program.runs) {
      const output = Buffer.from(run.output, 'latin1');
      const errors = Buffer.from(run.errors, 'latin1');
      parts.push(`run ${run.end} ${run.status} ${output.length} ${errors.length}\n`, output, errors);
    }
  }
  return Buffer.concat(parts.map((part) => (typeof part === 'string' ? Buffer.from(part, 'latin1') : part)));
}

// The page and the JSON report of a class, written into `dir` as NAME.html and NAME.json.
export function classReport(driver, dir, name, programs, inputs, options) {
  const file = join(dir, `${name}.class`);
  writeFileSync(file, classFile(programs, inputs, options));
  const html = join(dir, `${name}.html`);
  const json = join(dir, `${name}.json`);
  const made = spawnSync(process.execPath, [driver, file, html, json], { encoding: 'utf8' });
  if (made.status !== 0) throw new Error(`class_report: ${made.stderr}`);
  return { html, report: JSON.parse(readFileSync(json, 'utf8')) };
}
