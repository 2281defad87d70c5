#!/usr/bin/env node
// A plain static file server for the web build, on 127.0.0.1 only: what
// `bash tools/dev.sh web` serves and what the browser tests load the game
// from. It sends a file's brotli or gzip copy (NAME.br, NAME.gz, written by
// tools/web/site.js) when the browser accepts it, with Content-Encoding and
// Vary: Accept-Encoding, and the file's own type; ETags let the browser
// revalidate what it keeps.
//
//   node tools/web/serve.js build/web/site 8080
//
// For the tests and the benchmarks, serve() also counts what it sends,
// can hold back the answers to some paths until released, can serve
// another folder from now on, and stops at once (open connections too).
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webp": "image/webp",
};
// Best first.
const kEncodings = [["br", ".br"], ["gzip", ".gz"]];

function accepted(header) {
    const out = new Set();
    for (const part of String(header || "").split(",")) {
        const [name, ...params] = part.trim().split(";");
        const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
        if (name && (!q || Number(q[1]) > 0)) out.add(name.trim().toLowerCase());
    }
    return out;
}

// Serves dir. port 0: any free port. options.hold(pathname): true holds the
// answer until server.release(pathname) (or release() for all).
function serve(dir, port = 0, options = {}) {
    let root = path.resolve(dir);
    const stats = {bytes: 0, requests: []};
    const held = [];
    const released = new Set();  // paths held no longer
    const server = http.createServer((req, res) => {
        const url = new URL(req.url, "http://127.0.0.1");
        let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
        if (file !== root && !file.startsWith(root + path.sep)) {
            res.writeHead(403);
            return res.end();
        }
        if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
        const answer = () => send(req, res, url, file);
        if (options.hold && options.hold(url.pathname) && !released.has(url.pathname))
            held.push({pathname: url.pathname, answer});
        else
            answer();
    });

    function send(req, res, url, file) {
        fs.stat(file, (err, st) => {
            if (err || !st.isFile()) {
                res.writeHead(404);
                return res.end();
            }
            const wanted = accepted(req.headers["accept-encoding"]);
            let body = file, size = st.size, encoding = null, tag = `${st.size}-${st.mtimeMs}`;
            for (const [name, suffix] of kEncodings) {
                if (!wanted.has(name)) continue;
                try {
                    const copy = fs.statSync(file + suffix);
                    [body, size, encoding, tag] = [file + suffix, copy.size, name, `${tag}-${name}`];
                    break;
                } catch (e) {}  // no such copy
            }
            const etag = `"${tag}"`;
            const headers = {
                "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                "Cache-Control": "no-cache",
                "ETag": etag,
                "Vary": "Accept-Encoding",
            };
            if (req.headers["if-none-match"] === etag) {
                res.writeHead(304, headers);
                return res.end();
            }
            if (encoding) headers["Content-Encoding"] = encoding;
            headers["Content-Length"] = size;
            res.writeHead(200, headers);
            stats.bytes += size;
            stats.requests.push(url.pathname);
            fs.createReadStream(body).pipe(res);
        });
    }

    return new Promise((resolve, reject) => {
        server.on("error", reject);
        server.listen(port, "127.0.0.1", () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                stats,
                // Serves another folder from now on (a new build on the same address).
                setRoot(next) {
                    root = path.resolve(next);
                },
                // Answers the held requests for pathname (all when none), and later ones at once.
                release(pathname) {
                    for (let i = held.length - 1; i >= 0; i--) {
                        if (pathname !== undefined && held[i].pathname !== pathname) continue;
                        held.splice(i, 1)[0].answer();
                    }
                    if (pathname !== undefined) released.add(pathname);
                    else options.hold = null;
                },
                // Lets the process end while the server still listens (a test that failed before
                // its close).
                unref() {
                    server.unref();
                },
                close: () => new Promise((r) => {
                    server.close(r);
                    server.closeAllConnections();
                }),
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
