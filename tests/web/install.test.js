// How the site arrives and stays: the packs (a screen reached before its
// pack waits on the page's progress, then plays), the offline copy (a reload
// with the server gone still plays; a new build replaces the old one whole,
// from the next start), the web app manifest and its icons, and the
// compressed copies the server sends.
"use strict";

const assert = require("node:assert/strict");
const {test, before, after} = require("node:test");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const b = require("./browser");
const {seal} = require("../../tools/web/site");

const site = process.env.GLOOMBERRY_WEB_SITE || path.join(__dirname, "..", "..", "build", "web", "site");
const worker = path.join(__dirname, "..", "..", "web", "sw.js");
let browser;

before(async () => {
    browser = await b.launch();
});
after(async () => {
    await browser.close();
});

async function play(page, lines) {
    for (const line of lines) {
        const answer = await b.command(page, line);
        assert.equal(answer, "ok", `${line}: ${answer}`);
    }
}
const traced = (lines, kind) => lines.map((l) => JSON.parse(l)).filter((e) => e.kind === kind);
const kToPicker = ["wait 1.6", "expect-scene MainMenuScene", "tap @play", "wait 1.6", "wait 2",
                   "expect-scene SelectionScene"];

function waitFor(page, fn, arg) {
    return page.waitForFunction(fn, {timeout: 30000, polling: 50}, arg);
}
// Resolves once the page is served by the offline copy's worker.
const controlled = (page) => waitFor(page, () => navigator.serviceWorker.controller !== null);

test("a screen reached before its pack arrives waits on the page's progress, then plays", async () => {
    const held = "/packs/game04.data";
    const server = await b.serve(site, 0, {hold: (p) => p === held});
    const context = await browser.createBrowserContext();
    const page = await b.openGame(browser, server, {seed: 7, page: await context.newPage(),
                                                    query: {packs: "background"}});
    await waitFor(page, () => ["shared", "picker"].every((p) => window.Module.gbPacks.readyPacks().includes(p)));
    await play(page, [...kToPicker, "tap @game_4", "wait 2", "expect-scene PackWaitScene", "wait 3",
                      "expect-scene PackWaitScene"]);
    assert.equal(await page.$eval("#status", (e) => e.hidden), false, "the progress is shown");
    assert.match(await page.$eval("#status-text", (e) => e.textContent), /^Loading… \d+%$/);

    server.release(held);
    await waitFor(page, () => window.Module.gbPacks.readyPacks().includes("game04"));
    await play(page, ["wait 1.5", "expect-scene Game04Scene"]);
    assert.equal(await page.$eval("#status", (e) => e.hidden), true, "the progress is gone");
    const logs = traced(await b.readTrace(page), "log").map((l) => l.text);
    assert.ok(!logs.some((t) => /missing|not found/i.test(t)), logs.join("\n"));
    await context.close();
    await server.close();
});

