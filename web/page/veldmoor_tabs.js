// One game per browser profile at a time: the tab that plays holds a Web Lock. A tab opened while
// another holds it waits for the player's "Play here", which takes the lock over; the tab that loses
// it stops at once, before it could write over what the new one keeps. A page without Web Locks (one
// served over plain http) asks the other tabs over a BroadcastChannel instead.
'use strict';
(function () {
  const LOCK = 'veldmoor-game';
  const TAKE_OVER = 'veldmoor.takeOver';  // sessionStorage: this tab asked to play again, reloading
  const ANSWER_MS = 300;  // how long a tab asking over the channel waits for the playing tab

  function askedBefore() {
    try {
      const asked = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
      return asked;
    } catch (e) {
      return false;  // no sessionStorage: ask again
    }
  }

  function claimByLock(resolve, { waiting, lost }) {
    const hold = (lock) => {
      if (!lock) return null;
      resolve('locked');
      return new Promise(() => {});  // held until the page goes, or another tab steals it
    };
    const onLost = (e) => {
      if (e && e.name === 'AbortError') lost();
    };
    const take = () => navigator.locks.request(LOCK, { steal: true }, hold).catch(onLost);
    if (askedBefore()) return take();
    navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
      if (lock) return hold(lock);
      waiting(take);
      return null;
    }).catch(onLost);
  }

  // The playing tab answers "here" to a tab that asks, and stops when one takes the game.
  function claimByChannel(resolve, { waiting, lost }) {
    const channel = new BroadcastChannel(LOCK);
    let playing = false;
    let answered = false;
    const play = () => {
      playing = true;
      resolve('channel');
    };
    const take = () => {
      channel.postMessage('take');
      play();
    };
    channel.onmessage = ({ data }) => {
      if (data === 'ask' && playing) channel.postMessage('here');
      else if (data === 'here') answered = true;
      else if (data === 'take' && playing) {
        playing = false;
        lost();
      }
    };
    if (askedBefore()) return take();
    channel.postMessage('ask');
    setTimeout(() => (answered ? waiting(take) : play()), ANSWER_MS);
  }

  // Resolves once this tab may play. `waiting(takeOver)` is called when another tab plays
  // (takeOver() takes the game from it); `lost()` once another tab has taken it from this one. A
  // browser with neither Web Locks nor BroadcastChannel plays at once.
  function claim(calls) {
    return new Promise((resolve) => {
      if (navigator.locks && navigator.locks.request) claimByLock(resolve, calls);
      else if (typeof BroadcastChannel === 'function') claimByChannel(resolve, calls);
      else resolve('unchecked');
    });
  }

  // The tab that lost the game plays again by reloading (its own copy of the store is out of date)
  // and taking the game at once.
  function playHereAgain() {
    try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) { /* it will ask once more */ }
    location.reload();
  }

  globalThis.veldmoorTabs = { claim, playHereAgain };
})();
