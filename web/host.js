// The page's half of the browser host, run inside the game's script (an
// Emscripten --pre-js): the backends the C++ side calls (pictures, labels,
// Web Audio, links, the trace), the page around the canvas (size, input,
// visibility, frame loop, the end screen), and window.gloomberry, the
// script protocol of `gloomberry --script -` for drivers.
"use strict";

// A 2D canvas off the page (an element where OffscreenCanvas is missing).
function gbCanvas(w, h) {
    if (typeof OffscreenCanvas !== "undefined") return new OffscreenCanvas(w, h);
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
}

// --- pictures: decoded by the browser, handed back between frames ------------
// The decode and the read-back of the pixels (a canvas 2D's getImageData, a
// long copy) run on a worker where the browser draws there (OffscreenCanvas),
// so the main thread only copies the pixels in: a menu's dozen pictures no
// longer hold up its frames. Elsewhere they run on the main thread, the same way.
// The blob's type is the picture's own, read from its first bytes ("RIFF....WEBP" or PNG's
// signature): browsers that trust the type over the bytes then decode both kinds.
function gbDecodeInto() {
    const typeOf = (b) => (b.length >= 12 && b[0] === 0x52 && b[1] === 0x49 && b[2] === 0x46 &&
                           b[3] === 0x46 && b[8] === 0x57 && b[9] === 0x45 && b[10] === 0x42 &&
                           b[11] === 0x50) ? "image/webp" : "image/png";
    return async (bytes) => {
        const bitmap = await createImageBitmap(new Blob([bytes], {type: typeOf(bytes)}),
                                               {premultiplyAlpha: "none", colorSpaceConversion: "none"});
        const w = bitmap.width, h = bitmap.height;
        const g = gbCanvas(w, h).getContext("2d", {willReadFrequently: true});
        g.drawImage(bitmap, 0, 0);
        bitmap.close();
        return {w, h, pixels: g.getImageData(0, 0, w, h).data};
    };
}

function gbDecodeWorker() {
    if (typeof Worker === "undefined" || typeof OffscreenCanvas === "undefined") return null;
    const source = `"use strict";
        ${gbCanvas.toString()}
        const decode = (${gbDecodeInto.toString()})();
        onmessage = (e) => decode(e.data.bytes).then(
            (p) => postMessage({id: e.data.id, w: p.w, h: p.h, pixels: p.pixels}, [p.pixels.buffer]),
            () => postMessage({id: e.data.id}));`;
    try {
        return new Worker(URL.createObjectURL(new Blob([source], {type: "text/javascript"})));
    } catch (e) {
        return null;
    }
}

Module.gbImages = {
    pending: 0,
    shots: {},
    worker: undefined,  // made at the first picture
    onMainThread: gbDecodeInto(),
    decode(id, bytes) {
        this.pending++;
        if (this.worker === undefined) {
            this.worker = gbDecodeWorker();
            if (this.worker) this.worker.onmessage = (e) => this.done(e.data.id, e.data);
        }
        if (this.worker) {
            this.worker.postMessage({id, bytes}, [bytes.buffer]);
            return;
        }
        this.onMainThread(bytes).then((p) => this.done(id, p), () => this.done(id, {}));
    },
    // The pixels back (none when the picture did not decode): into the engine's image.
    done(id, picture) {
        if (picture.pixels) {
            const at = Module._gbImagePixels(id, picture.w, picture.h);
            if (at) HEAPU8.set(picture.pixels, at);
        }
        this.pending--;
        Module._gbImageDone(id);
        Module.gbHost.changed();
    },
    keepShot(path, rgba, w, h) {
        const c = document.createElement("canvas");  // toDataURL: an element's
        c.width = w;
        c.height = h;
        c.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
        this.shots[path] = c.toDataURL("image/png");
        return true;
    },
};

