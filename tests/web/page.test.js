// What only the page does, tested in headless chromium: real touch events,
// Web Audio, the store in localStorage across a reload, the back key and
// the browser's back gesture, links. The game's own paths are played by the
// runner's scripts and drivers through runner.js (see CMakeLists.txt).
"use strict";

const assert = require("node:assert/strict");
const {test, before, after} = require("node:test");
const path = require("path");
const b = require("./browser");

const site = process.env.GLOOMBERRY_WEB_SITE || path.join(__dirname, "..", "..", "build", "web", "site");
let server, browser;

before(async () => {
    server = await b.serve(site);
    browser = await b.launch();
});

// A page in a context of its own: nothing stored by an earlier test.
async function freshGame(options = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    return b.openGame(browser, server, {...options, page});
}
after(async () => {
    await browser.close();
    await server.close();
});

async function play(page, lines) {
    for (const line of lines) {
        const answer = await b.command(page, line);
        assert.equal(answer, "ok", `${line}: ${answer}`);
    }
}

async function dumpNode(page, name) {
    const dump = JSON.parse(await b.command(page, "dump -"));
    let found = null;
    const walk = (n) => {
        if (found) return;
        if (n.name === name) found = n;
        (n.children || []).forEach(walk);
    };
    walk(dump.root);
    return found;
}

const centre = (node) => [node.bbox[0] + node.bbox[2] / 2, node.bbox[1] + node.bbox[3] / 2];
const toPage = (page, x, y) => page.evaluate((a, b) => window.gloomberry.designToPage(a, b), x, y);
const traced = (lines, kind) => lines.map((l) => JSON.parse(l)).filter((e) => e.kind === kind);

const kToDecoration = [
    "wait 1.6", "tap @play", "wait 1.6", "wait 2", "tap @game_2", "wait 1.1",
    "tap @theme_1", "wait 1.1", "expect-scene Game02Scene",
];

