// The names the page's scripts (web/page/*.js) share through the window, for the type check. Each
// script is a plain script that sets one of these; index.html loads them in order.

// emscripten's module object: the program's exports (_veldmoor_*) and runtime helpers.
declare var Module: any;
// veldmoor_page.js: the page's state and what tests read (dump(), log(), timings).
declare var veldmoor: any;
declare var veldmoorProgram: any;   // veldmoor_program.js: the calls to and from the program
declare var veldmoorDownload: any;  // veldmoor_download.js
declare var veldmoorHost: any;      // veldmoor_host.js
declare var veldmoorJournal: any;   // veldmoor_journal.js
declare var veldmoorMessages: any;  // veldmoor_messages.js
declare var veldmoorStore: any;     // veldmoor_store.js
declare var veldmoorTabs: any;      // veldmoor_tabs.js
