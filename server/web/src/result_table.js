// A rowset as a table that draws only the rows in view (plus a margin), so
// that a result of hundreds of thousands of rows scrolls as a short one does.
const NUMERIC_KINDS = new Set(['local money', 'document money', 'quantity', 'percentage', 'number']);
const OVERSCAN = 30;

function cellRow(rowset, shown, index, drill) {
  const tr = document.createElement('tr');
  tr.dataset.index = index;
  const kind = rowset.row_kinds ? rowset.row_kinds[index] : 'detail';
  if (kind && kind !== 'detail') tr.className = kind;
  const row = rowset.rows[index];
  for (const column of shown) {
    const td = document.createElement('td');
    const value = row[column.index];
    td.textContent = value === null || value === undefined ? '' : String(value);
    if (column.numeric) td.className = 'num';
    else if (drill && column.name === drill.cell && drill.opens(row)) td.className = 'drill';
    tr.append(td);
  }
  return tr;
}

function spacer(span) {
  const tr = document.createElement('tr');
  tr.className = 'spacer';
  const td = document.createElement('td');
  td.colSpan = span;
  tr.append(td);
  return tr;
}

// `drill` (optional): {cell, opens(row), open(row)}: the cells of column `cell`
// whose row opens another report are links.
export function renderRowset(container, rowset, drill) {
  const shown = rowset.columns
    .map((column, index) => ({ ...column, index, numeric: NUMERIC_KINDS.has(column.kind) }))
    .filter((column) => column.shown !== false);
  const section = document.createElement('div');
  section.className = 'rowset';
  const heading = document.createElement('h3');
  heading.textContent = `${rowset.caption || rowset.name || ''} (${rowset.rows.length} rows)`;
  const scroller = document.createElement('div');
  scroller.className = 'scroller';
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  for (const column of shown) {
    const th = document.createElement('th');
    th.textContent = column.caption || column.name;
    th.title = column.name;
    if (column.numeric) th.className = 'num';
    head.append(th);
  }
  const body = table.createTBody();
  scroller.append(table);
  section.append(heading, scroller);
  container.append(section);

  const top = spacer(shown.length);
  const bottom = spacer(shown.length);
  let rowHeight = 0;
  let drawn = [-1, -1];
  const draw = () => {
    const total = rowset.rows.length;
    const height = rowHeight || 22;
    const first = Math.max(0, Math.floor(scroller.scrollTop / height) - OVERSCAN);
    const last = Math.min(total, first + Math.ceil(scroller.clientHeight / height) + 2 * OVERSCAN);
    if (first === drawn[0] && last === drawn[1]) return;
    drawn = [first, last];
    const rows = [];
    for (let i = first; i < last; i++) rows.push(cellRow(rowset, shown, i, drill));
    top.firstChild.style.height = `${first * height}px`;
    bottom.firstChild.style.height = `${(total - last) * height}px`;
    body.replaceChildren(top, ...rows, bottom);
    if (!rowHeight && rows.length) {
      rowHeight = rows[0].getBoundingClientRect().height || 22;
      drawn = [-1, -1];
      draw();
    }
  };
  if (drill) {
    body.addEventListener('click', (event) => {
      const cell = event.target.closest('td.drill');
      if (cell) drill.open(rowset.rows[Number(cell.parentElement.dataset.index)]);
    });
  }
  let pending = false;
  scroller.addEventListener('scroll', () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      draw();
    });
  });
  draw();
}
