// Screenshots compared as the renderer contract compares frames
// (docs/engine.md): the mean absolute difference of each channel and the SSIM
// of the colour channels over 8 x 8 windows half a window apart, the lowest of
// the three (tests/platform/FrameComparison.cpp computes the same).
//
//     const d = compareFrames(readPng("a.png"), readPng("b.png"));
//     if (!withinContract(d)) ...
"use strict";

const fs = require("fs");
const zlib = require("zlib");

// An 8-bit, non-interlaced PNG of colour type 2 (RGB) or 6 (RGBA), as the
// desktop runner and the browser write them: {width, height, rgba}.
function readPng(file) {
    const data = fs.readFileSync(file);
    let width = 0, height = 0, type = 0;
    const idat = [];
    for (let at = 8; at < data.length;) {
        const length = data.readUInt32BE(at);
        const kind = data.toString("latin1", at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (kind === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            type = body[9];
            if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
                throw new Error(`${file}: not an 8-bit RGB(A) PNG without interlacing`);
        } else if (kind === "IDAT") {
            idat.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const channels = type === 6 ? 4 : 3, stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const left = x >= channels ? rows[y * stride + x - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            let v = line[x];
            if (filter === 1) v += left;
            else if (filter === 2) v += up;
            else if (filter === 3) v += (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - corner;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
                v += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
            }
            rows[y * stride + x] = v & 255;
        }
    }
    const rgba = Buffer.alloc(width * height * 4, 255);
    for (let i = 0; i < width * height; i++)
        for (let c = 0; c < channels; c++) rgba[i * 4 + c] = rows[i * channels + c];
    return {width, height, rgba};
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
