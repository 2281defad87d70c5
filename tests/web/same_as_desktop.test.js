// The same seed and script give the same scenes and trace events on the
// desktop runner (--headless) and in the browser: each end-to-end script is
// played by both, and their traces compared event by event, apart from the
// clock ("t") and the two log lines that name each host's own renderer and
// files (a picture or font the browser could not use would add lines). Every
// shot a script takes is held to the renderer contract (docs/engine.md): the
// browser's, read back from the WebGL canvas (GL's bottom-left origin, drawn
// by the GL ES 2 renderer, clips and all), against the desktop's software
// renderer's. GLOOMBERRY_RUNNER is the desktop runner.
"use strict";

const assert = require("node:assert/strict");
const {execFileSync} = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {test} = require("node:test");
const frames = require("./frames");

const runner = process.env.GLOOMBERRY_RUNNER;
const e2e = path.join(__dirname, "..", "e2e");
const bridge = path.join(__dirname, "runner.js");

function seedOf(script) {
    const m = /^# seed (\d+)$/m.exec(fs.readFileSync(script, "utf8"));
    return m ? m[1] : "7";
}

function events(file) {
    return fs.readFileSync(file, "utf8").split("\n").filter((l) => l).map((l) => {
        const e = JSON.parse(l);
        delete e.t;
        return e;
    }).filter((e) => e.kind !== "log" || !/^(Renderer: |Assets from )/.test(e.text));
}

function play(program, script, dir) {
    fs.mkdirSync(dir, {recursive: true});
    execFileSync(program, ["--headless", "--seed", seedOf(script), "--store", path.join(dir, "store"),
                           "--trace", path.join(dir, "trace.jsonl"), "--script", script],
                 {cwd: dir, stdio: ["ignore", "ignore", "inherit"], env: {...process.env, SDL_AUDIODRIVER: "dummy"}});
    return events(path.join(dir, "trace.jsonl"));
}

const scripts = fs.readdirSync(e2e).filter((f) => f.endsWith(".script")).sort();

for (const name of scripts) {
    test(name, () => {
        assert.ok(runner, "GLOOMBERRY_RUNNER names the desktop runner");
        const work = fs.mkdtempSync(path.join(os.tmpdir(), "gloomberry-same-"));
        try {
            const script = path.join(e2e, name);
            const desktop = play(runner, script, path.join(work, "desktop"));
            const web = play(bridge, script, path.join(work, "web"));
            assert.ok(desktop.filter((e) => e.kind === "scene").length > 1, "the script changes scenes");
            assert.deepEqual(web, desktop);
            const shots = fs.readdirSync(path.join(work, "desktop")).filter((f) => f.endsWith(".png"));
            for (const shot of shots) {
                const d = frames.compareFrames(frames.readPng(path.join(work, "web", shot)),
                                               frames.readPng(path.join(work, "desktop", shot)));
                assert.ok(frames.withinContract(d), `${shot}: ${frames.describe(d)}`);
            }
        } finally {
            fs.rmSync(work, {recursive: true, force: true});
        }
    });
}
