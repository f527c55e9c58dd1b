// Plain tar files, as the desktop's tar writes and reads them: what the saves are exported in.

function tarHeader(name, size, mode, type, mtime) {
  const h = new Uint8Array(512);
  const put = (text, at) => { for (let i = 0; i < text.length; i++) h[at + i] = text.charCodeAt(i); };
  const octal = (n, width) => n.toString(8).padStart(width - 1, '0');
  put(name, 0);
  put(octal(mode, 8), 100);
  put(octal(0, 8), 108);
  put(octal(0, 8), 116);
  put(octal(size, 12), 124);
  put(octal(mtime, 12), 136);
  put('        ', 148);
  h[156] = type.charCodeAt(0);
  put('ustar', 257);
  put('00', 263);
  let sum = 0;
  for (const b of h) sum += b;
  put(sum.toString(8).padStart(6, '0'), 148);
  h[154] = 0;
  h[155] = 32;
  return h;
}

// A tar file of the folder `folder` holding `files` ({ name, bytes, mtime }), and beside the
// folder the files `besides`.
export function makeTar(folder, files, besides = []) {
  const parts = [];
  const now = Math.floor(Date.now() / 1000);
  parts.push(tarHeader(folder + '/', 0, 0o755, '5', now));
  for (const f of [...files.map((f) => ({ ...f, name: folder + '/' + f.name })), ...besides]) {
    parts.push(tarHeader(f.name, f.bytes.length, 0o644, '0', f.mtime));
    parts.push(f.bytes);
    const pad = (512 - (f.bytes.length % 512)) % 512;
    if (pad) parts.push(new Uint8Array(pad));
  }
  parts.push(new Uint8Array(1024));
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
}

// The entries of a tar file ({ name, type, bytes }); throws with the reason when it is not one
// or is damaged.
export function readTar(bytes) {
  const entries = [];
  let at = 0;
  for (;;) {
    if (at + 512 > bytes.length) throw new Error('it is cut short');
    const h = bytes.subarray(at, at + 512);
    if (h.every((b) => b === 0)) break;
    const text = (from, length) => {
      let s = '';
      for (let i = from; i < from + length && h[i]; i++) s += String.fromCharCode(h[i]);
      return s;
    };
    let sum = 0;
    for (let i = 0; i < 512; i++) sum += i >= 148 && i < 156 ? 32 : h[i];
    if (parseInt(text(148, 8).trim(), 8) !== sum) throw new Error('it is not a tar file, or a damaged one');
    const size = parseInt(text(124, 12).trim() || '0', 8);
    if (!(size >= 0) || at + 512 + size > bytes.length) throw new Error('it is cut short');
    const prefix = text(257, 5) === 'ustar' ? text(345, 155) : '';
    entries.push({
      name: prefix ? prefix + '/' + text(0, 100) : text(0, 100),
      type: String.fromCharCode(h[156] || 48),
      bytes: bytes.slice(at + 512, at + 512 + size),
    });
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return entries;
}
