#!/usr/bin/env node
// A plain static file server for the web build, on 127.0.0.1 only: what
// `bash tools/dev.sh web` serves and what the browser tests load the game
// from. It sends no special headers: the game needs none.
//
//   node tools/web/serve.js build/web/site 8080
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
};

// Serves dir; counts the bytes sent (for the benchmarks). port 0: any free port.
function serve(dir, port = 0) {
    const root = path.resolve(dir);
    const stats = {bytes: 0, requests: []};
    const server = http.createServer((req, res) => {
        const url = new URL(req.url, "http://127.0.0.1");
        let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
        if (file !== root && !file.startsWith(root + path.sep)) {
            res.writeHead(403);
            return res.end();
        }
        if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
        fs.stat(file, (err, st) => {
            if (err || !st.isFile()) {
                res.writeHead(404);
                return res.end();
            }
            const etag = `"${st.size}-${st.mtimeMs}"`;
            if (req.headers["if-none-match"] === etag) {
                res.writeHead(304);
                return res.end();
            }
            res.writeHead(200, {
                "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                "Content-Length": st.size,
                "Cache-Control": "no-cache",
                "ETag": etag,
            });
            stats.bytes += st.size;
            stats.requests.push(url.pathname);
            fs.createReadStream(file).pipe(res);
        });
    });
    return new Promise((resolve, reject) => {
        server.on("error", reject);
        server.listen(port, "127.0.0.1", () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                stats,
                close: () => new Promise((r) => server.close(r)),
            });
        });
    });
}

module.exports = {serve};

if (require.main === module) {
    const dir = process.argv[2] || "build/web/site";
    const port = Number(process.argv[3] || 8080);
    serve(dir, port).then((s) => console.log(`Gloomberry on ${s.url} (Ctrl+C stops)`), (e) => {
        console.error(`serve.js: ${e.message}`);
        process.exit(1);
    });
}
