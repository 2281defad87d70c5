// Screenshots compared as the renderer contract compares frames
// (docs/engine.md): the mean absolute difference of each channel and the SSIM
// of the colour channels over 8 x 8 windows half a window apart, the lowest of
// the three (tests/platform/FrameComparison.cpp computes the same).
//
//     const d = compareFrames(readPng("a.png"), readPng("b.png"));
//     if (!withinContract(d)) ...
"use strict";

const fs = require("fs");
const path = require("path");
const png = require(path.join(__dirname, "..", "..", "tools", "web", "png"));

// A screenshot as the desktop runner and the browser write them (8-bit RGB or
// RGBA, not interlaced), read by the web build's own PNG module: {width, height, rgba}.
function readPng(file) {
    return png.decode(fs.readFileSync(file));
}

function channelSsim(a, b, channel) {
    const c1 = (0.01 * 255) ** 2, c2 = (0.03 * 255) ** 2;
    const ww = Math.min(8, a.width), wh = Math.min(8, a.height);
    let total = 0, windows = 0;
    for (let y0 = 0; y0 + wh <= a.height; y0 += 4) {
        for (let x0 = 0; x0 + ww <= a.width; x0 += 4) {
            let sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (let y = y0; y < y0 + wh; y++) {
                for (let x = x0; x < x0 + ww; x++) {
                    const i = (y * a.width + x) * 4 + channel;
                    const p = a.rgba[i], q = b.rgba[i];
                    sa += p; sb += q; saa += p * p; sbb += q * q; sab += p * q;
                }
            }
            const n = ww * wh, ma = sa / n, mb = sb / n;
            const va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
            total += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            windows++;
        }
    }
    return windows ? total / windows : 1;
}

function compareFrames(a, b) {
    if (a.width !== b.width || a.height !== b.height) return {sameSize: false, meanAbs: [], ssim: 0};
    const sums = [0, 0, 0, 0];
    for (let i = 0; i < a.rgba.length; i++) sums[i % 4] += Math.abs(a.rgba[i] - b.rgba[i]);
    const pixels = a.width * a.height;
    const ssim = Math.min(channelSsim(a, b, 0), channelSsim(a, b, 1), channelSsim(a, b, 2));
    return {sameSize: true, meanAbs: sums.map((s) => s / pixels), ssim};
}

const kContractMaxMean = 1.5;
const kContractMinSsim = 0.98;

function withinContract(d) {
    return d.sameSize && Math.max(...d.meanAbs) <= kContractMaxMean && d.ssim >= kContractMinSsim;
}

function describe(d) {
    if (!d.sameSize) return "frames of different sizes";
    return `mean |d| ${d.meanAbs.map((m) => m.toFixed(3)).join(" ")}, SSIM ${d.ssim.toFixed(4)}`;
}

module.exports = {readPng, compareFrames, withinContract, describe};
