// What only the page does, tested in headless chromium: real touch events,
// Web Audio, the store in localStorage across a reload, the back key and
// the browser's back gesture, the highlight ring's keys, links. The game's own paths are played by the
// runner's scripts and drivers through runner.js (see CMakeLists.txt); the
// page on a phone or tablet (sound from a touch, orientation, full screen,
// two tabs, a still screen) in tablet.test.js.
"use strict";

const assert = require("node:assert/strict");
const {test} = require("node:test");
const b = require("./browser");
const g = require("./pageSupport").session();
const {play, dumpNode, centre, toPage, traced, freshGame} = g;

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

    await b.openGame(g.browser, g.server, {seed: 7, page});  // the same profile: a reload
    const again = traced(await b.readTrace(page), "event").map((e) => e.category);
    assert.ok(!again.includes("App launched for the first time"), "firsttime was kept");

    await page.evaluate(() => localStorage.setItem("gloomberry.store", "gloomberry-store 1\nfirsttime=1\nend 00000000\n"));
    await b.openGame(g.browser, g.server, {seed: 7, page});
    const damaged = await b.readTrace(page);
    assert.ok(traced(damaged, "event").some((e) => e.category === "App launched for the first time"),
              "a damaged store reads 0");
    assert.ok(traced(damaged, "log").some((l) => /damaged/.test(l.text)));
    await page.close();
});

test("?calm and ?words switch calm mode and the spoken words on for the visit, not in the store", async () => {
    const page = await freshGame({seed: 7, query: {calm: "", words: "1", scanning: "0"}});
    const logs = traced(await b.readTrace(page), "log").map((l) => l.text);
    assert.ok(logs.includes("For this run: calm"), logs.join("\n"));
    assert.ok(logs.includes("For this run: words"));
    assert.ok(!logs.some((l) => /scanning/.test(l)), "=0 leaves a switch off");
    await play(page, ["wait 1.6", "tap @play", "wait 1.6", "wait 2", "tap @game_4", "wait 3.3",
                      "expect-scene Game04Scene"]);
    const caption = await dumpNode(page, "caption_text");
    assert.ok(caption, "the question's words are shown");
    assert.equal(caption.text, "Watch the hats! Which hat hides the treat?");
    const stored = await page.evaluate(() => localStorage.getItem("gloomberry.store") || "");
    assert.ok(!/settings-(calm|showWords)/.test(stored), stored);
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

test("Tab, Shift+Tab and Enter from the page's keyboard move the highlight ring and tap", async () => {
    const page = await freshGame({seed: 7});
    await play(page, ["wait 1.6", "expect-scene MainMenuScene"]);
    await page.keyboard.press("Tab");
    const first = (await dumpNode(page, "highlight_ring")).target;
    await page.keyboard.press("Tab");
    assert.notEqual((await dumpNode(page, "highlight_ring")).target, first);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal((await dumpNode(page, "highlight_ring")).target, first, "Shift+Tab goes back");
    for (let i = 0; i < 5 && (await dumpNode(page, "highlight_ring")).target !== "play"; ++i)
        await page.keyboard.press("Tab");
    assert.equal((await dumpNode(page, "highlight_ring")).target, "play");
    await page.keyboard.press("Enter");
    await play(page, ["wait 4", "expect-scene SelectionScene"]);
    await page.close();
});

test("a hidden tab stops the frame loop and the clock; shown again, the game goes on", async () => {
    const context = await g.browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(g.server.url + "index.html?seed=7", {waitUntil: "load"});  // playing, on real time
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
    // Hold the decodes the main menu asks for until the frame without them is
    // drawn; the splash's own must be back first (one coming back late is a frame too).
    await page.evaluate(() => window.gloomberry.picturesDecoded());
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

// The share of a label's drawn pixels that are edge tones (neither the text's
// colour nor the panel's), within its bounding box on the canvas: a text
// rasterised at the canvas's own scale has edges a pixel or two wide; one
// rasterised at the design size and magnified has them several pixels wide.
async function edgeShare(page, node) {
    const url = await (async () => {
        assert.equal(await b.command(page, "shot label.png"), "ok");
        return page.evaluate(() => window.gloomberry.takeShot("label.png"));
    })();
    return page.evaluate(async (url, box) => {
        const img = new Image();
        img.src = url;
        await img.decode();
        const c = document.createElement("canvas");
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        const x0 = Math.ceil(Module._gbDesignToCanvas(box[0], box[1] + box[3], 0));
        const y0 = Math.ceil(Module._gbDesignToCanvas(box[0], box[1] + box[3], 1));
        const x1 = Math.floor(Module._gbDesignToCanvas(box[0] + box[2], box[1], 0));
        const y1 = Math.floor(Module._gbDesignToCanvas(box[0] + box[2], box[1], 1));
        const d = g.getImageData(x0, y0, x1 - x0, y1 - y0).data;
        const lum = [];
        for (let i = 0; i < d.length; i += 4) lum.push(0.3 * d[i] + 0.59 * d[i + 1] + 0.11 * d[i + 2]);
        const lo = Math.min(...lum), hi = Math.max(...lum), span = hi - lo;
        // The text is the fewer of the two extremes, the panel the more.
        let edge = 0, dark = 0, light = 0;
        for (const l of lum) {
            const t = (l - lo) / span;
            if (t <= 0.1) ++dark;
            else if (t >= 0.9) ++light;
            else ++edge;
        }
        return edge / (edge + Math.min(dark, light));
    }, url, node.bbox);
}

test("labels are rasterised for the canvas's device pixels at ratios 2 and 3, and laid out alike", async () => {
    const seen = {};
    for (const dpr of [2, 3]) {  // 640 x 360 CSS pixels: frames of 1280 x 720 and 1920 x 1080
        const context = await g.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({width: 640, height: 360, deviceScaleFactor: dpr});
        await b.openGame(g.browser, g.server, {seed: 7, page, frame: ""});
        const canvas = await page.evaluate(() => {
            const c = document.querySelector("canvas");
            return [c.width, c.clientWidth];
        });
        assert.equal(canvas[0], canvas[1] * dpr, "the canvas holds device pixels");
        await play(page, ["wait 2.5", "tap @info", "wait 0.6"]);
        const question = await dumpNode(page, "lock_question");
        assert.ok(question, "the lock's question");
        seen[dpr] = {bbox: question.bbox, edges: await edgeShare(page, question)};
        await context.close();
    }
    // 1280 x 720 and 1920 x 1080 pick the same design: the same layout.
    assert.deepEqual(seen[3].bbox, seen[2].bbox);
    // Measured with linear filtering: 0.31 and 0.26 here; magnified from the
    // design size they are 0.47 and 0.46, the larger frame no sharper than the smaller.
    assert.ok(seen[2].edges < 0.37, `edge tones at 2: ${seen[2].edges}`);
    assert.ok(seen[3].edges < 0.32, `edge tones at 3: ${seen[3].edges}`);
    assert.ok(seen[3].edges < 0.9 * seen[2].edges, `edge tones at 3 and 2: ${seen[3].edges}, ${seen[2].edges}`);
});
