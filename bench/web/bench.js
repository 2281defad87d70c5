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

const {execFileSync} = require("child_process");
const fs = require("fs");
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

// The scenes and the protocol lines that reach each (shared with the desktop probe).
const table = path.join(__dirname, "scenes.tsv");
const scenes = fs.readFileSync(table, "utf8").split("\n").filter((l) => l && !l.startsWith("#"))
    .map((l) => l.split("\t")).map(([scene, lines]) => [scene, lines.split(";")]);
// The same scenes on the desktop's GL ES 2 renderer (EGL), when it is built.
const probe = process.env.GLOOMBERRY_GLES2_FRAMES ||
              path.join(root, "build", "default", "bench", "web", "gloomberry_gles2_frames");

const median = (xs) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];
const mb = (n) => (n >= 1e6 ? (n / 1e6).toFixed(1) + " MB" : (n / 1e3).toFixed(1) + " kB");

async function main() {
    const server = await b.serve(site);
    const browser = await b.launch();
    const rows = [];

    // Transfer and first frame: plain visits (the page plays on its own clock).
    const firsts = [];
    let firstBytes = 0, secondBytes = 0, requests = [];
    for (let i = 0; i < visits; i++) {
        // The first visit in the profile's own context, which has a disk cache;
        // the others in fresh contexts, which start with nothing cached either.
        const context = i === 0 ? browser.defaultBrowserContext() : await browser.createBrowserContext();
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
        if (i === 0) await page.close();
        else await context.close();
    }
    rows.push(["first visit transfer", mb(firstBytes), "≤ 20 MB", requests.join(" ")]);
    rows.push(["second visit transfer", mb(secondBytes), "", "revalidated from the browser's cache"]);
    rows.push(["splash's first whole frame", median(firsts).toFixed(0) + " ms", "≤ 2000 ms",
               `median of ${visits} fresh visits: ${firsts.map((f) => f.toFixed(0)).join(", ")}`]);

    const desktop = {};
    if (fs.existsSync(probe)) {
        const out = execFileSync(probe, [table, String(frames)], {stdio: ["ignore", "pipe", "ignore"]});
        for (const line of out.toString().split("\n").filter((l) => l)) {
            const [scene, ms] = line.split(" ");
            desktop[scene] = Number(ms);
        }
    }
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
        const gl = desktop[scene] ? `${desktop[scene].toFixed(2)} ms on the desktop's GL ES 2 (EGL)` : "";
        rows.push([`frame: ${scene}`, ms.toFixed(2) + " ms", "", gl]);
        await context.close();
    }
    await browser.close();
    await server.close();

    console.log(`Frames: the mean of ${frames} full frames at 1280×720, the GPU's work included.\n`);
    console.log("| measure | value | goal | notes |\n|---|---|---|---|");
    for (const r of rows) console.log(`| ${r.join(" | ")} |`);
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