test("a drag made of touch events moves a decoration piece; a second finger plays no part", async () => {
    const page = await freshGame({seed: 7});
    await play(page, kToDecoration);
    const piece = await dumpNode(page, "piece_11");
    const [fx, fy] = await toPage(page, ...centre(piece));
    const [tx, ty] = await toPage(page, 410, 230);
    const [sx, sy] = await toPage(page, 100, 100);
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
    const finger = (x, y) => ({x, y, id: 1, radiusX: 4, radiusY: 4, force: 1});
    await touch("touchStart", [finger(fx, fy)]);
    const steps = 20;
    for (let i = 1; i <= steps; i++) {
        const p = finger(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
        // Half-way a second finger lands elsewhere and lifts again.
        if (i === 8) await touch("touchStart", [p, {x: sx, y: sy, id: 2}]);
        else if (i >= 9 && i <= 11) await touch("touchMove", [p, {x: sx + i, y: sy, id: 2}]);
        else if (i === 12) await touch("touchEnd", [{x: sx + i, y: sy, id: 2}]);  // lists the lifted
        else await touch("touchMove", [p]);
        await play(page, ["wait 0.017"]);
    }
    await touch("touchEnd", [finger(tx, ty)]);
    await play(page, ["wait 0.3"]);
    const moved = await dumpNode(page, "piece_11");
    const [mx, my] = centre(moved);
    assert.ok(Math.abs(mx - 410) < 25 && Math.abs(my - 230) < 25,
              `piece_11 at ${mx},${my}, not near 410,230 (it started at ${centre(piece)})`);
    const effects = traced(await b.readTrace(page), "effect").map((e) => e.file);
    assert.ok(effects.includes("audio/drop_right.mp3"), `effects: ${effects}`);
    await page.close();
});

test("music asked for before the first touch starts after it; effects reach Web Audio", async () => {
    const page = await freshGame({seed: 7});
    await play(page, ["wait 1.6", "expect-scene MainMenuScene"]);
    const music = traced(await b.readTrace(page), "music").filter((m) => m.op === "play");
    assert.ok(music.length > 0, "the main menu asks for music");
    assert.equal(await page.evaluate(() => window.gloomberry.audioUnlocked()), false);
    const early = await page.evaluate(() => window.gloomberry.audio());
    assert.ok(!early.some((a) => a.op === "music-start"), "no sound before a touch or key");

    await page.keyboard.press("Shift");  // a key is a user gesture; Shift means nothing to the game
    await page.waitForFunction(() => window.gloomberry.audio().some((a) => a.op === "music-start"),
                               {timeout: 10000});
    const started = (await page.evaluate(() => window.gloomberry.audio())).find((a) => a.op === "music-start");
    assert.ok(started.file.endsWith("/" + music[music.length - 1].file), JSON.stringify(started));
    assert.equal(started.loop, true);

    await play(page, ["tap @play"]);
    const effect = traced(await b.readTrace(page), "effect").find((e) => e.op === "play");
    assert.ok(effect, "the play button sounds");
    await page.waitForFunction((f) => window.gloomberry.audio().some(
        (a) => a.op === "effect-start" && a.file.endsWith("/" + f)), {timeout: 10000}, effect.file);
    const state = await page.evaluate(() => window.gloomberry.audio());
    assert.ok(state.find((a) => a.op === "effect-start").volume > 0);
    await page.close();
});

test("the store lives in localStorage: a value survives a reload, a damaged one reads 0", async () => {
    const page = await freshGame({seed: 7});
    const first = traced(await b.readTrace(page), "event").map((e) => e.category);
    assert.ok(first.includes("App launched for the first time"));
    const saved = await page.evaluate(() => localStorage.getItem("gloomberry.store"));
    assert.match(saved, /^gloomberry-store 1\n[^]*firsttime=1\n[^]*end [0-9a-f]{8}\n$/);

    await b.openGame(browser, server, {seed: 7, page});  // the same profile: a reload
    const again = traced(await b.readTrace(page), "event").map((e) => e.category);
    assert.ok(!again.includes("App launched for the first time"), "firsttime was kept");

    await page.evaluate(() => localStorage.setItem("gloomberry.store", "gloomberry-store 1\nfirsttime=1\nend 00000000\n"));
    await b.openGame(browser, server, {seed: 7, page});
    const damaged = await b.readTrace(page);
    assert.ok(traced(damaged, "event").some((e) => e.category === "App launched for the first time"),
              "a damaged store reads 0");
    assert.ok(traced(damaged, "log").some((l) => /damaged/.test(l.text)));
    await page.close();
});

test("the browser's back gesture and Escape are the back key; back on the main menu offers a new game", async () => {
    const page = await freshGame({seed: 7});
    await play(page, kToDecoration);
    await page.evaluate(() => history.back());
    await play(page, ["wait 1.6", "expect-scene Game02SelectionScene"]);
    await page.close();

    const menu = await freshGame({seed: 7});
    await play(menu, ["wait 1.6", "expect-scene MainMenuScene"]);
    assert.equal(await menu.$eval("#ended", (e) => e.hidden), true);
    await menu.keyboard.press("Escape");
    assert.equal(await menu.evaluate(() => window.gloomberry.ended()), true);
    assert.equal(await menu.$eval("#ended", (e) => e.hidden), false, "the tap-to-play-again screen");
    assert.equal(traced(await b.readTrace(menu), "end").length, 1);
    await menu.close();
});

test("a hidden tab stops the frame loop and the clock; shown again, the game goes on", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.url + "index.html?seed=7", {waitUntil: "load"});  // playing, on real time
    await page.waitForFunction(() => window.gloomberry && window.gloomberry.firstFrameAt() !== null);
    const clock = async () => JSON.parse(await b.command(page, "dump -")).t;
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, "hidden", {value: h, configurable: true});
        document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const hiddenAt = await clock();
    await new Promise((r) => setTimeout(r, 400));
    assert.equal(await clock(), hiddenAt, "no frame ran while hidden");
    await setHidden(false);
    await new Promise((r) => setTimeout(r, 400));
    // Shown again the screen is drawn anew; a still one then rests, so any time counts.
    assert.ok((await clock()) > hiddenAt, "the loop runs again");
    await context.close();
});

