// The page's version, which index.html names on page.js's script element: a hash of all its
// files, carried by the address of every file of the program (sw.js keeps them by it), and the
// SHA-256 of the code it was built with.

const script = document.querySelector('script[data-version]');
export const VERSION = (script && script.dataset.version) || '';
export const CODE_HASH = (script && script.dataset.code) || '';

export function versioned(name) {
  return VERSION ? name + '?v=' + encodeURIComponent(VERSION) : name;
}
