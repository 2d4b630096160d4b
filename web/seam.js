// What crosses between the module and this script, read by name from the
// module's own description of it (web/seam.h): the fields of each record of
// numbers, the picture's keys, the bits of what a tick changed. Every part
// of the page reads them here, and the names it reads are listed below: a
// name described and not read, or read and not described, stops the page at
// its start, so that a field added on one side only is found at once.
export const kSeamNames = {
  plot: ['all', 'below', 'belowX', 'belowY', 'belowWidth', 'belowHeight', 'columns', 'columnsX',
         'columnsY', 'columnsWidth', 'columnsHeight', 'shownX', 'zeroY', 'zeroX', 'left', 'top',
         'right', 'bottom', 'series', 'points', 'shownWidth', 'dotRadius', 'acrossCount',
         'acrossAt', 'upCount', 'upAt', 'dotsAt', 'abAt', 'abPointsAt', 'linesAt', 'momentCount',
         'momentsAt', 'coloursAt', 'widthsAt'],
  graph: ['first', 'last', 'axisLast', 'shown'],
  timeBar: ['length', 'at', 'paused', 'speed', 'handleStill', 'dropped'],
  bars: ['largest', 'count', 'valuesAt', 'coloursAt'],
  key: ['Mass1', 'Mass2', 'Mass3', 'Mass4', 'Left', 'Right', 'Up', 'Down', 'Press', 'Pause',
        'StepForward', 'StepBack', 'Slower', 'Faster', 'First', 'Last', 'Energy',
        'PreviousMoment', 'NextMoment', 'Stopwatch', 'Names', 'Trails', 'Arrows'],
  changed: ['frame', 'status', 'texts', 'program', 'description', 'time', 'moments', 'graph'],
};

// The description's lines, "RECORD NAME VALUE", as {record: {name: value}};
// throws where it and `names` differ, saying how.
export function readSeam(text, names = kSeamNames) {
  const seam = {};
  for (const line of text.split('\n')) {
    if (line === '') continue;
    const [record, name, value] = line.split(' ');
    (seam[record] ??= {})[name] = Number(value);
  }
  const wrong = [];
  for (const record of new Set([...Object.keys(names), ...Object.keys(seam)])) {
    const read = names[record] ?? [], described = Object.keys(seam[record] ?? {});
    for (const name of read) if (!described.includes(name)) wrong.push(`${record}.${name} is not described`);
    for (const name of described) if (!read.includes(name)) wrong.push(`${record}.${name} is not read`);
  }
  if (wrong.length > 0) throw new Error(`the module and the page disagree: ${wrong.join('; ')}`);
  return seam;
}

// A record of numbers as {field: value}, read from `values` (a typed array
// at the record's start) by the fields' places.
export function fieldsOf(fields, values) {
  const out = {};
  for (const [name, at] of Object.entries(fields)) out[name] = values[at];
  return out;
}