test("a picture that comes back from the browser's decoder after a frame gets that frame drawn again", async () => {
    const page = await freshGame({seed: 7});
    // Hold the decodes the main menu asks for until the frame without them is drawn.
    await page.evaluate(() => {
        const images = window.Module.gbImages, decode = images.decode.bind(images);
        window.heldDecodes = [];
        images.decode = (id, bytes) => window.heldDecodes.push(() => decode(id, bytes));
    });
    await play(page, ["wait 1.6", "expect-scene MainMenuScene"]);
    const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() =>
        requestAnimationFrame(() => r(window.Module._gbPresentedFrames())))));
    const without = await frames();
    assert.ok(await page.evaluate(() => window.heldDecodes.length) > 0);
    assert.equal(await frames(), without, "a still scene is not drawn again");
    await page.evaluate(() => window.heldDecodes.forEach((go) => go()));
    await page.evaluate(() => window.gloomberry.picturesDecoded());
    assert.ok(await frames() > without, "drawn again with its pictures");
    await page.close();
});

test("a lost WebGL context comes back with the same picture", async () => {
    const page = await freshGame({seed: 7});
    await play(page, ["wait 2.5", "tap @play", "wait 4", "expect-scene SelectionScene"]);
    assert.equal(await b.command(page, "shot before.png"), "ok");
    await page.evaluate(() => new Promise((resolve) => {
        const canvas = window.Module.canvas;
        const lose = canvas.getContext("webgl").getExtension("WEBGL_lose_context");
        canvas.addEventListener("webglcontextrestored", () => setTimeout(resolve, 50), {once: true});
        canvas.addEventListener("webglcontextlost", () => setTimeout(() => lose.restoreContext(), 50),
                                {once: true});
        lose.loseContext();
    }));
    assert.equal(await b.command(page, "shot after.png"), "ok");
    const [before, after] = await page.evaluate(() => [window.gloomberry.takeShot("before.png"),
                                                       window.gloomberry.takeShot("after.png")]);
    assert.ok(before.length > 10000, "a real picture");
    assert.ok(before === after, "the frame after the loss is the frame before it");
    await page.close();
});

test("links behind the parent lock open through the page, as the trace says", async () => {
    const page = await freshGame({seed: 7});
    await play(page, [
        "wait 2", "tap @showcase_holder", "wait 1", "tap @digit_5", "tap @digit_7", "tap @digit_9",
        "wait 2", "expect-scene MoreAppsScene", "tap @info", "wait 1.5", "expect-scene FocusAreasScene",
    ]);
    const before = await page.evaluate(() => window.gloomberry.links());
    assert.deepEqual(before, [], "nothing opened before a link was tapped");
    await play(page, ["tap @close", "wait 1.5", "expect-scene MainMenuScene"]);
    const urls = traced(await b.readTrace(page), "url").map((u) => u.url);
    assert.deepEqual(await page.evaluate(() => window.gloomberry.links()), urls);
    await page.close();
});

// --- the tablet in the hand ----------------------------------------------------

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kWords = {one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9};

// The main menu's info button, the parent lock answered from its question, then the settings page.
async function openSettings(page) {
    await play(page, ["tap @info", "wait 0.5"]);
    const question = (await dumpNode(page, "lock_question")).text;
    for (const word of question.split(",")) await play(page, [`tap @digit_${kWords[word.trim()]}`]);
    await play(page, ["wait 1.5", "expect-scene FocusAreasScene", "tap @settings", "wait 1.5",
                      "expect-scene SettingsScene"]);
}

