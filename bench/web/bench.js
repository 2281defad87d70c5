#!/usr/bin/env node
// The browser build measured in headless chromium on localhost:
//  - the transfer of a first visit (page, script, wasm and pack) and of a
//    second visit (the browser's cache revalidates: only the page is sent again);
//  - the time from navigation to the first whole frame of the splash (the
//    median of a few fresh visits);
//  - the time to draw one full frame of each scene on WebGL (SwiftShader
//    here), the GPU's work included.
// Prints a Markdown table (docs/performance.md has the last figures).
//
//   node bench/web/bench.js [--visits 5] [--frames 60]
"use strict";

const path = require("path");
const root = path.join(__dirname, "..", "..");
const b = require(path.join(root, "tests", "web", "browser"));

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? Number(args[i + 1]) : fallback;
};
const visits = option("--visits", 5);
const frames = option("--frames", 60);
const site = process.env.GLOOMBERRY_WEB_SITE || path.join(root, "build", "web", "site");

// Each scene as the player's guide reaches it (tools/docs/screenshots.py), by protocol lines.
const toPicker = ["wait 2.5", "tap @play", "wait 4"];
const scenes = [
    ["SplashScene", ["wait 0.4"]],
    ["MainMenuScene", ["wait 2.5"]],
    ["SelectionScene", toPicker],
    ...[1, 3, 4, 5, 6, 7].map((n) => [`Game0${n}Scene`, [...toPicker, `tap @game_${n}`, "wait 2"]]),
    ["Game02SelectionScene", [...toPicker, "tap @game_2", "wait 2"]],
    ["Game02Scene", [...toPicker, "tap @game_2", "wait 2", "tap @theme_1", "wait 2"]],
    ["DoorScene", [...toPicker, "tap @door", "wait 3"]],
];

const median = (xs) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];
const mb = (n) => (n / 1e6).toFixed(1) + " MB";

async function main() {
    const server = await b.serve(site);
    const browser = await b.launch();
    const rows = [];

    // Transfer and first frame: plain visits (the page plays on its own clock).
    const firsts = [];
    let firstBytes = 0, secondBytes = 0, requests = [];
    for (let i = 0; i < visits; i++) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const before = server.stats.bytes;
        await page.goto(server.url + "index.html?seed=7", {waitUntil: "load"});
        await page.waitForFunction(() => window.gloomberry && window.gloomberry.firstFrameAt() !== null,
                                   {timeout: 30000, polling: 20});
        firsts.push(await page.evaluate(() => window.gloomberry.firstFrameAt()));
        if (i === 0) {
            firstBytes = server.stats.bytes - before;
            requests = server.stats.requests.slice();
            const again = server.stats.bytes;
            await page.goto(server.url + "index.html?seed=8", {waitUntil: "load"});
            await page.waitForFunction(() => window.gloomberry && window.gloomberry.firstFrameAt() !== null,
                                       {timeout: 30000, polling: 20});
            secondBytes = server.stats.bytes - again;
        }
        await context.close();
    }
    rows.push(["first visit transfer", mb(firstBytes), "≤ 20 MB", requests.join(" ")]);
    rows.push(["second visit transfer", mb(secondBytes), "", "revalidated from the browser's cache"]);
    rows.push(["splash's first whole frame", median(firsts).toFixed(0) + " ms", "≤ 2000 ms",
               `median of ${visits} fresh visits: ${firsts.map((f) => f.toFixed(0)).join(", ")}`]);

    // Frame times per scene, on the fixed clock so every run shows the same frame.
    for (const [scene, lines] of scenes) {
        const context = await browser.createBrowserContext();
        const page = await b.openGame(browser, server, {seed: 7, page: await context.newPage()});
        for (const line of lines) await b.command(page, line);
        const running = await b.command(page, "expect-scene " + scene);
        if (running !== "ok") throw new Error(`${scene}: ${running}`);
        await page.evaluate(() => window.gloomberry.picturesDecoded());
        await page.evaluate(() => window.gloomberry.timeFrames(5));  // uploads and shader warm-up
        const ms = await page.evaluate((n) => window.gloomberry.timeFrames(n), frames);
        rows.push([`frame: ${scene}`, ms.toFixed(2) + " ms", "", `mean of ${frames} full frames, 1280×720`]);
        await context.close();
    }
    await browser.close();
    await server.close();

    console.log("| measure | value | goal | notes |\n|---|---|---|---|");
    for (const r of rows) console.log(`| ${r.join(" | ")} |`);
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
