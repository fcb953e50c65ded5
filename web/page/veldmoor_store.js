// The store's folder in the page: the game writes it in the page's memory file system, and each
// flush keeps it at once in the journal (localStorage) and then in IndexedDB, where the folder is
// mounted. IndexedDB is read in before the game starts, within a time limit; a browser that refuses
// it, or does not answer in time, leaves the folder in memory (with the journal's copy, if newer).
'use strict';
(function () {
  const ANSWER_MS = 4000;  // IndexedDB that has not answered by then is taken as refusing

  // `status.storage` becomes 'indexeddb' or 'memory' and `status.syncs` counts the syncs;
  // `saveFailed(cause, why)` hears of a save of which no copy was kept ('storage': neither the
  // journal nor IndexedDB has it), `refused()` of a store kept in memory only.
  function create({ folder, status, diagnostic, saveFailed, refused }) {
    const FS = () => Module.FS;
    let syncing = null;   // the sync in flight
    let syncNext = null;  // the sync to run after it
    let stopped = false;  // another tab has the game: nothing more is written from here

    function mount() {
      return new Promise((resolve) => {
        let settled = false;
        const ready = (storage) => {
          settled = true;
          clearTimeout(timer);
          status.storage = storage;
          try {
            if (veldmoorJournal.restore(FS(), folder)) diagnostic('veldmoor: the saved game was taken from the journal');
          } catch (e) {
            diagnostic('veldmoor: the journal could not be read: ' + (e.message || e));
          }
          resolve();
        };
        const refuse = (why) => {
          if (settled) return;
          try { FS().unmount(folder); } catch (e) { /* not mounted */ }
          try { FS().mkdir(folder); } catch (e) { /* exists */ }
          ready('memory');
          diagnostic('veldmoor: this browser does not keep saved games (' + why + '); playing on without saving');
          refused();
        };
        const timer = setTimeout(() => refuse('IndexedDB did not answer'), ANSWER_MS);
        try {
          if (typeof indexedDB === 'undefined') return refuse('no IndexedDB');
          FS().mkdir(folder);
          FS().mount(FS().filesystems.IDBFS, {}, folder);
          FS().syncfs(true, (err) => {
            if (settled) return;  // answered too late: the game plays on in memory
            if (err) refuse(String(err.message || err));
            else ready('indexeddb');
          });
        } catch (e) {
          refuse(String(e.message || e));
        }
      });
    }

    // Keeps the folder: at once in the journal, then in IndexedDB; resolves true once IndexedDB
    // has it. Either copy is enough to keep the save (the newer wins at start): a save fails only
    // when neither has it.
    function flush() {
      if (stopped || status.storage === 'pending') return Promise.resolve(false);
      let journalFailed = null;
      try {
        veldmoorJournal.write(FS(), folder);
      } catch (e) {
        journalFailed = String(e.message || e);
        diagnostic('veldmoor: the journal could not be written: ' + journalFailed);
      }
      return sync().then(({ kept, why }) => {
        if (!kept && journalFailed !== null) saveFailed('storage', journalFailed + (why ? '; ' + why : ''));
        else if (!kept && why) diagnostic('veldmoor: IndexedDB did not keep the save (the journal has it): ' + why);
        return kept;
      });
    }

    // Writes the folder to IndexedDB: resolves {kept, why}. A sync asked while one is in flight
    // waits for one more after it, which covers every sync asked meanwhile.
    function sync() {
      if (status.storage !== 'indexeddb') return Promise.resolve({ kept: false, why: null });
      if (syncing) {
        if (!syncNext) syncNext = syncing.then(() => { syncNext = null; return sync(); });
        return syncNext;
      }
      syncing = new Promise((resolve) => {
        FS().syncfs(false, (err) => {
          syncing = null;
          if (err) {
            status.syncs.failed += 1;
            resolve({ kept: false, why: String(err.message || err) });
          } else {
            status.syncs.ok += 1;
            resolve({ kept: true, why: null });
          }
        });
      });
      return syncing;
    }

    return { mount, flush, stop() { stopped = true; } };
  }

  globalThis.veldmoorStore = { create };
})();