// The page as a family opens it: on real time, at this viewport; count: every
// animation frame the page asks for is counted in window.framesRequested.
async function playingPage(context, viewport, {count = false} = {}) {
    const page = await context.newPage();
    page.on("pageerror", (e) => process.stderr.write(`page error: ${e.message}\n`));
    await page.setViewport(viewport);
    if (count) {
        await page.evaluateOnNewDocument(() => {
            window.framesRequested = 0;
            const request = window.requestAnimationFrame.bind(window);
            window.requestAnimationFrame = (f) => (window.framesRequested++, request(f));
        });
    }
    await page.goto(server.url + "index.html?seed=7", {waitUntil: "load"});
    assert.equal(await b.whenStarted(page), "ok");
    return page;
}

// A finger's phases from the DevTools protocol, as a touch screen sends them.
async function tapTouch(page, x, y, phases = ["touchStart", "touchEnd"]) {
    if (!page.gbTouch) page.gbTouch = await page.createCDPSession();
    for (const type of phases)
        await page.gbTouch.send("Input.dispatchTouchEvent",
                                {type, touchPoints: type === "touchEnd" ? [] : [{x, y, id: 1}]});
}

// The play button as drawn: its box's corners through the page's own mapping, in page pixels.
async function drawnRatio(page) {
    const play = await dumpNode(page, "play");
    const [x, y, w, h] = play.bbox;
    const [l, t] = await toPage(page, x, y + h), [r, b] = await toPage(page, x + w, y);
    return (r - l) / (b - t);
}

test("a touch screen's first tap on an empty spot of the menu starts the music", async () => {
    const page = await freshGame({seed: 7});
    await play(page, ["wait 1.6", "expect-scene MainMenuScene"]);
    const [x, y] = await toPage(page, 760, 420);  // the night sky, right of the title
    const audio = () => page.evaluate(() => ({
        state: window.Module.gbAudio.context && window.Module.gbAudio.context.state,
        starts: window.gloomberry.audio().filter((a) => a.op === "music-start").length,
    }));
    await tapTouch(page, x, y, ["touchStart"]);
    await sleep(200);
    assert.equal((await audio()).starts, 0, "a finger going down is no gesture to start sound with");
    await tapTouch(page, x, y, ["touchEnd"]);
    await page.waitForFunction(() => window.gloomberry.audio().some((a) => a.op === "music-start"),
                               {timeout: 10000});
    await tapTouch(page, x, y);  // more taps play nothing again
    await sleep(300);
    assert.deepEqual(await audio(), {state: "running", starts: 1});
    assert.equal(await b.command(page, "expect-scene MainMenuScene"), "ok", "the sky is no control");
    await page.close();
});

