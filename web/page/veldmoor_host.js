// The page's host: a stand-in for the phone's Java host, answering the game's host calls the way
// the desktop's stand-in does. Placement 10 plays a 3-second "video" (it runs only while the page is
// in front), then reports it watched; the intro video ends at start-up; OnExitGame ends the game.
'use strict';
(function () {
  const REWARDED_PLACEMENT = 10;
  const VIDEO_SECONDS = 3;
  let videoElapsed = -1;  // < 0: no video playing
  let lastTick = 0;

  function tick(now) {
    if (videoElapsed < 0) return;
    // A frame's time stamp may be a little before the moment the video started: no negative step.
    if (document.visibilityState === 'visible') videoElapsed += Math.max(0, Math.min(0.1, (now - lastTick) / 1000));
    lastTick = now;
    document.getElementById('video-fill').style.width =
      Math.min(100, 100 * videoElapsed / VIDEO_SECONDS) + '%';
    if (videoElapsed < VIDEO_SECONDS) {
      requestAnimationFrame(tick);
      return;
    }
    videoElapsed = -1;
    document.getElementById('video').hidden = true;
    veldmoorProgram.call('hold_input', 0);
    veldmoorProgram.call('host_on_over');
    veldmoorProgram.call('host_success_video');
    if (globalThis.veldmoor && globalThis.veldmoor.rewarded) globalThis.veldmoor.rewarded();
  }

  function playRewardedVideo() {
    if (videoElapsed >= 0) return;
    videoElapsed = 0;
    lastTick = performance.now();
    document.getElementById('video-fill').style.width = '0%';
    document.getElementById('video').hidden = false;
    veldmoorProgram.call('hold_input', 1);
    requestAnimationFrame(tick);
  }

  // Methods by name and JNI signature.
  const methods = {
    'OnShowAd(I)V': (placement) => {
      if (placement === REWARDED_PLACEMENT) playRewardedVideo();
      return false;
    },
    'GetAdFlag(I)Z': () => true,
    'OnExitGame()Z': () => {
      // The game goes on to its last frame; the page then says it has ended.
      setTimeout(() => veldmoorProgram.call('exit'), 0);
      return true;
    },
  };

  globalThis.veldmoorHost = {
    has(name, signature) { return Object.prototype.hasOwnProperty.call(methods, name + signature); },
    call(name, signature, arg) { return methods[name + signature](arg); },
    // The game has started: the host's intro video has ended.
    started() { setTimeout(() => veldmoorProgram.call('host_on_over'), 0); },
    videoPlaying() { return videoElapsed >= 0; },
  };
})();
