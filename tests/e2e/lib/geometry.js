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
// pixel, all columns wide past the button's right edge, down to the button.
export function paletteReach(button) {
  const above = PALETTE.firstRowAbove + PALETTE.cell / 2;
  return { x: button.x - PALETTE.cell / 2, y: button.y - above, width: button.width + PALETTE.columns * PALETTE.cell,
           height: above };
}
