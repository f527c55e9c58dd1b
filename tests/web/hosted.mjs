// The files a host copies to put the page on a server: the list in README.md ("The web
// version"), read from the README itself, so that the tests and the docs name the same files.
// Folders end in '/' there and come out without it.
import fs from 'node:fs';

export function hostedFiles(readme = process.env.TESS_README) {
  if (!readme) throw new Error('TESS_README is not set: run the tests through ctest in the web build');
  const lines = fs.readFileSync(readme, 'utf8').split('\n');
  const intro = lines.findIndex((line) => line.startsWith('To host the game anywhere'));
  if (intro < 0) throw new Error(`${readme} has no paragraph "To host the game anywhere"`);
  let at = lines.findIndex((line, i) => i > intro && line.startsWith('    '));
  const names = [];
  for (; at > 0 && lines[at].startsWith('    '); at++) names.push(...lines[at].trim().split(/\s+/));
  if (names.length === 0) throw new Error(`${readme} lists no files to host`);
  return names.map((name) => name.replace(/\/$/, ''));
}
