// A rowset as a table that draws only the rows in view (plus a margin), so
// that a result of hundreds of thousands of rows scrolls as a short one does.
const NUMERIC_KINDS = new Set(['local money', 'document money', 'quantity', 'percentage', 'number']);
const OVERSCAN = 30;

function cellRow(rowset, shown, index, links) {
  const tr = document.createElement('tr');
  tr.dataset.index = index;
  const kind = rowset.row_kinds ? rowset.row_kinds[index] : 'detail';
  if (kind && kind !== 'detail') tr.className = kind;
  const row = rowset.rows[index];
  for (const column of shown) {
    const td = document.createElement('td');
    const value = row[column.index];
    td.textContent = value === null || value === undefined ? '' : String(value);
    const link = links.findIndex((l) => l.cell.toLowerCase() === column.name.toLowerCase() && l.opens(row));
    td.className = [column.numeric ? 'num' : '', link >= 0 ? 'drill' : ''].filter(Boolean).join(' ');
    if (link >= 0) {
      td.dataset.link = link;
      td.title = links[link].title;
    }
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

// The chart the server drew for the rowset (SVG, as the HTML document has it).
function chartOf(rowset) {
  const figure = document.createElement('div');
  figure.className = 'chart';
  const template = document.createElement('template');
  template.innerHTML = rowset.chart_svg;
  figure.append(template.content);
  return figure;
}

// `links`: [{cell, title, opens(row), open(row)}]: the cells of column `cell`
// whose row opens something (another report, a document) are links.
export function renderRowset(container, rowset, links = []) {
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
  section.append(heading);
  if (rowset.chart_svg) section.append(chartOf(rowset));
  section.append(scroller);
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
    for (let i = first; i < last; i++) rows.push(cellRow(rowset, shown, i, links));
    top.firstChild.style.height = `${first * height}px`;
    bottom.firstChild.style.height = `${(total - last) * height}px`;
    body.replaceChildren(top, ...rows, bottom);
    if (!rowHeight && rows.length) {
      rowHeight = rows[0].getBoundingClientRect().height || 22;
      drawn = [-1, -1];
      draw();
    }
  };
  if (links.length) {
    body.addEventListener('click', (event) => {
      const cell = event.target.closest('td.drill');
      if (cell) links[Number(cell.dataset.link)].open(rowset.rows[Number(cell.parentElement.dataset.index)]);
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
