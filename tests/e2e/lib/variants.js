// The practice editor's variants (practice/index.html), chosen by the page
// address's query: how the colours are offered and where, how many, and the
// brush. Sizes are CSS pixels; a pop-up's `first` is the centre of its cell
// (1, 1) from the point where the colour button was clicked, a palette always
// shown lies at `at` in the page. `anchor` is where the crosshair goes: the
// colour button, or a colour of a palette always shown.
const POPUP = { shown: false, columns: 18, rows: 12, cell: 14, gap: 0, first: { x: 0, y: -196 },
                anchor: "#color-button", says: "всплывающая палитра 18 × 12" };
const DROPDOWN = { shown: false, columns: 8, rows: 4, cell: 22, gap: 0, first: { x: 100, y: -20 },
                   anchor: "#color-button", says: "всплывающая палитра 8 × 4" };
const SWATCHES = { shown: true, columns: 13, rows: 2, cell: 20, gap: 4, at: { x: 20, y: 160 },
                   anchor: "#swatches > div", says: "палитра всегда на экране" };

export const PRACTICE_VARIANTS = [
  { name: "swatches", query: "?palette=swatches", layout: SWATCHES, colours: 26, brush: 1 },
  { name: "dropdown", query: "?palette=dropdown", layout: DROPDOWN, colours: 32, brush: 1 },
  { name: "fewer colours", query: "?colours=40", layout: POPUP, colours: 40, brush: 1 },
  { name: "dropdown, brush 3", query: "?palette=dropdown&colours=20&brush=3", layout: DROPDOWN, colours: 20,
    brush: 3 },
  { name: "swatches, brush 2", query: "?palette=swatches&colours=13&brush=2", layout: SWATCHES, colours: 13,
    brush: 2 },
];

const pitchOf = (layout) => layout.cell + layout.gap;

// The centre pixel of cell `i` (0-based, in reading order): page pixels for
// a palette always shown; for a pop-up, pixels from the point where the
// colour button was clicked.
export function cellCentre(layout, i) {
  const column = i % layout.columns;
  const row = Math.floor(i / layout.columns);
  const origin = layout.shown
    ? { x: layout.at.x + Math.floor(layout.cell / 2), y: layout.at.y + Math.floor(layout.cell / 2) }
    : layout.first;
  return { x: origin.x + pitchOf(layout) * column, y: origin.y + pitchOf(layout) * row };
}

// The screen rectangle a variant's palette covers, for the page's viewport
// at `viewport` and a pop-up opened by a click at `anchor` (screen pixels).
export function paletteArea(layout, anchor, viewport) {
  const first = cellCentre(layout, 0);
  const half = Math.floor(layout.cell / 2);
  const from = layout.shown ? { x: viewport.x + first.x, y: viewport.y + first.y }
    : { x: anchor.x + first.x, y: anchor.y + first.y };
  return { x: from.x - half, y: from.y - half, width: layout.columns * pitchOf(layout) - layout.gap,
           height: layout.rows * pitchOf(layout) - layout.gap };
}
