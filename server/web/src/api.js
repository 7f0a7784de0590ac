// Calls of the server's JSON API. Every POST and DELETE carries the session's
// CSRF token; the session cookie itself is HttpOnly and never seen here.
let csrfToken = '';

export class ApiError extends Error {
  constructor(status, body) {
    const error = (body && body.error) || {};
    super(error.message || `the server answered ${status}`);
    this.status = status;
    this.source = error.source || '';
  }
}

async function send(method, path, body) {
  const headers = {};
  if (method !== 'GET') headers['X-CSRF-Token'] = csrfToken;
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  return fetch(path, {
    method,
    headers,
    body: body === undefined ? undefined : JSON.stringify(body),
    credentials: 'same-origin',
  });
}

async function json(method, path, body) {
  const response = await send(method, path, body);
  const text = await response.text();
  let parsed = null;
  try {
    parsed = text ? JSON.parse(text) : null;
  } catch {
    throw new ApiError(response.status, { error: { message: `not JSON from ${path}: ${text.slice(0, 80)}` } });
  }
  if (!response.ok) throw new ApiError(response.status, parsed);
  return parsed;
}

export async function currentSession() {
  try {
    const session = await json('GET', '/api/session');
    csrfToken = session.csrf_token || '';
    return session;
  } catch (error) {
    if (error.status === 401) return null;
    throw error;
  }
}

export async function signIn(user, password) {
  const session = await json('POST', '/api/session', { user, password });
  csrfToken = session.csrf_token;
  return session;
}

export async function signOut() {
  await json('DELETE', '/api/session');
  csrfToken = '';
}

export const listMethods = () => json('GET', '/api/methods');
export const describeMethod = (method) => json('GET', `/api/methods/${encodeURIComponent(method)}`);
export const runReport = (method, request) => json('POST', `/api/reports/${encodeURIComponent(method)}`, request);

// The report as a file (a statement's `contact`: the PDF sent to that
// contact); answers the Blob and the file name the server gave.
export async function downloadReport(method, request, format, contact) {
  const sentTo = contact === undefined ? '' : `&contact=${encodeURIComponent(contact)}`;
  const response = await send('POST', `/api/reports/${encodeURIComponent(method)}?format=${format}${sentTo}`, request);
  if (!response.ok) {
    let body = null;
    try {
      body = await response.json();
    } catch {
      // The status alone says what went wrong.
    }
    throw new ApiError(response.status, body);
  }
  const disposition = response.headers.get('Content-Disposition') || '';
  const named = /filename="([^"]+)"/.exec(disposition);
  return { blob: await response.blob(), name: named ? named[1] : `${method}.${format}` };
}