test("held upright the page asks to turn it and the clock stops; a resize keeps the picture's shape", async () => {
    const context = await browser.createBrowserContext();
    const page = await playingPage(context, {width: 1280, height: 720});
    const clock = async () => JSON.parse(await b.command(page, "dump -")).t;
    const hint = () => page.$eval("#turn", (e) => !e.hidden);
    await page.waitForFunction(() => window.gloomberry.command("expect-scene MainMenuScene") === "ok",
                               {timeout: 10000});
    const ratio = await drawnRatio(page);
    assert.equal(await hint(), false);

    await page.setViewport({width: 390, height: 844});
    await page.waitForFunction(() => window.gloomberry.away());
    assert.equal(await hint(), true, "the turn hint is shown");
    const upright = await clock();
    await sleep(400);
    assert.equal(await clock(), upright, "no time passes while upright");

    await page.setViewport({width: 844, height: 390});
    await page.waitForFunction(() => !window.gloomberry.away());
    assert.equal(await hint(), false);
    await sleep(400);
    assert.ok((await clock()) > upright, "turned back, the game goes on");
    for (const viewport of [{width: 1600, height: 600}, {width: 1024, height: 768}, {width: 1366, height: 768}]) {
        await page.setViewport(viewport);
        await sleep(100);
        const now = await drawnRatio(page);
        assert.ok(Math.abs(now / ratio - 1) < 0.02, `at ${viewport.width}x${viewport.height} the play button's ` +
                  `width-to-height ratio is ${now}, not ${ratio}`);
    }
    // A tap where the button is drawn now presses it.
    const [px, py] = await toPage(page, ...centre(await dumpNode(page, "play")));
    await tapTouch(page, px, py);
    await page.waitForFunction(() => window.gloomberry.command("expect-scene SelectionScene") === "ok",
                               {timeout: 10000});

    // Opened upright, the game starts as it will be once turned: landscape.
    const upright2 = await playingPage(context, {width: 390, height: 844});
    assert.equal(await upright2.$eval("#turn", (e) => !e.hidden), true);
    const dump = JSON.parse(await b.command(upright2, "dump -"));
    assert.deepEqual(dump.design, [540, 320], "the display policy saw 844 x 390");
    await context.close();
});

test("the full-screen button covers no control of any screen and hides in full screen", async () => {
    const screens = [
        ["wait 1.6", "expect-scene MainMenuScene"],
        ["tap @showcase_holder", "wait 1", "tap @digit_5", "tap @digit_7", "tap @digit_9", "wait 2",
         "expect-scene MoreAppsScene"],
        ["tap @settings", "wait 1.5", "expect-scene SettingsScene"],
        ["tap @close", "wait 1.5", "expect-scene MainMenuScene", "tap @play", "wait 4",
         "expect-scene SelectionScene"],
        ["tap @game_6", "wait 1.5", "expect-scene Game06Scene"],
    ];
    for (const frame of ["844x390", "1280x720", "1024x768"]) {
        const [w, h] = frame.split("x").map(Number);
        const page = await freshGame({seed: 7, frame});
        await page.setViewport({width: w, height: h});
        const button = await page.$eval("#fullscreen", (e) => {
            const r = e.getBoundingClientRect();
            return e.hidden ? null : [r.left, r.top, r.right, r.bottom];
        });
        assert.ok(button, "chromium can go full screen: the button is there");
        for (const lines of screens) {
            await play(page, lines);
            const dump = JSON.parse(await b.command(page, "dump -"));
            const controls = [];
            const walk = (n, shown) => {
                shown = shown && n.visible !== false;
                if (shown && n.enabled !== undefined && n.class !== "Menu" && n.bbox) controls.push(n);
                (n.children || []).forEach((c) => walk(c, shown));
            };
            walk(dump.root, true);
            assert.ok(controls.length > 0);
            for (const c of controls) {
                const [x, y, cw, ch] = c.bbox;
                const [l, t] = await toPage(page, x, y + ch), [r, bottom] = await toPage(page, x + cw, y);
                const overlaps = l < button[2] && r > button[0] && t < button[3] && bottom > button[1];
                assert.ok(!overlaps, `${frame} ${dump.scene}: the button covers ${c.name}`);
            }
        }
        await page.close();
    }
    const page = await freshGame({seed: 7});
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await page.$eval("#fullscreen", (e) => e.hidden), true, "hidden in full screen");
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.getElementById("fullscreen").hidden);
    await page.close();
});

test("start in full screen: the first gesture takes the page to full screen", async () => {
    const page = await freshGame({seed: 7});
    await play(page, ["wait 1.6"]);
    await openSettings(page);
    await play(page, ["tap @fullscreen"]);
    await b.openGame(browser, server, {seed: 7, page});  // a reload
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await play(page, ["wait 1.6"]);
    const [x, y] = await toPage(page, 760, 420);
    await tapTouch(page, x, y);
    await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
    await page.close();
});

