// A headless GNOME session (tests/with_gnome) as a user's hands and eyes:
// mutter's own remote desktop moves the one pointer of the session, clicks
// and types, past the desktop portal Dotweaver draws through, and answers
// the portal's consent dialog by looking at the screen (the gnome_user
// program, tests/platform/portal/gnome_user.cpp; see hands.js). All coordinates are layout
// pixels, which on the session's one monitor at (0, 0) are screen pixels,
// XWayland's root-window pixels too.
import { UserHands } from "./hands.js";

// X keysyms of the named keys the tests type; a printable ASCII character is
// its own keysym.
const KEYSYMS = { Return: 0xff0d, Escape: 0xff1b, Tab: 0xff09, F2: 0xffbf, Control_L: 0xffe3, Menu: 0xff67 };
const keysym = (name) => KEYSYMS[name] ?? (name.length === 1 ? name.charCodeAt(0) : undefined);

// Evdev codes of the mouse buttons, by X button number.
const BUTTONS = { 1: 0x110, 2: 0x112, 3: 0x111 };

export class GnomeUser extends UserHands {
  // Starts the user's hands from the build in `buildDir` once mutter's
  // remote desktop and its stream are up.
  static start(buildDir) {
    return super.start(buildDir, "tests/platform/portal/gnome_user");
  }

  // Waits for the portal's consent dialog and allows (or refuses) it.
  consent(allow = true) {
    return this.send(`consent ${allow ? "allow" : "refuse"}`);
  }

  down(button = 1) {
    return this.send(`down ${BUTTONS[button]}`);
  }

  up(button = 1) {
    return this.send(`up ${BUTTONS[button]}`);
  }

  // Where the screen stream shows the cursor.
  async cursor() {
    const [x, y] = (await this.send("cursor")).split(" ").map(Number);
    return { x, y };
  }

  // The screen as the stream shows it, written to `path` (binary PPM).
  screenshot(path) {
    return this.send(`screenshot ${path}`);
  }

  async key(name, { ctrl = false } = {}) {
    const sym = keysym(name);
    if (sym === undefined) throw new Error(`no keysym for ${name}`);
    if (ctrl) await this.send(`key ${KEYSYMS.Control_L} down`);
    await this.send(`key ${sym} down`);
    await this.send(`key ${sym} up`);
    if (ctrl) await this.send(`key ${KEYSYMS.Control_L} up`);
  }

  async type(text) {
    for (const c of text) await this.key(c);
  }
}
