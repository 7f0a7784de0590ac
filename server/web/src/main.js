// The workbench page: sign in, choose a report, fill its options, run it,
// read and download the result.
import * as api from './api.js';
import { captionIn } from './captions.js';
import { contactOf, drillOptions } from './drills.js';
import { buildOptionForm, clearFieldErrors, readOptionForm, showFieldError } from './option_form.js';
import { renderRowset } from './result_table.js';
import { readUrlState, writeUrlState } from './url_state.js';

const $ = (id) => document.getElementById(id);
const LANGUAGES = ['en', 'chs', 'cht'];
let methods = [];
let description = null;

const language = () => $('language').value;
const currentMethod = () => $('method').value;

function status(text) {
  $('status').textContent = text;
}

function request() {
  return { side: $('side').value, language: language(), options: readOptionForm($('options')) };
}

function keepInUrl(run) {
  const { side, options } = request();
  writeUrlState({ method: currentMethod(), side, language: language(), options, run });
}

function showError(error) {
  if (error.status === 401) {
    showSignIn();
    return;
  }
  if (error.status === 400 && showFieldError($('options'), error.message)) return;
  $('call-error').textContent = error.message;
}

function fillMethodList() {
  const select = $('method');
  const chosen = select.value;
  select.replaceChildren();
  const byClass = new Map();
  for (const method of methods) {
    if (!method.described) continue;
    const className = method.method.split('.')[0];
    if (!byClass.has(className)) byClass.set(className, []);
    byClass.get(className).push(method);
  }
  for (const [className, members] of byClass) {
    const group = document.createElement('optgroup');
    group.label = className;
    members.sort((a, b) => captionIn(a.title, language()).localeCompare(captionIn(b.title, language())));
    for (const method of members) {
      group.append(new Option(captionIn(method.title, language()) || method.method, method.method));
    }
    select.append(group);
  }
  if (chosen) select.value = chosen;
}

async function chooseMethod(values) {
  $('result').replaceChildren();
  $('call-error').textContent = '';
  const method = currentMethod();
  const described = await api.describeMethod(method);
  // A later choice made while this one loaded wins.
  if (method !== currentMethod()) return;
  description = described;
  buildOptionForm($('options'), description, language(), values);
}

async function run() {
  clearFieldErrors($('options'));
  $('call-error').textContent = '';
  keepInUrl(true);
  status('running…');
  const started = performance.now();
  try {
    const ran = request();
    const method = currentMethod();
    const result = await api.runReport(method, ran);
    const container = $('result');
    container.replaceChildren();
    for (const rowset of result.rowsets) renderRowset(container, rowset, await rowLinks(method, ran, rowset));
    const rows = result.rowsets.reduce((sum, rowset) => sum + rowset.rows.length, 0);
    status(`${rows} rows in ${Math.round(performance.now() - started)} ms`);
  } catch (error) {
    status('');
    showError(error);
  }
}

// What the cells of a rowset open, as the catalog says: the reports its
// drills name (with the options the row gives), and for a statement the PDF
// sent to the row's contact.
async function rowLinks(method, ran, rowset) {
  const links = [];
  for (const drill of rowset.drills || []) {
    if (!methods.some((m) => m.method === drill.method && m.described)) continue;
    const target = await api.describeMethod(drill.method);
    const optionsOf = (row) => drillOptions(drill, rowset.columns, row, ran.options, target);
    links.push({
      cell: drill.cell,
      title: captionIn(target.title, language()),
      opens: (row) => optionsOf(row) !== null,
      open: (row) => openReport(drill.method, optionsOf(row)),
    });
  }
  if (rowset.contact) {
    const contact = (row) => contactOf(rowset.contact, rowset.columns, row);
    links.push({
      cell: rowset.contact.name,
      title: 'PDF',
      opens: (row) => contact(row) !== null,
      open: (row) => download('pdf', { method, request: ran, contact: contact(row) }),
    });
  }
  return links;
}

async function openReport(method, options) {
  $('method').value = method;
  await chooseMethod(options);
  await run();
}

// The current report as a file; `sent` ({method, request, contact}): the
// statement of one contact as the call that showed it made it.
async function download(format, sent) {
  clearFieldErrors($('options'));
  $('call-error').textContent = '';
  status(`preparing ${format}…`);
  try {
    const { blob, name } = sent
      ? await api.downloadReport(sent.method, sent.request, format, sent.contact)
      : await api.downloadReport(currentMethod(), request(), format);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    status(`${name} downloaded`);
  } catch (error) {
    status('');
    showError(error);
  }
}

function showSignIn() {
  $('bench').hidden = true;
  $('sign-out').hidden = true;
  $('who').textContent = '';
  $('sign-in').hidden = false;
}

async function showBench(user) {
  $('sign-in').hidden = true;
  $('bench').hidden = false;
  $('sign-out').hidden = false;
  $('who').textContent = user;
  methods = (await api.listMethods()).methods;
  const saved = readUrlState();
  fillMethodList();
  if (saved.method && methods.some((m) => m.method === saved.method && m.described)) $('method').value = saved.method;
  $('side').value = saved.side;
  await chooseMethod(saved.method === currentMethod() ? saved.options : {});
  if (saved.run && saved.method === currentMethod()) await run();
}

function wire() {
  const saved = readUrlState();
  if (LANGUAGES.includes(saved.language)) $('language').value = saved.language;
  document.documentElement.lang = language() === 'en' ? 'en' : language() === 'chs' ? 'zh-Hans' : 'zh-Hant';

  $('sign-in').addEventListener('submit', async (event) => {
    event.preventDefault();
    const form = new FormData(event.target);
    $('sign-in-error').textContent = '';
    try {
      const session = await api.signIn(form.get('user'), form.get('password'));
      event.target.reset();
      await showBench(session.user);
    } catch (error) {
      $('sign-in-error').textContent = error.message;
    }
  });
  $('sign-out').addEventListener('click', async () => {
    try {
      await api.signOut();
    } finally {
      showSignIn();
    }
  });
  $('method').addEventListener('change', async () => {
    await chooseMethod({}).catch(showError);
    keepInUrl(false);
  });
  $('language').addEventListener('change', async () => {
    const values = readOptionForm($('options'));
    const hadResult = $('result').childElementCount > 0;
    fillMethodList();
    if (description) buildOptionForm($('options'), description, language(), values);
    keepInUrl(hadResult);
    if (hadResult) await run();
  });
  $('run').addEventListener('click', run);
  for (const button of document.querySelectorAll('[data-format]')) {
    button.addEventListener('click', () => download(button.dataset.format));
  }
}

async function start() {
  wire();
  try {
    const session = await api.currentSession();
    if (session) await showBench(session.user);
    else showSignIn();
  } catch (error) {
    showSignIn();
    $('sign-in-error').textContent = error.message;
  }
}

start();
