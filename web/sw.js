// The offline copy of the game: a service worker that keeps every file of one
// build in a cache named by the build's hash, and serves from it first, so
// the game opens and plays with no network. tools/web/site.js writes the
// site's sw.js from this file, with the hash and the build's files in place.
//
// A new build is a new worker (its hash differs): it fills a cache of its
// own while the old build keeps playing, waits until no page of the old build
// is open, and then replaces the old cache whole; a page never sees files of
// two builds, and never reloads under a child: the next start runs the new build.
"use strict";

const kBuild = "@BUILD@";
const kFiles = @FILES@;
// The languages' packs: a page downloads only its language's, and the worker
// keeps each one a page fetched (packs.js fetches it once more through here).
const kLanguagePacks = @LANGUAGE_PACKS@;
const kCache = "gloomberry-" + kBuild;

self.addEventListener("install", (event) => {
    // "no-cache": the files the page has just downloaded are revalidated, not sent again.
    event.waitUntil(caches.open(kCache).then((cache) =>
        cache.addAll(kFiles.map((file) => new Request(file, {cache: "no-cache"})))));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((k) => k.startsWith("gloomberry-") && k !== kCache)
                                        .map((k) => caches.delete(k))))
        .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(kCache);
        // Every page of the build is the one page, whatever its query (?script, ?seed=7).
        const key = request.mode === "navigate" ? "index.html" : request;
        const kept = await cache.match(key, {ignoreSearch: true});
        if (kept) return kept;
        const response = await fetch(request);
        // Kept while the page reads its own copy (awaiting the cache first would hold the page's).
        if (response.ok && kLanguagePacks.some((file) => url.pathname.endsWith("/" + file)))
            event.waitUntil(cache.put(request, response.clone()));
        return response;
    })());
});
