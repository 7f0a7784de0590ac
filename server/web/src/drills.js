// Where a row of a result leads, as data: the report it opens, the cell that
// offers it, and the options taken from the row's columns. Every option both
// reports take is carried over as it was given (the same range, currency ...).
export const DRILLS = [
  {
    from: 'NewLedger.GetGenLdg',
    to: 'NewLedger.GetSubLdg',
    cell: 'FName',
    fromRow: { CustomerID: 'FCustomer' },
  },
];

export function drillOf(method) {
  return DRILLS.find((drill) => drill.from === method) || null;
}

// The options of the report a row opens, or null when the row names none
// (a total row has no contact).
export function drillOptions(drill, columns, row, options, target) {
  const takes = new Set(target.options.filter((o) => !o.internal).map((o) => o.key));
  const result = {};
  for (const [key, value] of Object.entries(options)) if (takes.has(key)) result[key] = value;
  for (const [key, column] of Object.entries(drill.fromRow)) {
    const index = columns.findIndex((c) => c.name === column);
    const value = index < 0 ? null : Number(row[index]);
    if (!Number.isInteger(value) || value <= 0) return null;
    result[key] = value;
  }
  return result;
}
