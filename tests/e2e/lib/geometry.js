// Where things lie on the test screen: Dotweaver's windows as the program lays
// them out, the practice editor's pop-up palette and canvas, and where the
// browser goes. Screen and client coordinates are pixels; "client" is relative
// to a window's own top-left corner, without a window manager's frame.

// The main window opens at this screen position and stays on top; its outer
// height once a picture is loaded.
export const MAIN_WINDOW = { x: 191, y: 104, loadedHeight: 150 };

// Where the main window goes where the compositor centres the browser
// (mutter, 1280 x 1024): below it.
export const MAIN_WINDOW_BELOW_BROWSER = { x: 191, y: 846 };

// Centres of the main window's buttons, client pixels.
export const LOAD_BUTTON = { x: 8 + 96, y: 32 + 12 };
export const START_BUTTON = { x: 8 + 96, y: 88 + 12 };
export const SHOW_BUTTON = { x: 208 + 104, y: 88 + 12 };

// The middle of the context menu's first row, client pixels from its top.
export const MENU_FIRST_ROW_Y = 14;

// The overlays start at these screen positions. The crosshair window is
// `size` square with the cross's centre at client (centre, centre); the
// picture window is as large as the picture, which a load crops to its
// top-left maxWidth x maxHeight pixels.
export const CROSSHAIR = { x: 623, y: 222, size: 31, centre: 15 };
export const PICTURE_WINDOW = { x: 729, y: 209, maxWidth: 580, maxHeight: 290 };

// Where the browser window goes. It must leave the palette's 200 pixels above
// the colour button clear of the main window, which spans screen rows
// MAIN_WINDOW.y .. MAIN_WINDOW.y + loadedHeight.
export const BROWSER_WINDOW = { x: 0, y: 300, width: 1020, height: 660 };

// The practice editor's drawing area, canvas pixels.
export const CANVAS = { width: 600, height: 300 };

// A 96-dpi length at display scale `s` in device pixels: s * v rounded half
// away from zero, as Dotweaver scales its windows and the editor's geometry.
export const scaled = (s, v) => Math.sign(v) * Math.round(s * Math.abs(v));
export const scaledPoint = (s, { x, y }) => ({ x: scaled(s, x), y: scaled(s, y) });

// The main window at the desktop's scale `s`.
export const mainWindowAt = (s) => ({ ...scaledPoint(s, MAIN_WINDOW),
                                      loadedHeight: scaled(s, MAIN_WINDOW.loadedHeight) });

// The crosshair window at the passes' scale `s`: the centre row and column,
// and as many pixels on either side of them.
export function crosshairAt(s) {
  const centre = scaled(s, CROSSHAIR.centre);
  return { size: 2 * centre + 1, centre };
}

// The pop-up palette opens by the point where the colour button was clicked
// (the anchor): 18 x 12 cells of 14 pixels, row 1 this far above the anchor.
export const PALETTE = { cell: 14, columns: 18, rows: 12, firstRowAbove: 196 };

// Screen point under the centre of cell (column, row), both 1-based, for the
// anchor a.
export const cellPoint = (a, column, row) => ({
  x: a.x + PALETTE.cell * (column - 1),
  y: a.y - PALETTE.firstRowAbove + PALETTE.cell * (row - 1),
});

// The screen area above the colour button that the pop-up reaches: from half a
// cell left of and above cell (1, 1) of an anchor on the button's top-left
// pixel, all columns wide past the button's right edge, down to the button;
// `button` in device pixels of an editor drawn at scale `s`.
export function paletteReach(button, s = 1) {
  const above = s * (PALETTE.firstRowAbove + PALETTE.cell / 2);
  const half = s * (PALETTE.cell / 2);
  return { x: button.x - half, y: button.y - above, width: button.width + s * PALETTE.columns * PALETTE.cell,
           height: above };
}
