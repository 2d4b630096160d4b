// The module's memory as the page reads it: texts, bytes handed in, and the
// records of numbers the module lays out for the page to paint.
import {fieldsOf} from './seam.js';

export class Memory {
  constructor(module) {
    this.module = module;
  }

  text(pointer) {
    return this.module.UTF8ToString(pointer);
  }

  // The bytes of the text at `pointer`, as a Blob: copied out at once, and
  // never decoded into a string.
  blob(pointer) {
    const heap = this.module.HEAPU8;
    return new Blob([heap.subarray(pointer, heap.indexOf(0, pointer))]);
  }

  // Runs use(pointer, size) with bytes copied into the module, ended by a null.
  withBytes(bytes, use) {
    const pointer = this.module._malloc(bytes.length + 1);
    this.module.HEAPU8.set(bytes, pointer);
    this.module.HEAPU8[pointer + bytes.length] = 0;
    try {
      return use(pointer, bytes.length);
    } finally {
      this.module._free(pointer);
    }
  }

  withText(string, use) {
    return this.withBytes(new TextEncoder().encode(string), use);
  }

  // `count` doubles, or 32-bit integers, of the record at `pointer`; read
  // at once, since the views go when the memory grows.
  doubles(pointer, count) {
    const at = pointer >> 3;
    return this.module.HEAPF64.subarray(at, at + count);
  }

  ints(pointer, count) {
    const at = pointer >> 2;
    return this.module.HEAP32.subarray(at, at + count);
  }

  // A record the module describes (web/seam.h), of doubles or of ints, at
  // `pointer`, as {field: value}; `fields` its fields' places.
  doubleRecord(fields, pointer) {
    return fieldsOf(fields, this.doubles(pointer, Object.keys(fields).length));
  }

  intRecord(fields, pointer) {
    return fieldsOf(fields, this.ints(pointer, Object.keys(fields).length));
  }

  // A point the module gives as {1, x, y}, or {0, ...} for none.
  point(pointer) {
    const at = pointer >> 2;
    const floats = this.module.HEAPF32;
    return floats[at] !== 0 ? [floats[at + 1], floats[at + 2]] : null;
  }
}