// --- labels: canvas 2D text in the pack's fonts ------------------------------
Module.gbFonts = {
    families: new Map(),  // normalised file path -> FontFace family
    normal(path) { return path.replace(/\/(\.\/)+/g, "/").replace(/\/\/+/g, "/"); },
    // A font of a pack that just arrived (web/packs.js), usable once the promise resolves.
    async register(path, bytes) {
        const family = "gloomberry-font-" + this.families.size;
        this.families.set(this.normal(path), family);
        const face = new FontFace(family, bytes);
        await face.load();
        document.fonts.add(face);
    },
    known(path) { return this.families.has(this.normal(path)); },
    context(w, h) {
        if (!this.canvas) {
            this.canvas = gbCanvas(1, 1);
            this.g = this.canvas.getContext("2d", {willReadFrequently: true});
        }
        if (w && (this.canvas.width < w || this.canvas.height < h)) {
            this.canvas.width = Math.max(this.canvas.width, w);
            this.canvas.height = Math.max(this.canvas.height, h);
        }
        return this.g;
    },
    setFont(g, path, size) {
        g.font = size + 'px "' + this.families.get(this.normal(path)) + '"';
        g.textBaseline = "alphabetic";
        g.textAlign = "left";
    },
    width(path, size, text) {
        const g = this.context();
        this.setFont(g, path, size);
        return Math.ceil(g.measureText(text).width);
    },
    metrics(path, size) {
        const g = this.context();
        this.setFont(g, path, size);
        const m = g.measureText("Hg");
        return {ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent};
    },
    lineSkip(path, size) {
        const m = this.metrics(path, size);
        return Math.ceil(m.ascent + m.descent);
    },
    draw(path, size, lines, at, rgba, w, h) {
        const g = this.context(w, h);
        g.clearRect(0, 0, w, h);
        this.setFont(g, path, size);
        g.fillStyle = "#fff";
        const ascent = this.metrics(path, size).ascent;
        lines.forEach((line, i) => g.fillText(line, at[2 * i], at[2 * i + 1] + ascent));
        const px = g.getImageData(0, 0, w, h).data;
        for (let i = 3; i < px.length; i += 4) rgba[i] = px[i];
    },
};