test("two tabs of the game keep each other's changes to the settings", async () => {
    const context = await browser.createBrowserContext();
    const first = await b.openGame(browser, server, {seed: 7, page: await context.newPage()});
    const second = await b.openGame(browser, server, {seed: 7, page: await context.newPage()});
    for (const page of [first, second]) {
        await play(page, ["wait 1.6"]);
        await openSettings(page);
    }
    await play(first, ["tap @music_minus"]);
    await play(second, ["tap @effects_minus", "tap @effects_minus"]);
    await play(first, ["tap @voice_minus", "tap @voice_minus", "tap @voice_minus"]);
    const values = async (page) => {
        const out = [];
        for (const name of ["music_value", "effects_value", "voice_value"]) out.push((await dumpNode(page, name)).text);
        return out;
    };
    // The other tab's writes are seen at once: the page opened again shows them all.
    await play(second, ["tap @close", "wait 1.5", "expect-scene MainMenuScene"]);
    await openSettings(second);
    assert.deepEqual(await values(second), ["90%", "80%", "70%"]);
    await b.openGame(browser, server, {seed: 7, page: first});  // a reload
    await play(first, ["wait 1.6"]);
    await openSettings(first);
    assert.deepEqual(await values(first), ["90%", "80%", "70%"]);
    await context.close();
});

test("a full or refusing storage and a damaged store: the game plays and the settings page says so", async () => {
    const cases = [
        {what: "storage full", line: /cannot be saved/, setUp: (page) => page.evaluateOnNewDocument(() => {
            Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        })},
        {what: "a damaged store", line: /damaged/, store: "gloomberry-store 1\nfirsttime=1\nend 00000000\n"},
    ];
    for (const c of cases) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        if (c.setUp) await c.setUp(page);
        await b.openGame(browser, server, {seed: 7, page, store: c.store});
        await play(page, ["wait 1.6", "expect-scene MainMenuScene"]);
        await openSettings(page);
        const line = await dumpNode(page, "store_trouble");
        assert.ok(line && c.line.test(line.text), `${c.what}: ${line && line.text}`);
        await play(page, ["tap @music_minus"]);
        assert.equal((await dumpNode(page, "music_value")).text, "90%", `${c.what}: the settings still work`);
        await context.close();
    }
});

test("a still screen asks for no animation frames; a tap brings them back at once", async () => {
    const context = await browser.createBrowserContext();
    const page = await playingPage(context, {width: 1280, height: 720}, {count: true});
    await page.waitForFunction(() => window.gloomberry.command("expect-scene MainMenuScene") === "ok",
                               {timeout: 10000});
    await play(page, ["wait 1"]);  // the fade to the menu is over: taps reach it
    await openSettings(page);
    await page.waitForFunction(() => !window.gloomberry.framesAsked(), {timeout: 5000});
    const before = await page.evaluate(() => window.framesRequested);
    await sleep(5000);
    assert.equal(await page.evaluate(() => window.framesRequested), before, "no frame asked for in 5 s");
    const [x, y] = await toPage(page, 540, 20);  // the panel's lower edge: no control
    await tapTouch(page, x, y, ["touchStart"]);
    assert.ok(await page.evaluate(() => window.framesRequested) > before, "the touch asked for a frame");
    await tapTouch(page, x, y, ["touchEnd"]);
    await context.close();
});

test("engine log lines go to the console's debug level", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const levels = [];
    page.on("console", (m) => levels.push([m.type(), m.text()]));
    await b.openGame(browser, server, {seed: 7, page});
    await play(page, ["wait 1.6", "key 1004"]);  // a key the menu logs
    await sleep(100);
    const logged = levels.filter(([, text]) => /Key with keycode 1004 pressed/.test(text));
    assert.deepEqual(logged.map(([type]) => type), ["debug"]);
    assert.deepEqual(levels.filter(([type]) => type === "warning" || type === "warn"), []);
    await context.close();
});
