#!/usr/bin/env node
// The browser build measured in headless chromium on localhost:
//  - the first visit, as a family's tablet makes it, under three settings of
//    DevTools' emulation: none, "4G" (Fast 4G) with the CPU slowed four
//    times, and "Fast 3G" with the CPU slowed four times: the bytes before
//    the main menu is interactive (settled: its fade done, every picture
//    drawn), the seconds to the splash's first whole frame and to the
//    interactive menu, and the total blocking time from the first paint to
//    the interactive menu (the long tasks' time over 50 ms); with no
//    throttling also the bytes of the whole first visit (every pack and the
//    offline copy's revalidations);
//  - the second visit in the same profile with the server stopped: the
//    menu comes from the offline copy, with no byte from the network;
//  - the time to draw one full frame of each scene on WebGL (SwiftShader
//    here), the GPU's work included, beside the desktop's GL ES 2 on EGL.
// Prints a Markdown table with the goals (docs/performance.md has the last figures).
//
//   node bench/web/bench.js [--frames 60] [--only visits|frames]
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
const frames = option("--frames", 60);
const only = args.includes("--only") ? args[args.indexOf("--only") + 1] : null;
const {PredefinedNetworkConditions} = require(path.join(root, "tests", "web", "node_modules", "puppeteer-core"));
const site = process.env.GLOOMBERRY_WEB_SITE || path.join(root, "build", "web", "site");

// Every screen of the screen map and the protocol lines that reach it from the launch, as the
// desktop runner lists them (app/ScreenSteps.h; the desktop probe reads the same table).
const runner = process.env.GLOOMBERRY_RUNNER || path.join(root, "build", "default", "desktop", "gloomberry");
const scenes = execFileSync(runner, ["--list-screens"]).toString().split("\n").filter((l) => l)
    .map((l) => l.split("\t")).map(([scene, , , route]) => [scene, route.split(";").filter((c) => c)]);
const kWords = {one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9};

// Sends one line of a route; "answer-lock" reads the open lock's three words and taps their digits.
async function step(page, line) {
    if (line !== "answer-lock") return b.command(page, line);
    const find = (n) => n.name === "lock_question" ? n : (n.children || []).map(find).find((x) => x);
    const question = find(JSON.parse(await b.command(page, "dump -")).root);
    const words = question ? question.text.split(",").map((w) => kWords[w.trim().toLowerCase()]) : [];
    if (words.length !== 3 || words.some((d) => !d)) throw new Error("the parent lock's question was not found");
    for (const d of words) await b.command(page, `tap @digit_${d}`);
    return "ok";
}
// The same scenes on the desktop's GL ES 2 renderer (EGL), when it is built.
const probe = process.env.GLOOMBERRY_GLES2_FRAMES ||
              path.join(root, "build", "default", "bench", "web", "gloomberry_gles2_frames");

const median = (xs) => [...xs].sort((a, c) => a - c)[Math.floor(xs.length / 2)];
const mb = (n) => (n >= 1e6 ? (n / 1e6).toFixed(1) + " MB" : (n / 1e3).toFixed(1) + " kB");

// The goals, with the figures measured on the build before the packs (one
// 10.4 MB pack before the splash, nothing compressed, no offline copy).
const kProfiles = [
    {name: "no throttling", network: null, cpu: 1},
    {name: '"4G" + CPU ×4', network: PredefinedNetworkConditions["Fast 4G"], cpu: 4,
     menuGoal: 6, menuBefore: 16.7, splashBefore: 15},
    {name: '"Fast 3G" + CPU ×4', network: PredefinedNetworkConditions["Fast 3G"], cpu: 4,
     menuGoal: 18, menuBefore: 68, splashBefore: 66},
];
const kBytesBeforeMenuGoal = 2.5e6, kWholeVisitGoal = 8e6, kBlockingGoal = 600;

// The long tasks and the first paint, watched from the page's first line.
function watchLongTasks() {
    window.benchLongTasks = [];
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.benchLongTasks.push([e.startTime, e.duration]);
    }).observe({type: "longtask", buffered: true});
}

