// Where a row of a result leads, as the report catalog says: a rowset's
// "drills" (those that hold for the call, as the server answers them) name
// the column whose cells open another report, with the options of this call
// that the other report also reads and those the drill gives, fixed or from
// the row's fields. A statement's "contact" names the fields of the contact
// its rows belong to, to whom it is sent as a PDF.

const same = (a, b) => a.toLowerCase() === b.toLowerCase();

// The value a cell gives an option: an id above 0 or a text not blank, else null.
function cellOption(cell) {
  if (typeof cell === 'number') return Number.isInteger(cell) && cell > 0 ? cell : null;
  if (typeof cell === 'string') {
    const text = cell.trim();
    return text === '' ? null : text;
  }
  return null;
}

function setOption(options, key, value) {
  for (const known of Object.keys(options)) if (same(known, key)) delete options[known];
  options[key] = value;
}

// The options of the report `target` (its description) that `row` opens, or
// null when the row gives one of them nothing (a total row has no contact).
export function drillOptions(drill, columns, row, options, target) {
  const takes = target.options.filter((o) => !o.internal && o.type !== 'Connection').map((o) => o.key);
  const result = {};
  for (const [key, value] of Object.entries(options)) {
    if (takes.some((taken) => same(taken, key))) result[key] = value;
  }
  for (const given of drill.options) {
    if (given.field === undefined) {
      setOption(result, given.key, given.value);
      continue;
    }
    const index = columns.findIndex((c) => same(c.name, given.field));
    const value = index < 0 ? null : cellOption(row[index]);
    if (value === null) return null;
    setOption(result, given.key, value);
  }
  return result;
}

// The id of the contact a statement's row belongs to, or null (a total row).
export function contactOf(contact, columns, row) {
  const index = columns.findIndex((c) => same(c.name, contact.id));
  return index < 0 ? null : cellOption(row[index]);
}
