// The store's folder kept a second way, at once: each flush writes the folder's files to
// localStorage before the page hands them to IndexedDB, whose write takes a moment to land. Both
// copies carry a sequence number (IndexedDB's in a file beside the store's), so at start the page
// takes whichever is newer: a reload or a closed tab right after a reward keeps the reward.
'use strict';
(function () {
  const KEY = 'veldmoor.journal';
  const SEQUENCE_FILE = 'veldmoor.sequence';
  let sequence = 0;  // the newest of either copy

  // Files as text (one character a byte) for localStorage, and back.
  function toText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return text;
  }
  function toBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The folder's files, but a flush's unfinished temporary files and the sequence file itself.
  function folderFiles(FS, folder) {
    const files = {};
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..' || name === SEQUENCE_FILE || name.endsWith('.tmp')) continue;
      const path = folder + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) files[name] = toText(FS.readFile(path));
    }
    return files;
  }

  function readJournal() {
    try {
      const journal = JSON.parse(localStorage.getItem(KEY));
      return journal && Number.isInteger(journal.seq) && journal.files ? journal : null;
    } catch (e) {
      return null;  // no localStorage, or not a journal of ours
    }
  }

  function storedSequence(FS, folder) {
    try {
      return Number(FS.readFile(folder + '/' + SEQUENCE_FILE, { encoding: 'utf8' })) || 0;
    } catch (e) {
      return 0;
    }
  }

  // At start, with the folder read from IndexedDB (or empty): the journal's files replace the
  // folder's when the journal is newer. Returns true when they did.
  function restore(FS, folder) {
    const journal = readJournal();
    const stored = storedSequence(FS, folder);
    sequence = Math.max(stored, journal ? journal.seq : 0);
    if (!journal || journal.seq <= stored) return false;
    for (const name of Object.keys(folderFiles(FS, folder))) FS.unlink(folder + '/' + name);
    for (const [name, text] of Object.entries(journal.files)) FS.writeFile(folder + '/' + name, toBytes(text));
    FS.writeFile(folder + '/' + SEQUENCE_FILE, String(journal.seq));
    return true;
  }

  // At each flush, before the folder goes to IndexedDB: the next sequence number in the folder and
  // the folder in localStorage. Throws when localStorage refuses (full, or none).
  function write(FS, folder) {
    sequence += 1;
    FS.writeFile(folder + '/' + SEQUENCE_FILE, String(sequence));
    localStorage.setItem(KEY, JSON.stringify({ seq: sequence, files: folderFiles(FS, folder) }));
  }

  globalThis.veldmoorJournal = { restore, write, KEY };
})();
