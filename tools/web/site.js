#!/usr/bin/env node
// Makes the static site of the web build around the linked game
// (gloomberry.js, gloomberry.wasm), every step deterministic:
//  - the asset packs: packs/NAME.data, each pack's files end to end, as
//    web/packs.tsv splits them (by file stem; a file it does not know goes
//    to the shared pack), and packs.json, their index in download order;
//  - the page (web/index.html), with every language's words of its own
//    (those of po/gloomberry.pot found in web/: its progress line, its
//    hints) from po/, the web app manifest and its icons, 192 and 512 px,
//    scaled from the pack's icon;
//  - "seal": the build's hash over every file, the offline copy's worker
//    (sw.js, from web/sw.js) naming that hash and every file, and brotli and
//    gzip copies (NAME.br, NAME.gz) of each file that shrinks by them, for
//    servers that send them (tools/web/serve.js; docs/web.md).
//
//   node tools/web/site.js --source . --site build/web/site
//   node tools/web/site.js --seal build/web/site     # seal again after changing a file
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const png = require("./png");

const kStartPack = "start";
const kSharedPack = "shared";
const kIconSizes = [192, 512];
// What the worker and the copies leave out: themselves.
const kCompressed = /\.(br|gz)$/;
const kCompressible = /\.(html|js|wasm|json|webmanifest|data)$/;

function walk(dir, base = dir) {
    const out = [];
    for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) out.push(...walk(full, base));
        else if (entry.isFile()) out.push(path.relative(base, full).split(path.sep).join("/"));
    }
    return out.sort();
}

const stemOf = (file) => {
    const dot = file.lastIndexOf("."), slash = file.lastIndexOf("/");
    return dot > slash ? file.slice(0, dot) : file;
};

// stem -> pack, and the packs in the order the table lists them.
function readTable(file) {
    const stems = new Map(), order = [];
    for (const line of fs.readFileSync(file, "utf8").split("\n")) {
        if (!line || line.startsWith("#")) continue;
        const [pack, stem] = line.split("\t");
        stems.set(stem, pack);
        if (!order.includes(pack)) order.push(pack);
    }
    for (const pack of [kSharedPack, kStartPack])
        if (!order.includes(pack)) order.splice(pack === kStartPack ? 0 : 1, 0, pack);
    return {stems, order};
}

function writePacks(assets, tableFile, site) {
    const {stems, order} = readTable(tableFile);
    const members = new Map(order.map((p) => [p, []]));
    for (const file of walk(assets)) {
        let pack = stems.get(stemOf(file));
        if (!pack) {
            console.warn(`site.js: ${file} is not in ${tableFile}: it goes to the ${kSharedPack} pack`);
            pack = kSharedPack;
        }
        members.get(pack).push(file);
    }
    fs.rmSync(path.join(site, "packs"), {recursive: true, force: true});
    fs.mkdirSync(path.join(site, "packs"), {recursive: true});
    const index = {build: "", root: "/assets/2x", order: [], packs: {}};
    for (const [pack, files] of members) {
        if (!files.length) continue;
        const parts = [], list = [];
        let at = 0;
        for (const file of files) {
            const bytes = fs.readFileSync(path.join(assets, file));
            list.push([file, at, bytes.length]);
            parts.push(bytes);
            at += bytes.length;
        }
        const name = `packs/${pack}.data`;
        fs.writeFileSync(path.join(site, name), Buffer.concat(parts));
        index.order.push(pack);
        index.packs[pack] = {file: name, bytes: at, files: list};
    }
    return index;
}

// A catalogue's entries (msgid -> msgstr, an empty or fuzzy one left out) and
// each msgid's "#:" references.
function readPo(file) {
    const entries = new Map(), refs = new Map();
    const unquote = (s) => JSON.parse(s.trim());
    for (const block of fs.readFileSync(file, "utf8").split(/\n\s*\n/)) {
        let field = null, fuzzy = false, where = [];
        const fields = {msgid: "", msgstr: ""};
        for (const line of block.split("\n")) {
            if (line.startsWith("#:")) where.push(...line.slice(2).trim().split(/\s+/));
            else if (line.startsWith("#,") && line.includes("fuzzy")) fuzzy = true;
            else if (line.startsWith("#")) continue;
            else if (/^msg(id|str) /.test(line)) {
                field = line.slice(0, line.indexOf(" "));
                fields[field] = unquote(line.slice(field.length));
            } else if (line.startsWith('"') && field) fields[field] += unquote(line);
        }
        if (!fields.msgid) continue;
        refs.set(fields.msgid, where);
        if (fields.msgstr && !fuzzy) entries.set(fields.msgid, fields.msgstr);
    }
    return {entries, refs};
}

// The page's own words in every language of po/: {"fr": {"Loading…": "Chargement…"}, …}.
function pageWords(poDir) {
    const template = readPo(path.join(poDir, "gloomberry.pot"));
    const own = [...template.refs].filter(([, where]) => where.some((w) => w.startsWith("web/")))
        .map(([id]) => id);
    const out = {};
    for (const file of fs.readdirSync(poDir).filter((f) => f.endsWith(".po")).sort()) {
        const {entries} = readPo(path.join(poDir, file));
        const words = {};
        for (const id of own) if (entries.has(id)) words[id] = entries.get(id);
        out[file.slice(0, -3)] = words;
    }
    return out;
}