test("a French visit fetches French's pack and no other language's; a change to Ukrainian fetches Ukrainian's with the page's progress in it", async () => {
    const held = "/packs/lang-uk.data";
    const server = await b.serve(site, 0, {hold: (p) => p === held});
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "languages", {get: () => ["fr-FR", "fr"]});
        Object.defineProperty(navigator, "language", {get: () => "fr-FR"});
    });
    await b.openGame(browser, server, {seed: 7, page});
    await waitFor(page, () => window.Module.gbPacks.readyPacks().includes("lang-fr"));
    assert.equal(await page.$eval("#fullscreen", (e) => e.title), "Plein écran", "the page's own words");
    // The lock answered from its French question, then the grown-ups' pages to the language page.
    const catalogue = fs.readFileSync(path.join(__dirname, "..", "..", "po", "fr.po"), "utf8");
    const digit = new Map(["one", "two", "three", "four", "five", "six", "seven", "eight", "nine"].map(
        (w, i) => [catalogue.match(new RegExp(`msgid "${w}"\\nmsgstr "([^"]*)"`))[1], i + 1]));
    await play(page, ["wait 1.6", "expect-scene MainMenuScene", "tap @info", "wait 0.5"]);
    const named = (n, name) => n.name === name ? n : (n.children || []).map((c) => named(c, name)).find((c) => c);
    const asked = named(JSON.parse(await b.command(page, "dump -")).root, "lock_question").text;
    for (const word of asked.split(",")) await play(page, [`tap @digit_${digit.get(word.trim())}`]);
    await play(page, ["wait 1.5", "expect-scene FocusAreasScene", "tap @settings", "wait 1.5",
                      "tap @language", "wait 1.1", "expect-scene LanguageScene"]);
    const languagePacks = () => server.stats.requests.filter((r) => r.startsWith("/packs/lang-"));
    assert.deepEqual(languagePacks(), ["/packs/lang-fr.data"]);

    // From "this device's" (French) back round to the list's last: Ukrainian.
    await play(page, ["tap @language_minus", "wait 0.5", "expect-scene PackWaitScene"]);
    assert.equal(await page.$eval("#status", (e) => e.hidden), false, "the progress is shown");
    assert.match(await page.$eval("#status-text", (e) => e.textContent), /^Завантаження… \d+%$/);
    server.release(held);
    await waitFor(page, () => window.Module.gbPacks.readyPacks().includes("lang-uk"));
    await play(page, ["wait 1.5", "expect-scene LanguageScene"]);
    assert.equal(named(JSON.parse(await b.command(page, "dump -")).root, "language_label").text, "Мова",
                 "the language page speaks Ukrainian");
    assert.deepEqual(languagePacks(), ["/packs/lang-fr.data", "/packs/lang-uk.data"]);
    assert.equal(await page.$eval("#fullscreen", (e) => e.title), "На весь екран", "the page's own words");
    // Two steps on: the device's language (French), then English, which has no pack of its own.
    await play(page, ["tap @language_plus", "wait 0.5", "tap @language_plus", "wait 0.5"]);
    assert.equal(named(JSON.parse(await b.command(page, "dump -")).root, "language_label").text, "Language");
    assert.equal(await page.$eval("#fullscreen", (e) => e.title), "Full screen", "the page speaks English too");
    const logs = traced(await b.readTrace(page), "log").map((l) => l.text);
    assert.ok(logs.includes("Language uk"), logs.join("\n"));
    assert.ok(!logs.some((t) => /missing|no catalogue/i.test(t)), logs.join("\n"));
    await context.close();
    await server.close();
});

test("offline: with the server gone, a reload opens the menu and a game whose pack had come plays", async () => {
    const server = await b.serve(site);
    const context = await browser.createBrowserContext();
    const page = await b.openGame(browser, server, {seed: 7, page: await context.newPage()});
    await controlled(page);
    await server.close();

    await b.openGame(browser, server, {seed: 7, page});  // a reload, on no network
    await play(page, [...kToPicker, "tap @game_4", "wait 2", "expect-scene Game04Scene"]);
    const logs = traced(await b.readTrace(page), "log").map((l) => l.text);
    assert.ok(!logs.some((t) => /missing|not found/i.test(t)), logs.join("\n"));
    await context.close();
});

// A copy of the site made a build of its own: every file it loads says which.
function build(name) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), `gloomberry-build-${name}-`));
    fs.cpSync(site, dir, {recursive: true});
    const index = path.join(dir, "index.html");
    fs.writeFileSync(index, fs.readFileSync(index, "utf8")
        .replace("<title>", `<meta name="test-build" content="${name}"><title>`));
    fs.appendFileSync(path.join(dir, "gloomberry.js"), `\nwindow.testBuild = "${name}";\n`);
    return {dir, hash: seal(dir, worker)};
}

