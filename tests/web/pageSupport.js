// What the page's browser tests share: one static server and one chromium for
// a test file (set up before its first test, closed after its last), games
// opened on the script protocol in a browser context of their own, and the
// protocol's steps read back from answers and dumps.
//
//   const g = require("./pageSupport").session();
//   test("…", async () => { const page = await g.freshGame({seed: 7}); await g.play(page, ["wait 1"]); });
"use strict";

const assert = require("node:assert/strict");
const {before, after} = require("node:test");
const path = require("path");
const b = require("./browser");

const site = process.env.GLOOMBERRY_WEB_SITE || path.join(__dirname, "..", "..", "build", "web", "site");

// Registers the file's before and after hooks; the returned helpers use their server and browser.
function session() {
    const g = {server: null, browser: null};
    before(async () => {
        g.server = await b.serve(site);
        g.browser = await b.launch();
    });
    after(async () => {
        await g.browser.close();
        await g.server.close();
    });
    // A page in a context of its own: nothing stored by an earlier test.
    g.freshGame = async (options = {}) => {
        const context = await g.browser.createBrowserContext();
        const page = await context.newPage();
        return b.openGame(g.browser, g.server, {...options, page});
    };
    return Object.assign(g, {play, dumpNode, centre, toPage, traced});
}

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

module.exports = {session};