// DevTools' emulation on the page's own target (not its picture worker, which
// makes no requests and knows no network emulation). network null: none.
async function emulate(page, network, cpu) {
    const cdp = page.benchSession || (page.benchSession = await page.createCDPSession());
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", network ?
        {offline: false, latency: network.latency, downloadThroughput: network.download,
         uploadThroughput: network.upload} :
        {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await cdp.send("Emulation.setCPUThrottlingRate", {rate: cpu});
}

// One visit of a page: its figures once the main menu is interactive.
async function visit(page, server, profile) {
    await page.evaluateOnNewDocument(watchLongTasks);
    await emulate(page, profile.network, profile.cpu);
    await page.goto(server.url + "index.html?seed=7", {waitUntil: "domcontentloaded"});
    await page.waitForFunction(() => window.gloomberry && window.gloomberry.settledAt("MainMenuScene") !== null,
                               {timeout: 300000, polling: 50});
    return page.evaluate(() => {
        const menu = window.gloomberry.settledAt("MainMenuScene");
        const paint = performance.getEntriesByType("paint").find((e) => e.name === "first-paint");
        const firstPaint = paint ? paint.startTime : 0;
        let blocking = 0;
        for (const [start, duration] of window.benchLongTasks) {
            const from = Math.max(start, firstPaint), to = Math.min(start + duration, menu);
            if (to - from > 50) blocking += to - from - 50;
        }
        let bytes = 0;
        for (const e of [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")])
            if (e.responseEnd <= menu) bytes += e.transferSize;
        return {splash: window.gloomberry.firstFrameAt(), menu, blocking, bytes};
    });
}

async function visits(browser, rows) {
    const s = (ms) => (ms / 1000).toFixed(1) + " s";
    for (const profile of kProfiles) {
        const server = await b.serve(site);
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        const first = await visit(page, server, profile);
        // The rest of the first visit (unthrottled when the menu is in): every pack, then the offline copy.
        await emulate(page, null, 1);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 120000, polling: 100});
        const whole = server.stats.bytes;
        await page.close();
        await server.close();
        const second = await visit(await context.newPage(), server, profile);
        await context.close();

        const p = profile.name;
        rows.push([`${p}: bytes before the interactive menu`, mb(first.bytes), "≤ 2.5 MB", "11.2 MB",
                   first.bytes <= kBytesBeforeMenuGoal ? "yes" : "NO"]);
        if (profile.cpu === 1)
            rows.push([`${p}: whole first visit`, mb(whole), "≤ 8 MB", "11.2 MB", whole <= kWholeVisitGoal ? "yes" : "NO"]);
        rows.push([`${p}: splash's first whole frame`, s(first.splash), "", profile.splashBefore ? `${profile.splashBefore} s` : "", ""]);
        rows.push([`${p}: interactive menu`, s(first.menu), profile.menuGoal ? `≤ ${profile.menuGoal} s` : "",
                   profile.menuBefore ? `${profile.menuBefore} s` : "",
                   profile.menuGoal ? (first.menu <= profile.menuGoal * 1000 ? "yes" : "NO") : ""]);
        rows.push([`${p}: total blocking time, first paint to interactive menu`, first.blocking.toFixed(0) + " ms",
                   profile.cpu > 1 ? "≤ 600 ms" : "", profile.cpu > 1 ? "1.4–2.0 s" : "",
                   profile.cpu > 1 ? (first.blocking <= kBlockingGoal ? "yes" : "NO") : ""]);
        rows.push([`${p}: second visit, offline: interactive menu`, s(second.menu), "comes", "error page",
                   "yes"]);
        rows.push([`${p}: second visit, offline: bytes from the network`, mb(second.bytes), "0", "",
                   second.bytes === 0 ? "yes" : "NO"]);
    }
}

async function main() {
    const browser = await b.launch();
    const rows = [];
    if (only !== "frames") await visits(browser, rows);
    if (only === "visits") return finish(browser, rows);
    const server = await b.serve(site);

    const desktop = {};
    if (fs.existsSync(probe)) {
        const out = execFileSync(probe, [String(frames)], {stdio: ["ignore", "pipe", "ignore"]});
        for (const line of out.toString().split("\n").filter((l) => l)) {
            const [scene, ms] = line.split(" ");
            desktop[scene] = Number(ms);
        }
    }
    // Frame times per scene, on the fixed clock so every run shows the same frame.
    for (const [scene, lines] of scenes) {
        const context = await browser.createBrowserContext();
        const page = await b.openGame(browser, server, {seed: 7, page: await context.newPage()});
        for (const line of lines) await step(page, line);
        const running = await b.command(page, "expect-scene " + scene);
        if (running !== "ok") throw new Error(`${scene}: ${running}`);
        await page.evaluate(() => window.gloomberry.picturesDecoded());
        await page.evaluate(() => window.gloomberry.timeFrames(5));  // uploads and shader warm-up
        const ms = await page.evaluate((n) => window.gloomberry.timeFrames(n), frames);
        const gl = desktop[scene] ? `${desktop[scene].toFixed(2)} ms on the desktop's GL ES 2 (EGL)` : "";
        rows.push([`frame: ${scene}`, ms.toFixed(2) + " ms", "", gl, ""]);
        await context.close();
    }
    await server.close();
    await finish(browser, rows);
}

async function finish(browser, rows) {
    await browser.close();
    console.log(`Frames: the mean of ${frames} full frames at 1280×720, the GPU's work included.\n`);
    console.log("| measure | value | goal | before (one pack) or notes | met |\n|---|---|---|---|---|");
    for (const r of rows) console.log(`| ${r.join(" | ")} |`);
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
