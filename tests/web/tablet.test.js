// The page in a family's hands, in headless chromium with touch events from
// the DevTools protocol: sound from the first tap's end, the device held
// upright and turned back, resizes that keep the picture's shape, the
// full-screen button and setting, two tabs of one store, the store's trouble
// on the settings page, a still screen that asks for no frames, and the
// console's levels.
"use strict";

const assert = require("node:assert/strict");
const {test} = require("node:test");
const b = require("./browser");
const g = require("./pageSupport").session();
const {play, dumpNode, centre, toPage, traced, freshGame} = g;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const kWords = {one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9};

// The main menu's info button, the parent lock answered from its question, then the settings page.
async function openSettings(page) {
    // A visitor's page gets the grown-ups' pack in the background: until then the lock's
    // right answer would lead to the waiting screen.
    await page.waitForFunction(() => window.Module.gbPacks.readyPacks().includes("parents"),
                               {timeout: 60000});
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
    await page.goto(g.server.url + "index.html?seed=7", {waitUntil: "load"});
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
    const context = await g.browser.createBrowserContext();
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
    // Hidden once the page hears it is in full screen.
    await page.waitForFunction(() => document.getElementById("fullscreen").hidden, {timeout: 5000});
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.getElementById("fullscreen").hidden);
    await page.close();
});

test("start in full screen: the first gesture takes the page to full screen", async () => {
    const page = await freshGame({seed: 7});
    await play(page, ["wait 1.6"]);
    await openSettings(page);
    await play(page, ["tap @fullscreen"]);
    await b.openGame(g.browser, g.server, {seed: 7, page});  // a reload
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    await play(page, ["wait 1.6"]);
    const [x, y] = await toPage(page, 760, 420);
    await tapTouch(page, x, y);
    await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
    await page.close();
});

test("two tabs of the game keep each other's changes to the settings", async () => {
    const context = await g.browser.createBrowserContext();
    const first = await b.openGame(g.browser, g.server, {seed: 7, page: await context.newPage()});
    const second = await b.openGame(g.browser, g.server, {seed: 7, page: await context.newPage()});
    for (const page of [first, second]) {
        await play(page, ["wait 1.6"]);
        await openSettings(page);
    }
    // Turn by turn, as a person switches tabs: each tab's writes have reached the
    // other tab (the browser carries them over in a few milliseconds) before it changes more.
    const stored = (page) => b.quietly(page, () => localStorage.getItem("gloomberry.store"));
    const turn = async (page, other, lines) => {
        await play(page, lines);
        const written = await stored(page);
        while ((await stored(other)) !== written) await sleep(10);
    };
    await turn(first, second, ["tap @music_minus"]);
    await turn(second, first, ["tap @effects_minus", "tap @effects_minus"]);
    await turn(first, second, ["tap @voice_minus", "tap @voice_minus", "tap @voice_minus"]);
    const values = async (page) => {
        const out = [];
        for (const name of ["music_value", "effects_value", "voice_value"]) out.push((await dumpNode(page, name)).text);
        return out;
    };
    // The other tab's writes are seen at once: the page opened again shows them all.
    await play(second, ["tap @close", "wait 1.5", "expect-scene MainMenuScene"]);
    await openSettings(second);
    assert.deepEqual(await values(second), ["90%", "80%", "70%"]);
    await b.openGame(g.browser, g.server, {seed: 7, page: first});  // a reload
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
        const context = await g.browser.createBrowserContext();
        const page = await context.newPage();
        if (c.setUp) await c.setUp(page);
        await b.openGame(g.browser, g.server, {seed: 7, page, store: c.store});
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
    const context = await g.browser.createBrowserContext();
    const page = await playingPage(context, {width: 1280, height: 720}, {count: true});
    await page.waitForFunction(() => window.gloomberry.command("expect-scene MainMenuScene") === "ok",
                               {timeout: 10000});
    await play(page, ["wait 1"]);  // the fade to the menu is over: taps reach it
    await openSettings(page);
    await b.quietly(page, () => window.gloomberry.picturesDecoded());  // none comes back later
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
    const context = await g.browser.createBrowserContext();
    const page = await context.newPage();
    const levels = [];
    page.on("console", (m) => levels.push([m.type(), m.text()]));
    await b.openGame(g.browser, g.server, {seed: 7, page});
    await play(page, ["wait 1.6", "key 1004"]);  // a key the menu logs
    await sleep(100);
    // Every line of the engine's log reached the console, and only at its debug level.
    const lines = traced(await b.readTrace(page), "log").map((l) => l.text);
    assert.ok(lines.includes("Key with keycode 1004 pressed"), JSON.stringify(lines));
    for (const line of new Set(lines)) {
        const seen = levels.filter(([, text]) => text === line || text === "gloomberry: " + line);
        assert.ok(seen.length > 0 && seen.every(([type]) => type === "debug"), `${line}: ${JSON.stringify(seen)}`);
    }
    await context.close();
});
