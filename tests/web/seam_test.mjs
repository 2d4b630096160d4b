// The page's script reads every record the module hands it by the names the
// module describes: the two agree, and a name on one side only is found,
// whichever side it is on.
// Usage: node tests/web/seam_test.mjs SEAM_DESCRIPTION_PROGRAM
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import test from 'node:test';

// The page's own module, as the browser loads it: an ES module, which a
// node without a package.json beside it would read as CommonJS.
const source = readFileSync(new URL('../../web/seam.js', import.meta.url), 'utf8');
const {fieldsOf, kSeamNames, readSeam} =
    await import(`data:text/javascript,${encodeURIComponent(source)}`);

const described = execFileSync(process.argv[2], {encoding: 'utf8'});

test('the script reads every name the module describes, and no other', () => {
  const seam = readSeam(described);
  // Places in a record count from 0, each field its own.
  for (const record of ['plot', 'graph', 'timeBar', 'bars']) {
    const places = Object.values(seam[record]).sort((a, b) => a - b);
    assert.deepEqual(places, [...places.keys()], record);
  }
  assert.equal(seam.key.Mass1, 0);
  assert.ok(seam.key.Pause > seam.key.Press, 'the session\'s keys come after the pointer\'s');
  assert.equal(new Set(Object.values(seam.changed)).size, kSeamNames.changed.length, 'a bit each');
  assert.deepEqual(fieldsOf({b: 1, a: 0}, [7, 9]), {a: 7, b: 9});
});

test('a name on one side only stops the page', () => {
  const cases = [
    ['a field the module adds', `${described}plot extra 99\n`, /plot\.extra is not read/],
    ['a field the module drops', described.replace(/^graph shown .*\n/m, ''), /graph\.shown is not described/],
    ['a record the script does not know', `${described}ghost one 0\n`, /ghost\.one is not read/],
  ];
  for (const [what, text, message] of cases) assert.throws(() => readSeam(text), message, what);
  const names = structuredClone(kSeamNames);
  names.key.push('Rewind');
  assert.throws(() => readSeam(described, names), /key\.Rewind is not described/, 'a key the script adds');
});
