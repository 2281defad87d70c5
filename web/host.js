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
// Browsers let a context start only inside a user gesture's handler: a touch's
// end, a click or a key (a finger going down is none). Every such gesture tries
// again until the context runs, and a context found suspended while the page
// is shown (iOS suspends it again after an app switch) is resumed. The
// AudioContext itself is made at that first gesture: made earlier, it costs
// the page's start its set-up and would only wait, suspended.
Module.gbAudio = {
    context: null,
    unlocked: false,
    paused: false,
    buffers: new Map(),  // path -> Promise of an AudioBuffer
    preloads: new Set(),  // asked for before the context was made
    music: {wanted: null, source: null, volume: 1},
    // sounding: the ids of effects asked for and not yet ended or stopped (a
    // buffer still loading counts), which the engine asks about to time a voice.
    effects: {volume: 1, playing: new Set(), sounding: new Set(), nextId: 1},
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
            this.context.addEventListener("statechange", () => this.wake());
            for (const path of this.preloads) this.load(path).catch(() => {});
            this.preloads.clear();
        }
        return this.context;
    },
    // A user gesture: the moment a context may be made and started.
    unlock() {
        if (this.graph()) this.wake();
    },
    // Asks a stopped context to run again, unless the game is away.
    wake() {
        const c = this.context;
        if (!c || this.paused || document.hidden) return;
        if (c.state === "running") return this.running();
        c.resume().then(() => this.running(), () => {});
    },
    // The context runs: the music asked for before it starts now, once.
    running() {
        if (this.unlocked || !this.context || this.context.state !== "running") return;
        this.unlocked = true;
        if (this.music.wanted && !this.music.source) this.startMusic();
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
        const live = !!this.context;  // made at the first gesture
        switch (op) {
            case "preload":
                if (live) this.load(path).catch(() => {});
                else this.preloads.add(path);
                break;
            case "playMusic":
                this.music.wanted = {path, loop: a !== 0};
                if (this.unlocked) this.startMusic();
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
                this.effects.sounding.clear();
                break;
            case "pause":
                this.paused = true;
                if (live) this.context.suspend();
                break;
            case "resume":
                this.paused = false;
                this.wake();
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
        this.effects.sounding.add(id);
        this.load(path).then((buffer) => {
            if (!this.effects.sounding.has(id)) return;  // stopped while it loaded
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
            s.onended = () => {
                this.effects.playing.delete(s);
                this.effects.sounding.delete(id);
            };
            this.effects.playing.add(s);
            s.start();
            this.received.push({op: "effect-start", file: path, gain,
                                volume: this.effectsGain.gain.value});
        }, () => this.effects.sounding.delete(id));
        return id;
    },
    isEffectPlaying(id) {
        return this.effects.sounding.has(id);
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

// --- the page's own controls: its size, the orientation, full screen ---------
Module.gbPage = {
    // The game is landscape: a page taller than wide shows the turn hint.
    portrait: () => window.innerHeight > window.innerWidth,
    // The canvas's box in device pixels: the frame the game draws.
    pixelSize() {
        const c = Module.canvas, dpr = window.devicePixelRatio || 1;
        return [Math.max(1, Math.round(c.clientWidth * dpr)),
                Math.max(1, Math.round(c.clientHeight * dpr))];
    },
    showTurnHint(on) {
        const hint = document.getElementById("turn");
        if (hint) hint.hidden = !on;
    },
    // iPhone Safari has no full-screen call for a page; older Safari has it prefixed.
    requestCall() {
        const el = document.documentElement;
        return el.requestFullscreen || el.webkitRequestFullscreen || null;
    },
    canGoFullScreen() {
        return !!((document.fullscreenEnabled || document.webkitFullscreenEnabled) && this.requestCall());
    },
    inFullScreen: () => !!(document.fullscreenElement || document.webkitFullscreenElement),
    // A refusal (no user gesture, a policy) leaves the page as it is.
    enterFullScreen() {
        if (!this.canGoFullScreen() || this.inFullScreen()) return;
        try {
            const asked = this.requestCall().call(document.documentElement);
            if (asked && asked.catch) asked.catch(() => {});
        } catch (e) {}
    },
    // The button is there only where the page can go full screen, and not in full screen.
    wireFullScreenButton() {
        const button = document.getElementById("fullscreen");
        if (!button) return;
        const show = () => (button.hidden = !this.canGoFullScreen() || this.inFullScreen());
        button.addEventListener("click", () => this.enterFullScreen());
        document.addEventListener("fullscreenchange", show);
        document.addEventListener("webkitfullscreenchange", show);
        show();
    },
};

// --- the page ------------------------------------------------------------------
Module.gbHost = (() => {
    const query = new URLSearchParams(window.location.search);
    const scripted = query.has("script");
    // The settings' short names that a page address may switch on (engine::Settings).
    const kRunSwitches = ["calm", "words", "scanning"];
    const echo = query.has("console");
    let traceLines = [];
    let started = false, frameId = 0, last = null, firstFrameAt = null;
    const settledAt = {};  // scene class -> when it first settled, drawn
    const kBackgroundAfter = 5;  // seconds
    let restTimer = 0, rested = 0;  // a still screen's timer, and the rest it chose (s)
    let away = false;  // hidden or turned to portrait: the game is in the background
    let finger = null;  // the pointer id of the one finger that plays
    let readyResolve;
    const ready = new Promise((r) => (readyResolve = r));
    const canvas = () => Module.canvas;

    // The grown-ups' switches the address turns on for this visit only
    // (?calm, ?words, or ?calm=1; "=0" leaves one off): the stored choices stay.
    function runSwitches() {
        return kRunSwitches.filter((name) => query.has(name) && query.get(name) !== "0").join(",");
    }

    function trace(line) {
        traceLines.push(line);
        if (echo) console.log("gloomberry " + line);
    }
    // An engine log line: the console's debug level, not a warning.
    function log(line) {
        console.debug("gloomberry: " + line);
    }

    // Where the canvas's pixels are shown: the element's box, with the picture
    // scaled alike on both axes inside it (CSS object-fit: contain), so a
    // canvas of a fixed size (?frame) keeps its shape too.
    function shown() {
        const c = canvas(), r = c.getBoundingClientRect();
        const scale = Math.min(r.width / c.width, r.height / c.height) || 1;
        return {scale, left: r.left + (r.width - c.width * scale) / 2,
                top: r.top + (r.height - c.height * scale) / 2};
    }
    // Canvas pixels of a pointer event, the view's frame pixels.
    function toPixel(e) {
        const b = shown();
        return [(e.clientX - b.left) / b.scale, (e.clientY - b.top) / b.scale];
    }

    function loop(time) {
        frameId = 0;
        if (!started || away) return;
        const dt = last === null ? 1 / 60 : (time - last) / 1000;
        last = time;
        const whole = Module._gbPendingPictures() === 0;
        const presented = Module._gbPresentedFrames();
        Module._gbFrame(dt, rested);
        rested = 0;
        // The first frame shown whole: drawn with every picture back.
        if (firstFrameAt === null && whole && Module._gbPresentedFrames() > presented)
            firstFrameAt = performance.now();
        noteSettled();
        if (Module._gbEnded()) return showEnd();
        next();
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
        if (restTimer) clearTimeout(restTimer);
        restTimer = 0;
        if (!frameId && started && !away) frameId = requestAnimationFrame(loop);
    }
    // A still screen asks for no frames: the next one comes with input, a
    // timer of the game coming due, a decoded picture, a resize or the tab
    // shown again (each calls changed() or schedule()). A scripted page's
    // clock moves only by command, so there only a frame to draw counts.
    function next() {
        const wake = scripted ? (Module._gbNeedsRedraw() ? 0 : Infinity) : Module._gbNextWakeIn();
        if (!(wake > 0)) return schedule();
        rested = scripted ? 0 : Math.min(wake, kMaxRest);
        if (Number.isFinite(wake)) restTimer = setTimeout(schedule, wake * 1000);
    }
    const kMaxRest = 3600;  // the longest rest counted as chosen (the desktop's too)

    function showEnd() {
        const end = document.getElementById("ended");
        if (end) end.hidden = false;
    }

    // Tab, Shift and the pad's Enter too: the highlight ring's keys (engine/KeyPlay.h).
    const kKeys = {Enter: 40, Tab: 43, Space: 44, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
                   NumpadEnter: 88, ShiftLeft: 225, ShiftRight: 229};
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
        document.addEventListener("visibilitychange", followAway);
        wireGestures();
        wirePage();
    }

    // The game is away while the tab is hidden or the device is held upright,
    // as a phone's app in the background: no frames, no clock, no sound. A
    // scripted page goes to the background only by command.
    function followAway() {
        const turned = Module.gbPage.portrait();
        Module.gbPage.showTurnHint(turned);
        const now = document.hidden || (turned && !scripted);
        if (now !== away) {
            away = now;
            if (!scripted) {
                Module._gbVisibility(away ? 1 : 0);
                Module.gbAudio.call(away ? "pause" : "resume", "", 0);  // quiet while away
            }
            last = null;
        }
        schedule();
    }

    // What only a user gesture may do: start the sound, and go full screen
    // when the grown-ups asked for it (once, at the first gesture).
    function wireGestures() {
        let fullScreenAsked = false;
        const gesture = (e) => {
            Module.gbAudio.unlock();
            if (fullScreenAsked || !started) return;
            fullScreenAsked = true;
            if (Module._gbWantsFullScreen() && !(e.type === "keydown" && e.key === "Escape"))
                Module.gbPage.enterFullScreen();
        };
        for (const type of ["pointerup", "click", "touchend", "keydown"])
            window.addEventListener(type, gesture, {capture: true, passive: true});
    }

    // The page around the canvas: its pixel size follows the window, the
    // turn hint and the away state follow the orientation, another tab's
    // store writes come in.
    function wirePage() {
        const fit = () => {
            if (!fixedFrame) {
                const [w, h] = Module.gbPage.pixelSize();
                if (w !== canvas().width || h !== canvas().height) {
                    canvas().width = w;
                    canvas().height = h;
                    Module._gbResize(w, h);
                }
            }
            followAway();
            changed();
        };
        window.addEventListener("resize", fit);
        // The renderer marked every texture lost: a frame uploads them again.
        canvas().addEventListener("webglcontextrestored", changed);
        window.addEventListener("orientationchange", fit);
        window.addEventListener("storage", (e) => {
            if (e.key === kStoreKey || e.key === null) {
                Module._gbStoreChanged();
                changed();
            }
        });
        Module.gbPage.wireFullScreenButton();
        followAway();
    }
    const kStoreKey = "gloomberry.store";

    // Something may need drawing (a picture came back, a touch): with the
    // frame loop running, the next frame sees it. An input may have ended the game.
    function changed() {
        if (started && Module._gbEnded()) return showEnd();
        schedule();
    }

    const fixedFrame = /^(\d+)x(\d+)$/.exec(query.get("frame") || "");
    async function start() {
        const c = canvas();
        let w, h;
        if (fixedFrame) {
            w = Number(fixedFrame[1]);
            h = Number(fixedFrame[2]);
        } else {
            // The game is landscape: a page opened upright starts as it will be once turned.
            [w, h] = Module.gbPage.pixelSize();
            if (h > w) [w, h] = [h, w];
        }
        c.width = w;
        c.height = h;
        const seed = query.has("seed") ? Number(query.get("seed")) >>> 0 : -1;
        const ok = ccall("gbStart", "number",
                         ["number", "number", "number", "number", "number", "string"],
                         [w, h, seed, scripted ? 1 : 0, Module.gbPage.canGoFullScreen() ? 1 : 0,
                          runSwitches()]);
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
            const b = shown();
            return [b.left + Module._gbDesignToCanvas(x, y, 0) * b.scale,
                    b.top + Module._gbDesignToCanvas(x, y, 1) * b.scale];
        },
        // Whether the page is asking for animation frames (a still screen does not).
        framesAsked: () => frameId !== 0,
        away: () => away,
        picturesDecoded,
        // Milliseconds from the start of the page's navigation to the first whole frame.
        firstFrameAt: () => firstFrameAt,
        // Milliseconds from the navigation to the first frame of the scene settled (null: not yet).
        settledAt: (scene) => (scene in settledAt ? settledAt[scene] : null),
        timeFrames: (n) => Module._gbTimeFrames(n),
    };

    return {trace, log, start, changed};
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
