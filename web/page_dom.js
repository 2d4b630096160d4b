// What every part of the page does alike: finds its elements, downloads,
// says what went wrong, and reads the session through the page's `app`.
export const byId = (id) => document.getElementById(id);

// A download of `parts` (strings) as the file `name`, of the MIME `type`.
export function download(parts, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(parts, {type}));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Where the page says what went wrong with what the user asked for.
export function sayMessage(words) {
  byId('message').textContent = words;
}

// A part of the page: the page's `app` (the session's handle and what the
// parts call of each other), the module and its memory.
export class PagePart {
  constructor(app) {
    this.app = app;
    this.module = app.module;
    this.memory = app.memory;
  }
}
