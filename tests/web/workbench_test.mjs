// Drives the workbench page in headless Chromium: sign-in (a wrong password
// first), the general ledger's form and result, an error beside its field,
// the caption language, a bookmarked address, the xlsx download, a
// screenshot whose colours show the header bar, the table's header and text,
// the ledger's chart, the drill from a contact's row to its subsidiary ledger,
// an aging's bars and the drill from its contact's row to the contact's
// documents, and a statement's contact downloading the PDF sent to it.
// Arguments: base URL, chromium executable, scratch folder.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import assert from 'node:assert/strict';

const [base, executablePath, scratch] = process.argv.slice(2);
const require = createRequire(new URL('../../server/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const OPTIONS = { iStartYear: '2026', iStartPeriod: '1', iEndYear: '2026', iEndPeriod: '3', CurrencyID: '0',
  FItemClassID: '1' };

const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
try {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1200, height: 800 } });
  const page = await context.newPage();
  const pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await page.goto(`${base}/`);

  // Sign-in: a wrong password is refused in the form, the right one opens the bench.
  await page.fill('#sign-in [name=user]', 'clerk');
  await page.fill('#sign-in [name=password]', 'wrong');
  await page.click('#sign-in button');
  await page.waitForFunction(() => document.getElementById('sign-in-error').textContent !== '');
  assert.equal(await page.isVisible('#bench'), false, 'a wrong password opened the bench');
  await page.fill('#sign-in [name=password]', 'bench secret');
  await page.click('#sign-in button');
  await page.waitForSelector('#bench', { state: 'visible' });
  assert.equal(await page.isVisible('#sign-in'), false, 'the sign-in form stayed after signing in');

  // The reports are offered by title, grouped by class.
  await page.waitForSelector('#method optgroup', { state: 'attached' });
  const groups = await page.$$eval('#method optgroup', (all) => all.map((g) => g.label));
  assert.ok(groups.includes('NewLedger'), `no NewLedger group among ${groups}`);
  await page.selectOption('#method', 'NewLedger.GetGenLdg');
  await page.waitForSelector('#options [data-key=iEndYear]');
  assert.equal(await page.getAttribute('#options [data-key=iStartYear] input', 'type'), 'number');

  // An out-of-range period comes back as a 400 shown beside its field.
  for (const [key, value] of Object.entries(OPTIONS)) await fillOption(page, key, value);
  await fillOption(page, 'iStartPeriod', '100');
  await page.click('#run');
  await page.waitForSelector('#options [data-key=iStartPeriod].invalid');
  const fieldError = await page.textContent('#options [data-key=iStartPeriod] .field-error');
  assert.match(fieldError, /iStartPeriod/);

  // The general ledger: captions, sticky header, row kinds, numbers right-aligned, only rows in view drawn.
  await fillOption(page, 'iStartPeriod', '1');
  await page.click('#run');
  await page.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent));
  assert.equal(await page.$$eval('.field.invalid', (all) => all.length), 0, 'the field error stayed');
  // The ledger's chart is drawn above its table: a line with its points.
  const chart = await page.$eval('.rowset .chart svg', (svg) => ({
    points: svg.querySelectorAll('circle.point').length,
    width: svg.getBoundingClientRect().width,
  }));
  assert.ok(chart.points >= 3 && chart.width > 300, `the ledger's chart: ${JSON.stringify(chart)}`);
  const table = await page.$eval('.rowset', (section) => {
    const th = section.querySelector('thead th');
    const numeric = section.querySelector('td.num');
    return {
      heading: section.querySelector('h3').textContent,
      captions: [...section.querySelectorAll('thead th')].map((h) => h.textContent),
      sticky: getComputedStyle(th).position,
      drawn: section.querySelectorAll('tbody tr:not(.spacer)').length,
      kinds: [...new Set([...section.querySelectorAll('tbody tr')].map((r) => r.className).filter(Boolean))],
      numericAlign: numeric ? getComputedStyle(numeric).textAlign : '',
    };
  });
  const total = Number(/\((\d+) rows\)/.exec(table.heading)[1]);
  assert.ok(total > 100, `the general ledger has ${total} rows`);
  assert.ok(table.drawn < total, `all ${total} rows were drawn at once`);
  assert.equal(table.sticky, 'sticky');
  assert.equal(table.numericAlign, 'right');
  assert.ok(table.kinds.some((k) => k !== 'spacer'), `no row kind set apart: ${table.kinds}`);

  // Scrolling to the end draws the last rows.
  await page.$eval('.scroller', (s) => { s.scrollTop = s.scrollHeight; });
  await page.waitForTimeout(200);
  assert.ok(await page.$eval('.scroller', (s) => s.querySelectorAll('tbody tr:not(.spacer)').length) > 0);

  // The address keeps the report and its options: a new tab of the same session shows the same result.
  const address = page.url();
  assert.match(decodeURIComponent(address), /report=NewLedger\.GetGenLdg.*iEndPeriod/);
  const second = await context.newPage();
  await second.goto(address);
  await second.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent));
  const again = await second.textContent('.rowset h3');
  assert.equal(again, table.heading);
  await second.close();

  // Another caption language re-runs the report with its captions.
  await page.selectOption('#language', 'chs');
  await page.waitForFunction((english) => {
    const th = [...document.querySelectorAll('.rowset thead th')].map((h) => h.textContent);
    return th.length && th.join('|') !== english;
  }, table.captions.join('|'));
  await page.selectOption('#language', 'en');
  await page.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent));

  // The xlsx download is a zip (an Office Open XML workbook).
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('[data-format=xlsx]')]);
  const file = `${scratch}/ledger.xlsx`;
  await download.saveAs(file);
  assert.equal(download.suggestedFilename(), 'GetGenLdg.xlsx');
  assert.equal(readFileSync(file).subarray(0, 2).toString(), 'PK');

  // The screenshot shows the header bar, the table's header and text.
  await page.$eval('.scroller', (s) => { s.scrollTop = 0; });
  const shot = await page.screenshot({ path: `${scratch}/workbench.png` });
  const counts = await page.evaluate(countColours, shot.toString('base64'));
  assert.ok(counts.bar > 20000, `the header bar is missing: ${JSON.stringify(counts)}`);
  assert.ok(counts.head > 5000, `the table's header is missing: ${JSON.stringify(counts)}`);
  assert.ok(counts.text > 2000, `the table holds little text: ${JSON.stringify(counts)}`);
  // A contact's row opens that contact's subsidiary ledger for the same range.
  const contact = await page.$eval('td.drill', (cell) => cell.textContent);
  await page.click('td.drill');
  await page.waitForFunction(() => document.getElementById('method').value === 'NewLedger.GetSubLdg');
  await page.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent));
  const carried = await page.$$eval('#options .field input', (inputs) =>
    Object.fromEntries(inputs.map((i) => [i.name, i.value])));
  assert.ok(Number(carried.CustomerID) > 0, `no contact carried: ${JSON.stringify(carried)}`);
  assert.deepEqual([carried.iStartYear, carried.iStartPeriod, carried.iEndYear, carried.iEndPeriod],
    ['2026', '1', '2026', '3']);
  assert.ok(await page.$eval('.rowset', (s) => s.querySelectorAll('tbody tr:not(.spacer)').length) > 0,
    `the subsidiary ledger of ${contact} is empty`);
  assert.match(decodeURIComponent(page.url()), /report=NewLedger\.GetSubLdg/);

  // The aging: its bars, and a contact's row opens that contact's documents with their ages.
  await page.selectOption('#method', 'NewLedger.GetContactAge');
  await page.waitForSelector('#options [data-key=bAnaByCustomer]');
  await fillOption(page, 'DateTo', '2026-03-31');
  await page.click('#run');
  await page.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent));
  const bars = await page.$$eval('.rowset .chart svg rect.bar', (all) => all.length);
  assert.ok(bars >= 2, `the aging's chart has ${bars} bars`);
  await page.screenshot({ path: `${scratch}/aging.png` });
  const agedContact = await page.$eval('td.drill', (cell) => cell.textContent);
  await page.click('td.drill');
  await page.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent) &&
    !document.querySelector('#options [data-key=bAnaByCustomer] input').checked);
  const documents = await page.$$eval('#options .field input', (inputs) =>
    Object.fromEntries(inputs.map((i) => [i.name, i.type === 'checkbox' ? i.checked : i.value])));
  assert.equal(documents.DateTo, '2026-03-31');
  assert.ok(documents.CustomerNumberFrom && documents.CustomerNumberFrom === documents.CustomerNumberTo,
    `the documents of ${agedContact}: ${JSON.stringify(documents)}`);
  const contactColumn = await page.$$eval('.rowset thead th', (all) => all.findIndex((th) => th.title === 'FCustomerName'));
  assert.ok(contactColumn >= 0, 'the documents have no contact column');
  const contacts = await page.$$eval(`.rowset tbody tr:not([class]) td:nth-child(${contactColumn + 1})`,
    (cells) => [...new Set(cells.map((c) => c.textContent).filter(Boolean))]);
  assert.deepEqual(contacts, [agedContact]);

  // A statement: a contact's name downloads the PDF sent to that contact.
  await page.selectOption('#method', 'NewLedger.GetContactStmt');
  await page.waitForSelector('#options [data-key=bIncludeCheck]');
  await fillOption(page, 'DateFrom', '2026-01-01');
  await fillOption(page, 'DateTo', '2026-03-31');
  await page.click('#run');
  await page.waitForFunction(() => /rows in/.test(document.getElementById('status').textContent));
  const [sent] = await Promise.all([page.waitForEvent('download'), page.click('td.drill')]);
  assert.match(sent.suggestedFilename(), /^GetContactStmt-.+\.pdf$/);
  await sent.saveAs(`${scratch}/statement.pdf`);
  assert.equal(readFileSync(`${scratch}/statement.pdf`).subarray(0, 5).toString(), '%PDF-');
  assert.deepEqual(pageErrors, []);
  console.log(`ok: ${total} rows, ${table.drawn} drawn, screenshot ${JSON.stringify(counts)}`);
} finally {
  await browser.close();
}

async function fillOption(page, key, value) {
  const field = `#options [data-key=${key}]`;
  if (await page.$(`${field} select`)) await page.selectOption(`${field} select`, value);
  else await page.fill(`${field} input`, value);
}

// Runs in the page: counts the pixels of the bar's blue, the table header's
// grey and dark text in a PNG.
async function countColours(png) {
  const image = new Image();
  image.src = `data:image/png;base64,${png}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const data = context.getImageData(0, 0, image.width, image.height).data;
  const near = (i, r, g, b) => Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 12;
  const counts = { bar: 0, head: 0, text: 0 };
  for (let i = 0; i < data.length; i += 4) {
    if (near(i, 0x24, 0x41, 0x5f)) counts.bar++;
    else if (near(i, 0xe3, 0xe9, 0xef)) counts.head++;
    else if (data[i] + data[i + 1] + data[i + 2] < 200) counts.text++;
  }
  return counts;
}
