// The page's own words (its progress line, its hints, its buttons' titles)
// in the player's language, run inside the game's script (an Emscripten
// --pre-js, before packs.js). tools/web/site.js writes every language's
// translations of them, from the catalogues in po/, into the page as the JSON
// of <script id="page-words">; the words are marked here and in packs.js with
// gbTr, which tools/po/update.sh extracts. The language is the browser's
// (navigator.languages, by the game's rule: a locale's first part, any
// Portuguese is Brazilian) until the game starts, then the game's (the host
// calls use() with each language the game loads, and packs.js as soon as a
// screen waits for a language's pack, so that the wait speaks it too).
"use strict";

Module.gbWords = (() => {
    const element = document.getElementById("page-words");
    const table = element ? JSON.parse(element.textContent || "{}") : {};
    let words = {};

    function codeOf(locale) {
        const lang = String(locale).split(/[-_.@]/)[0].toLowerCase();
        if (lang === "en") return "en";  // the source: no catalogue
        if (lang === "pt") return "pt_BR";
        return Object.prototype.hasOwnProperty.call(table, lang) ? lang : null;
    }

    // The texts the page itself holds, in the words of the language in use.
    function apply() {
        const tr = (s) => words[s] || s;
        const turn = document.querySelector("#turn > div");
        if (turn) turn.textContent = tr(gbTr("Turn the screen sideways to play"));
        const ended = document.getElementById("ended");
        if (ended) ended.textContent = tr(gbTr("Tap to play again"));
        const full = document.getElementById("fullscreen");
        if (full) {
            const title = tr(gbTr("Full screen"));
            full.title = title;
            full.setAttribute("aria-label", title);
        }
        const status = document.getElementById("status-text");
        // (The words are ASCII and the ellipsis is added: xgettext 0.21 misreads non-ASCII in JavaScript.)
        if (status && status.textContent === "Loading…") status.textContent = tr(gbTr("Loading")) + "…";
    }

    // A marker for the extractor; the word is looked up where it is shown.
    function gbTr(english) {
        return english;
    }

    function use(code) {
        const next = table[code] || {};
        if (next === words) return;
        words = next;
        document.documentElement.lang = (code || "en").replace("_", "-");
        apply();
    }

    const browser = (navigator.languages && navigator.languages.length ? navigator.languages
                                                                       : [navigator.language || "en"]);
    use(browser.map(codeOf).find((c) => c) || "en");

    return {
        tr: (english) => words[english] || english,
        // A language's code ("fr", "pt_BR", "en").
        use,
        codeOf,
    };
})();
const gbTr = (english) => Module.gbWords.tr(english);