// --- sound: Web Audio, started by the first touch or key -----------------------
// The AudioContext itself is made at that first gesture: made earlier, it
// costs the page's start its set-up and would only wait, suspended.
Module.gbAudio = {
    context: null,
    unlocked: false,
    paused: false,
    buffers: new Map(),  // path -> Promise of an AudioBuffer
    preloads: new Set(),  // asked for before the context was made
    music: {wanted: null, source: null, volume: 1},
    effects: {volume: 1, playing: new Set(), nextId: 1},
    received: [],  // what reached Web Audio, for tests: {op, file, ...}
    graph() {
        if (!this.context) {
            const C = window.AudioContext || window.webkitAudioContext;
            if (!C) return null;
            this.context = new C();
            this.musicGain = this.context.createGain();
            this.musicGain.connect(this.context.destination);
            this.effectsGain = this.context.createGain();
            this.effectsGain.connect(this.context.destination);
            this.musicGain.gain.value = this.music.volume;
            this.effectsGain.gain.value = this.effects.volume;
        }
        return this.context;
    },
    unlock() {
        if (this.unlocked || !this.graph()) return;
        this.unlocked = true;
        if (this.paused) this.context.suspend();
        else this.context.resume();
        for (const path of this.preloads) this.load(path).catch(() => {});
        this.preloads.clear();
        if (this.music.wanted) this.startMusic();
    },
    load(path) {
        if (!this.buffers.has(path)) {
            let bytes;
            try {
                bytes = FS.readFile(path);
            } catch (e) {
                this.buffers.set(path, Promise.reject(e));
                return this.buffers.get(path);
            }
            this.buffers.set(path, this.context.decodeAudioData(bytes.buffer.slice(0)));
        }
        return this.buffers.get(path);
    },
    call(op, path, a) {
        const live = this.unlocked;  // the context is made at the first gesture
        switch (op) {
            case "preload":
                if (live) this.load(path).catch(() => {});
                else this.preloads.add(path);
                break;
            case "playMusic":
                this.music.wanted = {path, loop: a !== 0};
                if (live) this.startMusic();
                break;
            case "stopMusic":
                this.music.wanted = null;
                this.stopMusicSource();
                this.received.push({op: "music-stop"});
                break;
            case "musicVolume":
                this.music.volume = a;
                if (live) this.musicGain.gain.value = a;
                this.received.push({op: "music-volume", value: a});
                break;
            case "effectsVolume":
                this.effects.volume = a;
                if (live) this.effectsGain.gain.value = a;
                this.received.push({op: "effects-volume", value: a});
                break;
            case "stopEffects":
                for (const s of this.effects.playing) s.stop();
                this.effects.playing.clear();
                break;
            case "pause":
                this.paused = true;
                if (live) this.context.suspend();
                break;
            case "resume":
                this.paused = false;
                if (live) this.context.resume();
                break;
        }
    },
    stopMusicSource() {
        if (this.music.source) this.music.source.stop();
        this.music.source = null;
    },
    startMusic() {
        const wanted = this.music.wanted;
        this.stopMusicSource();
        this.load(wanted.path).then((buffer) => {
            if (this.music.wanted !== wanted) return;  // another request came first
            this.stopMusicSource();
            const s = this.context.createBufferSource();
            s.buffer = buffer;
            s.loop = wanted.loop;
            s.connect(this.musicGain);
            s.start();
            this.music.source = s;
            this.received.push({op: "music-start", file: wanted.path, loop: wanted.loop,
                                volume: this.musicGain.gain.value});
        }, () => {});
    },
    // Effects before the first touch are moments that have passed: they are not kept.
    playEffect(path, loop, pitch, pan, gain) {
        if (!this.unlocked) return 0;
        const id = this.effects.nextId++;
        this.load(path).then((buffer) => {
            const c = this.context;
            const s = c.createBufferSource();
            s.buffer = buffer;
            s.loop = loop;
            s.playbackRate.value = pitch > 0 ? pitch : 1;
            const g = c.createGain();
            g.gain.value = gain;
            let last = g;
            if (c.createStereoPanner) {
                const p = c.createStereoPanner();
                p.pan.value = Math.max(-1, Math.min(1, pan));
                g.connect(p);
                last = p;
            }
            last.connect(this.effectsGain);
            s.connect(g);
            s.onended = () => this.effects.playing.delete(s);
            this.effects.playing.add(s);
            s.start();
            this.received.push({op: "effect-start", file: path, gain,
                                volume: this.effectsGain.gain.value});
        }, () => {});
        return id;
    },
};

// --- links: a new tab ----------------------------------------------------------
Module.gbLinks = {
    opened: [],
    open(url) {
        this.opened.push(url);
        window.open(url, "_blank", "noopener,noreferrer");
        return true;
    },
};

