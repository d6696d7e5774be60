// Writes the module's bytes as a script, for the page opened from the disk: there a page may
// not fetch another file, but it may load a script beside it, and fetch a data: URL. The
// script holds wortel.wasm as one; load.js compiles it as it compiles wortel.wasm where
// the page is served, so that the two ways differ only in where the bytes come from.
//
//   node wasm_script.mjs wortel.wasm wortel.wasm.js [name of the URL's constant]
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';

const [wasm, script, name = 'WortelWasmUrl'] = process.argv.slice(2);
const bytes = readFileSync(wasm).toString('base64');
writeFileSync(script, `// ${basename(wasm)}, for the page opened from the disk (file://), where it may not be fetched.\n` +
  `'use strict';\nconst ${name} = 'data:application/wasm;base64,${bytes}';\n`);
