// Just enough PNG for the web build's icons: reads an 8-bit RGBA or RGB
// picture (not interlaced), scales it by averaging the source area under each
// pixel (alpha-weighted, so transparent edges do not darken), and writes it
// again. Deterministic: the same file in gives the same bytes out.
//
//   const png = require("./png");
//   fs.writeFileSync("icon-192.png", png.encode(png.scale(png.decode(bytes), 192, 192)));
"use strict";

const zlib = require("zlib");

const kSignature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// {width, height, rgba: Uint8Array}
function decode(bytes) {
    if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error("not a PNG");
    let at = 8, width = 0, height = 0, channels = 0;
    const idat = [];
    while (at < bytes.length) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString("latin1", at + 4, at + 8);
        const data = bytes.subarray(at + 8, at + 8 + length);
        if (type === "IHDR") {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            const depth = data[8], colour = data[9], interlace = data[12];
            if (depth !== 8 || interlace !== 0 || (colour !== 6 && colour !== 2))
                throw new Error("only 8-bit RGBA or RGB pictures, not interlaced");
            channels = colour === 6 ? 4 : 3;
        } else if (type === "IDAT") {
            idat.push(data);
        } else if (type === "IEND") {
            break;
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const px = new Uint8Array(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const a = x >= channels ? px[y * stride + x - channels] : 0;
            const b = y > 0 ? px[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? px[(y - 1) * stride + x - channels] : 0;
            const v = line[x];
            const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            if (predicted === undefined) throw new Error("bad PNG filter " + filter);
            px[y * stride + x] = (v + predicted) & 255;
        }
    }
    const rgba = new Uint8Array(width * height * 4);
    for (let i = 0; i < width * height; i++) {
        for (let k = 0; k < 3; k++) rgba[i * 4 + k] = px[i * channels + k];
        rgba[i * 4 + 3] = channels === 4 ? px[i * channels + 3] : 255;
    }
    return {width, height, rgba};
}

// Each output pixel: the alpha-weighted mean of the source area it covers.
function scale(picture, width, height) {
    const {width: sw, height: sh, rgba} = picture;
    const out = new Uint8Array(width * height * 4);
    const fx = sw / width, fy = sh / height;
    for (let y = 0; y < height; y++) {
        const y0 = y * fy, y1 = y0 + fy;
        for (let x = 0; x < width; x++) {
            const x0 = x * fx, x1 = x0 + fx;
            let r = 0, g = 0, b = 0, a = 0, area = 0;
            for (let sy = Math.floor(y0); sy < Math.ceil(y1); sy++) {
                const wy = Math.min(y1, sy + 1) - Math.max(y0, sy);
                for (let sx = Math.floor(x0); sx < Math.ceil(x1); sx++) {
                    const w = wy * (Math.min(x1, sx + 1) - Math.max(x0, sx));
                    const i = (sy * sw + sx) * 4, al = rgba[i + 3] * w;
                    r += rgba[i] * al;
                    g += rgba[i + 1] * al;
                    b += rgba[i + 2] * al;
                    a += al;
                    area += w;
                }
            }
            const o = (y * width + x) * 4;
            if (a > 0) {
                out[o] = Math.round(r / a);
                out[o + 1] = Math.round(g / a);
                out[o + 2] = Math.round(b / a);
            }
            out[o + 3] = Math.round(a / area);
        }
    }
    return {width, height, rgba: out};
}

function crc32(bytes) {
    let c, crc = 0xffffffff;
    for (const byte of bytes) {
        c = (crc ^ byte) & 255;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crc = (crc >>> 8) ^ c;
    }
    return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "latin1");
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
}

function encode(picture) {
    const {width, height, rgba} = picture;
    const ihdr = Buffer.alloc(13);
    ihdr.writeUInt32BE(width, 0);
    ihdr.writeUInt32BE(height, 4);
    ihdr[8] = 8;
    ihdr[9] = 6;
    const raw = Buffer.alloc((width * 4 + 1) * height);
    for (let y = 0; y < height; y++)  // filter 0 on every line: simple and the same everywhere
        Buffer.from(rgba.buffer, rgba.byteOffset + y * width * 4, width * 4).copy(raw, y * (width * 4 + 1) + 1);
    return Buffer.concat([kSignature, chunk("IHDR", ihdr),
                          chunk("IDAT", zlib.deflateSync(raw, {level: 9})), chunk("IEND", Buffer.alloc(0))]);
}

module.exports = {decode, scale, encode};
