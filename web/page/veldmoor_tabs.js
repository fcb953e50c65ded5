// One game per browser profile at a time: the tab that plays holds a Web Lock. A tab opened while
// another holds it waits for the player's "Play here", which takes the lock over; the tab that loses
// it stops at once, before it could write over what the new one keeps.
'use strict';
(function () {
  const LOCK = 'veldmoor-game';
  const TAKE_OVER = 'veldmoor.takeOver';  // sessionStorage: this tab asked to play again, reloading

  // Resolves once this tab holds the lock. `waiting(takeOver)` is called when another tab holds it
  // (takeOver() asks for it); `lost()` once another tab has taken it from this one. A browser without
  // Web Locks plays at once, as before there were locks.
  function claim({ waiting, lost }) {
    if (!(navigator.locks && navigator.locks.request)) return Promise.resolve('unlocked');
    return new Promise((resolve) => {
      const hold = (lock) => {
        if (!lock) return null;
        resolve('locked');
        return new Promise(() => {});  // held until the page goes, or another tab steals it
      };
      const onLost = (e) => {
        if (e && e.name === 'AbortError') lost();
      };
      const take = () => navigator.locks.request(LOCK, { steal: true }, hold).catch(onLost);
      let askedBefore = false;
      try {
        askedBefore = sessionStorage.getItem(TAKE_OVER) === '1';
        sessionStorage.removeItem(TAKE_OVER);
      } catch (e) { /* no sessionStorage: ask again */ }
      if (askedBefore) {
        take();
        return;
      }
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (lock) return hold(lock);
        waiting(take);
        return null;
      }).catch(onLost);
    });
  }

  // The tab that lost the game plays again by reloading (its own copy of the store is out of date)
  // and taking the lock at once.
  function playHereAgain() {
    try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) { /* it will ask once more */ }
    location.reload();
  }

  globalThis.veldmoorTabs = { claim, playHereAgain };
})();
