// What the page's address asks for at the start: the program, the drag's
// rules, wobble's option texts, a paused start and the graph. A slip in it is said,
// never read as something else unseen.
import {kDragKey} from './controls.js';
import {sayMessage} from './page_dom.js';

const kPresetNames = ['weight', 'friction', 'bounce', 'damping', 'stiffness', 'gravity'];

// ?program=: wobble or chain; anything else is said, and wobble shown.
export function askedProgram(query) {
  const asked = (query.get('program') ?? 'wobble').trim().toLowerCase();
  if (asked === 'wobble' || asked === 'chain') return asked;
  sayMessage(`There is no program "${query.get('program')}" here: ?program= takes wobble or chain. ` +
             'This is wobble.');
  return 'wobble';
}

// ?drag=natural: the natural rules for this visit; else the rules chosen
// last with the box.
function useDrag(app, query) {
  let kept = null;
  try {
    kept = localStorage.getItem(kDragKey);
  } catch {
    kept = null;
  }
  if ((query.get('drag') ?? '').toLowerCase() === 'natural' || kept === 'natural') {
    app.module._elastica_drag(app.page, 1);
  } else if (kept === 'classic') {
    app.module._elastica_know_drag_chosen(app.page);
  }
}

// ?damping=0.05 and the rest: texts typed into wobble's boxes and Set
// before the first tick, as the recording says; none when one of them is
// not a number.
function usePresets(app, query) {
  const {module, memory} = app;
  const presets = kPresetNames.map((name, box) => [box, query.get(name)]).filter(([, t]) => t !== null);
  if (presets.length > 0 && app.chain) {
    sayMessage(`?${kPresetNames[presets[0][0]]}= fills a box of wobble's options: chain has none.`);
  }
  const notNumber = presets.find(([, value]) => memory.withText(value, (t) => module._elastica_whole_number(t)) === 0);
  if (notNumber) {
    sayMessage(`?${kPresetNames[notNumber[0]]}= takes a number, not "${notNumber[1]}"; the options are as they start.`);
    return;
  }
  for (const [box, value] of presets) memory.withText(value, (t) => module._elastica_add_preset(app.page, box, t));
  if (presets.length > 0) module._elastica_use_presets(app.page);
}

// What the address asks of the new session, before its first tick; a
// replay (?replay=, &at=) is played once the page stands.
export function useAddress(app, query) {
  useDrag(app, query);
  usePresets(app, query);
  // &paused: no tick until P or Play.
  if (query.has('paused')) app.module._elastica_pause(app.page, 1);
  // &show=names,trails,arrows: shown over the scene from the start.
  if (query.has('show')) app.shown.useAddress(query.get('show'), sayMessage);
  // &graph=t:m1.y,m1.vy: the graph of those, shown.
  if (query.has('graph') && app.graphView.choose(query.get('graph'), '&graph=: ')) app.graphView.setShown(true);
}