function writePage(source, site) {
    const page = fs.readFileSync(path.join(source, "web", "index.html"), "utf8");
    const json = JSON.stringify(pageWords(path.join(source, "po"))).replace(/</g, "\\u003c");
    const marker = '<script id="page-words" type="application/json">{}</script>';
    if (!page.includes(marker)) throw new Error("web/index.html has no " + marker);
    fs.writeFileSync(path.join(site, "index.html"),
                     page.replace(marker, '<script id="page-words" type="application/json">' + json + "</script>"));
}

function writeManifest(iconFile, site) {
    fs.mkdirSync(path.join(site, "icons"), {recursive: true});
    const icon = png.decode(fs.readFileSync(iconFile));
    const icons = kIconSizes.map((size) => {
        const name = `icons/gloomberry-${size}.png`;
        const picture = icon.width === size ? icon : png.scale(icon, size, size);
        fs.writeFileSync(path.join(site, name), png.encode(picture));
        return {src: name, sizes: `${size}x${size}`, type: "image/png", purpose: "any"};
    });
    const manifest = {
        name: "Gloomberry",
        short_name: "Gloomberry",
        description: "Mini-games for children, with a spooky-party theme",
        start_url: "./index.html",
        scope: "./",
        display: "fullscreen",
        orientation: "landscape",
        theme_color: "#2b1a4a",
        background_color: "#000000",
        icons,
    };
    fs.writeFileSync(path.join(site, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");
}

// The hash of the build, the worker that keeps it, and the compressed copies.
function seal(site, workerTemplate) {
    for (const file of walk(site)) if (kCompressed.test(file)) fs.rmSync(path.join(site, file));
    const files = walk(site).filter((f) => f !== "sw.js");
    // A language's pack (packs/lang-fr.data) is fetched by a page that speaks it, and kept then.
    const languagePack = (f) => /^packs\/lang-[^/]*\.data$/.test(f);
    const hash = crypto.createHash("sha256");
    for (const file of files) {
        if (file === "packs.json") continue;  // it carries the hash itself
        hash.update(file + "\0").update(fs.readFileSync(path.join(site, file)));
    }
    const build = hash.digest("hex").slice(0, 16);
    const indexFile = path.join(site, "packs.json");
    const index = JSON.parse(fs.readFileSync(indexFile, "utf8"));
    index.build = build;
    fs.writeFileSync(indexFile, JSON.stringify(index) + "\n");
    const worker = fs.readFileSync(workerTemplate, "utf8")
        .replace("@BUILD@", build)
        .replace("@FILES@", JSON.stringify(["./", ...files.filter((f) => !languagePack(f))]))
        .replace("@LANGUAGE_PACKS@", JSON.stringify(files.filter(languagePack)));
    fs.writeFileSync(path.join(site, "sw.js"), worker);
    for (const file of walk(site)) {
        if (!kCompressible.test(file) && file !== "sw.js") continue;
        const bytes = fs.readFileSync(path.join(site, file));
        const br = zlib.brotliCompressSync(bytes, {params: {
            // The packs are pictures and sounds, compressed already: a quick pass finds what is left.
            [zlib.constants.BROTLI_PARAM_QUALITY]: file.endsWith(".data") ? 5 : 11,
            [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        }});
        const gz = zlib.gzipSync(bytes, {level: file.endsWith(".data") ? 6 : 9});
        // A copy that saves under 5 % is not worth a second file.
        if (br.length < bytes.length * 0.95) fs.writeFileSync(path.join(site, file + ".br"), br);
        if (gz.length < bytes.length * 0.95) fs.writeFileSync(path.join(site, file + ".gz"), gz);
    }
    return build;
}

function main(argv) {
    const option = (name) => {
        const i = argv.indexOf(name);
        return i >= 0 ? argv[i + 1] : undefined;
    };
    const workerTemplate = path.join(__dirname, "..", "..", "web", "sw.js");
    if (option("--seal")) {
        console.log(`site.js: build ${seal(option("--seal"), workerTemplate)}`);
        return;
    }
    const source = option("--source") || ".";
    const site = option("--site") || path.join(source, "build", "web", "site");
    fs.mkdirSync(site, {recursive: true});
    // The single pack of older builds.
    fs.rmSync(path.join(site, "gloomberry.data"), {force: true});
    writePage(source, site);
    const index = writePacks(path.join(source, "assets", "2x"), path.join(source, "web", "packs.tsv"), site);
    fs.writeFileSync(path.join(site, "packs.json"), JSON.stringify(index) + "\n");
    writeManifest(path.join(source, "packaging", "icons", "gloomberry-512.png"), site);
    const build = seal(site, path.join(source, "web", "sw.js"));
    const sizes = index.order.map((p) => `${p} ${(index.packs[p].bytes / 1e6).toFixed(2)} MB`);
    console.log(`site.js: build ${build}; packs: ${sizes.join(", ")}`);
}

module.exports = {seal, stemOf};

if (require.main === module) main(process.argv.slice(2));