test("a new build replaces the cached one whole, from the visit after the one that found it", async () => {
    const a = build("A"), bee = build("B");
    const server = await b.serve(a.dir);
    const context = await browser.createBrowserContext();
    const visit = async () => {
        const page = await b.openGame(browser, server, {seed: 7, page: await context.newPage()});
        await controlled(page);
        const seen = await page.evaluate(() => ({
            page: document.querySelector('meta[name="test-build"]').content,
            script: window.testBuild,
            packs: window.Module.gbPacks.build(),
        }));
        return {page, seen};
    };
    const first = await visit();
    assert.deepEqual(first.seen, {page: "A", script: "A", packs: a.hash});
    await first.page.close();

    server.setRoot(bee.dir);
    const second = await visit();  // A from its cache, while B's worker fills a cache of its own
    assert.deepEqual(second.seen, {page: "A", script: "A", packs: a.hash}, "a page never mixes two builds");
    await waitFor(second.page, async () => {
        const r = await navigator.serviceWorker.getRegistration();
        return r && r.waiting !== null;
    });
    await second.page.close();

    const third = await visit();
    assert.deepEqual(third.seen, {page: "B", script: "B", packs: bee.hash});
    const caches = await third.page.evaluate(() => caches.keys());
    assert.deepEqual(caches, ["gloomberry-" + bee.hash], "A's cache is gone, whole");
    await context.close();
    await server.close();
    for (const dir of [a.dir, bee.dir]) fs.rmSync(dir, {recursive: true, force: true});
});

test("the web app manifest is valid and its icons exist at the sizes it names", async () => {
    const server = await b.serve(site);
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.url + "index.html", {waitUntil: "load"});
    const cdp = await page.createCDPSession();
    const {errors, data} = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    for (const [key, value] of Object.entries({display: "fullscreen", orientation: "landscape",
                                               name: "Gloomberry", short_name: "Gloomberry"}))
        assert.equal(manifest[key], value, key);
    for (const key of ["start_url", "scope", "theme_color", "background_color"]) assert.ok(manifest[key], key);
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ["192x192", "512x512"]);
    for (const icon of manifest.icons) {
        const size = await page.evaluate(async (src) => {
            const bitmap = await createImageBitmap(await (await fetch(src)).blob());
            return `${bitmap.width}x${bitmap.height}`;
        }, icon.src);
        assert.equal(size, icon.sizes, icon.src);
    }
    await context.close();
    await server.close();
});

test("the server sends the best compressed copy the browser accepts, with its type", async () => {
    const server = await b.serve(site);
    const get = (file, encoding) => new Promise((resolve, reject) => {
        http.get(server.url + file, {headers: encoding ? {"Accept-Encoding": encoding} : {}}, (res) => {
            const parts = [];
            res.on("data", (d) => parts.push(d));
            res.on("end", () => resolve({headers: res.headers, body: Buffer.concat(parts)}));
        }).on("error", reject);
    });
    const wasm = fs.readFileSync(path.join(site, "gloomberry.wasm"));
    const kCases = [
        ["gzip, deflate, br", "br", zlib.brotliDecompressSync],
        ["gzip;q=1, br;q=0", "gzip", zlib.gunzipSync],
        ["", undefined, (x) => x],
    ];
    for (const [accept, encoding, decode] of kCases) {
        const {headers, body} = await get("gloomberry.wasm", accept);
        assert.equal(headers["content-encoding"], encoding, accept);
        assert.equal(headers["content-type"], "application/wasm");
        assert.equal(headers.vary, "Accept-Encoding");
        assert.ok(decode(body).equals(wasm), `the same bytes for "${accept}"`);
        if (encoding) assert.ok(body.length < wasm.length / 2, `${encoding}: ${body.length} bytes`);
    }
    // A file with no copy worth keeping goes as it is, whatever is accepted.
    const icon = await get("icons/gloomberry-512.png", "br");
    assert.equal(icon.headers["content-encoding"], undefined);
    assert.equal(icon.headers["content-type"], "image/png");
    await server.close();
});
