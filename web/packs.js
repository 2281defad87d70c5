// The page's half of the asset packs (platform/web/WebAssetPacks), run inside
// the game's script (an Emscripten --pre-js, before host.js): packs.json
// names the build and its packs in the order a child is likely to need
// them; each pack is one file of the pack's files end to end, written into
// the memory file system under /assets/2x when it arrives.
//
// The start pack downloads while the wasm compiles and the WebGL context is
// made, and the game starts once it is in; the others follow in the
// background, one at a time, a pack a screen waits for first (its progress
// on the page). A page on the script protocol (?script) takes every pack
// before it starts, as the desktop runner has every file, unless the address
// says packs=background. Once every pack is in, the offline copy (sw.js) is
// registered: it then holds the whole build.
//
// A language's pack (its catalogue, pictures and voices: "lang-fr") is not
// in the background queue: the game asks for the one it speaks (waitFor, at
// its first screen and at a change of language), so a visit downloads only
// that language's. The offline copy keeps each language pack the page has.
"use strict";

Module.gbPacks = (() => {
    const query = new URLSearchParams(window.location.search);
    const everyPackFirst = query.has("script") && query.get("packs") !== "background";
    const kRoot = "/assets/2x/";
    const kRetrySeconds = 5;
    const kLanguagePack = /^lang-/;  // Language::assetPack
    let index = null;  // packs.json
    const ready = new Set();
    const received = new Map();  // pack -> bytes so far
    let queue = [];              // packs still to fetch, the next first
    let waiting = [];            // packs a screen waits for
    let loading = false, registered = false;

    function status(text, fraction) {
        const box = document.getElementById("status");
        if (!box) return;
        box.hidden = text === null;
        if (text === null) return;
        document.getElementById("status-text").textContent = text;
        const bar = document.querySelector("#bar > div");
        if (bar) bar.style.width = Math.round(100 * fraction) + "%";
    }

    function showProgress() {
        const shown = waiting.length ? waiting : index ? [index.order[0]] : [];
        let done = 0, total = 0;
        for (const name of shown) {
            const bytes = index ? index.packs[name].bytes : 0;
            total += bytes;
            done += ready.has(name) ? bytes : Math.min(bytes, received.get(name) || 0);
        }
        const fraction = total ? done / total : 0;
        status(gbTr("Loading") + "… " + Math.round(100 * fraction) + "%", fraction);
    }

    // The response's bytes, counted as they come (the body may be compressed
    // on the wire: the pack's own size is the total).
    async function download(url, name) {
        const response = await fetch(url);
        if (!response.ok) throw new Error(url + ": HTTP " + response.status);
        const size = index.packs[name].bytes;
        const out = new Uint8Array(size);
        const reader = response.body.getReader();
        let at = 0;
        for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            if (at + value.length > size) throw new Error(url + ": longer than packs.json says");
            out.set(value, at);
            at += value.length;
            received.set(name, at);
            if (waiting.includes(name) || (!ready.size && name === index.order[0])) showProgress();
        }
        if (at !== size) throw new Error(url + ": " + at + " bytes, packs.json says " + size);
        return out;
    }

    function mkdirs(path) {
        let dir = "";
        for (const part of path.split("/").slice(1, -1)) {
            dir += "/" + part;
            try {
                FS.mkdir(dir);
            } catch (e) {}  // already there
        }
    }

    async function install(name, bytes) {
        const fonts = [];
        for (const entry of index.packs[name].files) {
            // Not destructured: Emscripten's minifier drops such a loop's variables.
            const file = entry[0], offset = entry[1], size = entry[2];
            const path = kRoot + file;
            const data = bytes.subarray(offset, offset + size);
            mkdirs(path);
            FS.writeFile(path, data);
            if (/\.ttf$/i.test(file)) fonts.push(Module.gbFonts.register(path, data));
        }
        await Promise.all(fonts);  // a label may use the font as soon as the pack counts as in
        ready.add(name);
    }

    async function fetchPack(name) {
        for (;;) {
            try {
                await install(name, await download(index.packs[name].file, name));
                return;
            } catch (e) {
                console.warn("gloomberry: pack " + name + ": " + e.message + "; again in " + kRetrySeconds + " s");
                received.delete(name);
                await new Promise((r) => setTimeout(r, kRetrySeconds * 1000));
            }
        }
    }

    // The background downloads, one at a time, in the queue's order.
    async function loadRest() {
        if (loading) return;
        loading = true;
        while (queue.length) {
            const name = queue.shift();
            if (!ready.has(name)) await fetchPack(name);
            if (waiting.includes(name)) showProgress();
            if (Module.gbHost) Module.gbHost.changed();
        }
        loading = false;
        if (!registered) registerOfflineCopy();
        else keepLanguagesOffline();
    }

    function registerOfflineCopy() {
        registered = true;
        if (!("serviceWorker" in navigator)) return;
        navigator.serviceWorker.addEventListener("controllerchange", keepLanguagesOffline);
        navigator.serviceWorker.register("sw.js", {updateViaCache: "none"}).catch((e) => {
            console.warn("gloomberry: no offline copy: " + e.message);
        });
    }

    // The offline copy holds the build without the language packs: each one
    // the page has is fetched once more through the worker, which keeps it
    // (from the browser's own cache, mostly: no second download).
    function keepLanguagesOffline() {
        if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller) return;
        for (const name of ready)
            if (kLanguagePack.test(name)) fetch(index.packs[name].file).catch(() => {});
    }

    // Resolves once the packs the game starts with are in.
    async function begin() {
        for (;;) {
            try {
                const response = await fetch("packs.json");
                if (!response.ok) throw new Error("HTTP " + response.status);
                index = await response.json();
                break;
            } catch (e) {
                status(gbTr("Cannot reach the game; trying again") + "…", 0);
                await new Promise((r) => setTimeout(r, kRetrySeconds * 1000));
            }
        }
        const [first, ...rest] = index.order;
        showProgress();
        await fetchPack(first);
        queue = rest.filter((p) => !kLanguagePack.test(p));
        if (everyPackFirst) await loadRest();
    }

    return {
        started: null,  // begin()'s promise
        begin() {
            this.started = begin();
            return this.started;
        },
        // After the game started: the other packs, in the background.
        loadRest() {
            loadRest();
        },
        isReady: (name) => ready.has(name) || !!(index && !index.packs[name]),
        waitFor(name) {
            // The game speaks that language now: so does the page.
            if (kLanguagePack.test(name)) Module.gbWords.use(name.slice("lang-".length));
            if (!waiting.includes(name)) waiting.push(name);
            if (queue.includes(name) || (index && index.packs[name] && !ready.has(name)))
                queue = [name, ...queue.filter((p) => p !== name)];
            showProgress();
            loadRest();  // a screen waits: the background has begun, whatever else was waited for
        },
        waitOver() {
            waiting = [];
            status(null);
        },
        readyPacks: () => [...ready],
        build: () => (index ? index.build : null),
    };
})();

// The start pack downloads now, while the wasm compiles; the game's run waits for it.
Module.gbPacks.begin();
Module.preRun = [].concat(Module.preRun || [], () => {
    addRunDependency("gloomberry-start-pack");
    Module.gbPacks.started.then(() => removeRunDependency("gloomberry-start-pack"));
});
