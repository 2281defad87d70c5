// Shared pieces of the browser tests: a static file server on 127.0.0.1 for
// the built site, Debian's chromium started headless through puppeteer-core
// (WebGL on SwiftShader, a fresh profile, nothing fetched from outside), and
// the game's page opened on the script protocol.
//
//   const {serve, launch, openGame} = require("./browser");
//   const server = await serve(siteDir);
//   const browser = await launch();
//   const page = await openGame(browser, server, {seed: 7});
//   await page.evaluate(() => window.gloomberry.command("wait 1"));
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const site = require("../../tools/web/serve");

// A test's server never keeps the run alive: a test that fails before it
// closes its server ends the run at once, not at the runner's timeout.
async function serve(...args) {
    const server = await site.serve(...args);
    server.unref();
    return server;
}

const kChromium = process.env.GLOOMBERRY_CHROMIUM || "/usr/bin/chromium";
async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "gloomberry-chromium-"));
    const args = [
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-quic",
        "--disable-features=Translate,MediaRouter",
        // As on a phone: sound may start only in a user gesture's handler.
        "--autoplay-policy=document-user-activation-required",
        "--window-size=1280,720",
    ];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({
        executablePath: kChromium,
        headless: true,
        userDataDir: profile,
        args,
        defaultViewport: {width: 1280, height: 720},
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, {recursive: true, force: true});
    };
    return browser;
}

// Opens the game on the script protocol's fixed clock and waits until it runs.
// options: seed, frame ("WxH", default 1280x720; "": the canvas's own size in
// device pixels, as a visitor's page has it), store (text put into
// localStorage before the page starts), page (reuse one), query (more of the
// address: {packs: "background"}).
async function openGame(browser, server, options = {}) {
    const page = options.page || (await browser.newPage());
    page.on("pageerror", (e) => process.stderr.write(`page error: ${e.message}\n`));
    if (options.store !== undefined) {
        await page.evaluateOnNewDocument((text) => {
            if (!sessionStorage.getItem("gloomberry.test.storeSet")) {
                localStorage.setItem("gloomberry.store", text);
                sessionStorage.setItem("gloomberry.test.storeSet", "1");
            }
        }, options.store);
    }
    const q = new URLSearchParams({script: "", frame: options.frame ?? "1280x720"});
    if (options.seed !== undefined) q.set("seed", String(options.seed));
    for (const [key, value] of Object.entries(options.query || {})) q.set(key, value);
    await page.goto(server.url + "index.html?" + q.toString(), {waitUntil: "load"});
    const ready = await whenStarted(page);
    if (ready !== "ok") throw new Error("the game did not start: " + ready);
    return page;
}

// Runs fn(...args) in the page as a script of its own would, not as a user
// gesture: puppeteer's page.evaluate counts as one, which would let sound
// start without a touch. Resolves with fn's (awaited) value.
async function quietly(page, fn, ...args) {
    if (!page.gbQuiet) page.gbQuiet = await page.createCDPSession();
    const answer = await page.gbQuiet.send("Runtime.evaluate", {
        expression: `(${fn})(...${JSON.stringify(args)})`,
        awaitPromise: true,
        returnByValue: true,
        userGesture: false,
    });
    if (answer.exceptionDetails)
        throw new Error((answer.exceptionDetails.exception || {}).description || answer.exceptionDetails.text);
    return answer.result.value;
}

// The game's start answer ("ok" or "error: …"), waited for without a user gesture.
async function whenStarted(page, timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    while (!(await quietly(page, () => !!(window.gloomberry && window.gloomberry.ready)))) {
        if (Date.now() > until) throw new Error("the game's page did not load");
        await new Promise((r) => setTimeout(r, 50));
    }
    return quietly(page, () => window.gloomberry.ready);
}

// One protocol line; its answer (shots resolve once their pictures are decoded).
function command(page, line) {
    return quietly(page, (l) => window.gloomberry.command(l), line);
}

function readTrace(page) {
    return quietly(page, () => window.gloomberry.readTrace());
}

// Writes the PNG a "shot PATH" command kept in the page.
async function saveShot(page, shotPath, file) {
    const url = await page.evaluate((p) => window.gloomberry.takeShot(p), shotPath);
    if (!url) return false;
    fs.writeFileSync(file, Buffer.from(url.replace(/^data:image\/png;base64,/, ""), "base64"));
    return true;
}

module.exports = {serve, launch, openGame, quietly, whenStarted, command, readTrace, saveShot};