// --- the page ------------------------------------------------------------------
Module.gbHost = (() => {
    const query = new URLSearchParams(window.location.search);
    const scripted = query.has("script");
    const echo = query.has("console");
    let traceLines = [];
    let started = false, frameId = 0, last = null, firstFrameAt = null;
    const settledAt = {};  // scene class -> when it first settled, drawn
    const kBackgroundAfter = 5;  // seconds
    let finger = null;  // the pointer id of the one finger that plays
    let readyResolve;
    const ready = new Promise((r) => (readyResolve = r));
    const canvas = () => Module.canvas;

    function trace(line) {
        traceLines.push(line);
        if (echo) console.log("gloomberry " + line);
    }

    // Canvas pixels of a pointer event: the display policy saw the canvas's
    // pixel size, whatever CSS size it is shown at now.
    function toPixel(e) {
        const r = canvas().getBoundingClientRect();
        return [(e.clientX - r.left) * canvas().width / r.width,
                (e.clientY - r.top) * canvas().height / r.height];
    }

    function loop(time) {
        frameId = 0;
        if (!started || document.hidden) return;
        const dt = last === null ? 1 / 60 : (time - last) / 1000;
        last = time;
        const whole = Module._gbPendingPictures() === 0;
        const presented = Module._gbPresentedFrames();
        Module._gbFrame(dt);
        // The first frame shown whole: drawn with every picture back.
        if (firstFrameAt === null && whole && Module._gbPresentedFrames() > presented)
            firstFrameAt = performance.now();
        noteSettled();
        if (Module._gbEnded()) return showEnd();
        schedule();
    }
    function noteSettled() {
        const scene = UTF8ToString(Module._gbSettledScene());
        if (!scene || scene in settledAt) return;
        settledAt[scene] = performance.now();
        // The first screen has given way to the next and that one is up (the
        // splash, then the main menu): the other packs may have the network now.
        if (Object.keys(settledAt).length >= 2) Module.gbPacks.loadRest();
    }
    function schedule() {
        if (!frameId && started && !document.hidden) frameId = requestAnimationFrame(loop);
    }

    function showEnd() {
        const end = document.getElementById("ended");
        if (end) end.hidden = false;
    }

    const kKeys = {Enter: 40, Space: 44, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82};
    function keyCode(e) {
        if (e.key === "Escape" || e.key === "GoBack" || e.key === "BrowserBack") return Module._gbBackKeyCode();
        // The desktop's codes: 1000 and the key's USB usage (SDL's scancode).
        let m = /^Key([A-Z])$/.exec(e.code);
        if (m) return 1000 + 4 + m[1].charCodeAt(0) - 65;
        m = /^Digit([0-9])$/.exec(e.code);
        if (m) return 1000 + 30 + (m[1] === "0" ? 9 : Number(m[1]) - 1);
        return kKeys[e.code] ? 1000 + kKeys[e.code] : -1;
    }

    function wireInput() {
        const c = canvas();
        c.addEventListener("pointerdown", (e) => {
            Module.gbAudio.unlock();
            if (finger !== null) return;  // a second finger plays no part
            finger = e.pointerId;
            try { c.setPointerCapture(e.pointerId); } catch (err) {}
            Module._gbTouch(0, ...toPixel(e));
            e.preventDefault();
            changed();
        });
        c.addEventListener("pointermove", (e) => {
            if (e.pointerId !== finger) return;
            Module._gbTouch(1, ...toPixel(e));
            changed();
        });
        const end = (phase) => (e) => {
            if (e.pointerId !== finger) return;
            finger = null;
            Module._gbTouch(phase, ...toPixel(e));
            changed();
        };
        c.addEventListener("pointerup", end(2));
        c.addEventListener("pointercancel", end(3));
        c.addEventListener("contextmenu", (e) => e.preventDefault());
        const key = (down) => (e) => {
            if (down) Module.gbAudio.unlock();
            if (e.repeat) return;
            const code = keyCode(e);
            if (code < 0) return;
            Module._gbKey(code, down ? 1 : 0);
            e.preventDefault();
            changed();
        };
        window.addEventListener("keydown", key(true));
        window.addEventListener("keyup", key(false));
        // The browser's back gesture is the back key: a history entry of our
        // own is always there to go back from.
        history.pushState({gloomberry: true}, "");
        window.addEventListener("popstate", () => {
            if (Module._gbEnded()) return;
            history.pushState({gloomberry: true}, "");
            const back = Module._gbBackKeyCode();
            Module._gbKey(back, 1);
            Module._gbKey(back, 0);
            changed();
        });
        document.addEventListener("visibilitychange", () => {
            // A scripted page goes to the background only by command.
            if (!scripted) {
                Module._gbVisibility(document.hidden ? 1 : 0);
                Module.gbAudio.call(document.hidden ? "pause" : "resume", "", 0);  // quiet while hidden
            }
            last = null;
            schedule();
        });
    }

    // Something may need drawing (a picture came back, a touch): with the
    // frame loop running, the next frame sees it. An input may have ended the game.
    function changed() {
        if (started && Module._gbEnded()) return showEnd();
        schedule();
    }

    async function start() {
        const c = canvas();
        let w, h;
        const frame = /^(\d+)x(\d+)$/.exec(query.get("frame") || "");
        if (frame) {
            w = Number(frame[1]);
            h = Number(frame[2]);
        } else {
            const dpr = window.devicePixelRatio || 1;
            w = Math.max(1, Math.round(c.clientWidth * dpr));
            h = Math.max(1, Math.round(c.clientHeight * dpr));
        }
        c.width = w;
        c.height = h;
        const seed = query.has("seed") ? Number(query.get("seed")) >>> 0 : -1;
        const ok = Module._gbStart(w, h, seed, scripted ? 1 : 0);
        wireInput();
        started = !!ok;
        const status = document.getElementById("status");
        if (status) status.hidden = true;
        schedule();
        readyResolve(ok ? "ok" : "error: the game did not start");
        // What a child waits for comes first: the other packs start once the
        // second screen is up (noteSettled), or after kBackgroundAfter at the
        // latest; a scripted page has no real time to wait in.
        if (scripted) Module.gbPacks.loadRest();
        else setTimeout(() => Module.gbPacks.loadRest(), kBackgroundAfter * 1000);
    }

    // Resolves once no picture is out with the browser's decoder.
    function picturesDecoded() {
        return new Promise((resolve) => {
            const poll = () => (Module._gbPendingPictures() === 0 ? resolve() : setTimeout(poll, 5));
            poll();
        });
    }

    function command(line) {
        const run = () => {
            const answer = ccall("gbCommand", "string", ["string"], [String(line)]);
            changed();
            return answer;
        };
        // A shot needs every picture of the frame: the answer is a promise.
        if (/^\s*shot\s/.test(line)) return picturesDecoded().then(run);
        return run();
    }

    window.gloomberry = {
        ready,
        scripted,
        command,
        // The trace lines since the last call (each a JSON object, as --trace writes them).
        readTrace() {
            const out = traceLines;
            traceLines = [];
            return out;
        },
        takeShot(path) {
            const url = Module.gbImages.shots[path];
            delete Module.gbImages.shots[path];
            return url || null;
        },
        audio: () => Module.gbAudio.received.slice(),
        audioUnlocked: () => Module.gbAudio.unlocked,
        links: () => Module.gbLinks.opened.slice(),
        ended: () => !!Module._gbEnded(),
        // A design point of the running scene in CSS pixels of the page.
        designToPage(x, y) {
            const r = canvas().getBoundingClientRect();
            return [r.left + Module._gbDesignToCanvas(x, y, 0) * r.width / canvas().width,
                    r.top + Module._gbDesignToCanvas(x, y, 1) * r.height / canvas().height];
        },
        picturesDecoded,
        // Milliseconds from the start of the page's navigation to the first whole frame.
        firstFrameAt: () => firstFrameAt,
        // Milliseconds from the navigation to the first frame of the scene settled (null: not yet).
        settledAt: (scene) => (scene in settledAt ? settledAt[scene] : null),
        timeFrames: (n) => Module._gbTimeFrames(n),
    };

    return {trace, start, changed};
})();

// The WebGL context is made while the start pack downloads (it takes a
// while on a software rasterizer), after this script has set the wasm's
// download going; the renderer later gets this same context, with these
// attributes (web/WebRenderer.cpp asks for the same).
setTimeout(() => {
    try {
        Module.canvas.getContext("webgl", {alpha: false, depth: false, stencil: false, antialias: false,
                                           premultipliedAlpha: false, preserveDrawingBuffer: false});
    } catch (e) {}
}, 0);

Module.onRuntimeInitialized = () => {
    Module.gbHost.start();
};
