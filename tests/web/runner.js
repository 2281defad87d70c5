#!/usr/bin/env node
// The runner's command line in front of the web build: plays the game in
// headless chromium on the script protocol, so that the desktop runner's
// scripts (tests/e2e) and its line-protocol drivers (tests/games) play the
// browser build unchanged. Understands the options those use:
//
//   runner.js --headless --seed N [--frame WxH] [--store PATH] [--trace PATH|-]
//             --script PATH|-
//
// The store file is put into the page's localStorage before the game starts
// and written back when it ends; "dump PATH" and "shot PATH" land in the
// working folder as the desktop runner writes them. GLOOMBERRY_WEB_SITE
// names the built site (default: build/web/site of this checkout).
"use strict";

const fs = require("fs");
const path = require("path");
const readline = require("readline");
const b = require("./browser");

function parse(argv) {
    const o = {frame: "1280x720"};
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i];
        const value = () => {
            if (i + 1 >= argv.length) fail(`${a} needs a value`);
            return argv[++i];
        };
        if (a === "--headless") continue;
        else if (a === "--seed") o.seed = Number(value());
        else if (a === "--frame") o.frame = value();
        else if (a === "--store") o.store = value();
        else if (a === "--trace") o.trace = value();
        else if (a === "--script") o.script = value();
        else fail(`unknown option ${a}`);
    }
    if (!o.script) fail("--script is needed");
    return o;
}

function fail(why) {
    process.stderr.write(`runner.js: ${why}\n`);
    process.exit(2);
}

async function main() {
    const o = parse(process.argv.slice(2));
    const site = process.env.GLOOMBERRY_WEB_SITE ||
                 path.join(__dirname, "..", "..", "build", "web", "site");
    const server = await b.serve(site);
    const browser = await b.launch();
    let traceOut = null;
    if (o.trace && o.trace !== "-") traceOut = fs.openSync(o.trace, "w");
    const store = o.store && fs.existsSync(o.store) ? fs.readFileSync(o.store, "utf8") : undefined;
    const page = await b.openGame(browser, server, {seed: o.seed, frame: o.frame, store});

    const flushTrace = async () => {
        const lines = await b.readTrace(page);
        if (!lines.length || !o.trace) return;
        const text = lines.join("\n") + "\n";
        if (traceOut !== null) fs.writeSync(traceOut, text);
        else process.stdout.write(text);
    };
    // One command as `--script` runs it: the answer line, after the trace it caused.
    const run = async (line) => {
        const words = line.trim().split(/\s+/);
        let answer;
        if (words[0] === "dump" && words.length === 2 && words[1] !== "-") {
            answer = await b.command(page, "dump -");
            if (!answer.startsWith("error:")) {
                fs.writeFileSync(words[1], answer + "\n");
                answer = "ok";
            }
        } else {
            answer = await b.command(page, line);
            if (words[0] === "shot" && answer === "ok") await b.saveShot(page, words[1], words[1]);
        }
        await flushTrace();
        return answer;
    };
    const ended = () => page.evaluate(() => window.gloomberry.ended());

    let status = 0;
    await flushTrace();
    if (o.script === "-") {
        const input = readline.createInterface({input: process.stdin, terminal: false});
        for await (const line of input) {
            if (await ended()) break;
            const answer = await run(line);
            if (answer === "") continue;  // blank lines and comments get no answer
            process.stdout.write(answer + "\n");
            if (answer.startsWith("error: expected scene ")) {
                status = 1;
                break;
            }
            if (answer.startsWith("error: unknown command") || answer.includes(" takes ")) status = 2;
        }
    } else {
        const lines = fs.readFileSync(o.script, "utf8").split("\n");
        for (let n = 0; n < lines.length && status === 0; n++) {
            if (await ended()) break;
            const answer = await run(lines[n]);
            if (answer === "" || answer === "ok") continue;
            if (answer.startsWith("error: ")) {
                process.stderr.write(`runner.js: ${o.script}: line ${n + 1}: ${answer.slice(7)}\n`);
                status = answer.startsWith("error: expected scene ") ? 1 : 2;
            } else {
                process.stdout.write(answer + "\n");  // "dump -"
            }
        }
    }
    // The end of the script ends the app, as headless runs do.
    if (!(await ended())) await b.command(page, "quit");
    await flushTrace();
    if (o.store) {
        const text = await page.evaluate(() => localStorage.getItem("gloomberry.store"));
        if (text !== null) fs.writeFileSync(o.store, text);
    }
    if (traceOut !== null) fs.closeSync(traceOut);
    await browser.close();
    await server.close();
    process.exit(status);
}

main().catch((e) => {
    process.stderr.write(`runner.js: ${e.stack || e}\n`);
    process.exit(3);
});
