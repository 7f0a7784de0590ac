// The report, side, language and options kept in the address's hash, so that
// a result can be bookmarked and shared.
export function readUrlState() {
  const params = new URLSearchParams(location.hash.slice(1));
  let options = {};
  try {
    const parsed = JSON.parse(params.get('options') || '{}');
    if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) options = parsed;
  } catch {
    // A hand-edited hash that is not JSON starts with the defaults.
  }
  return {
    method: params.get('report') || '',
    side: params.get('side') === 'AP' ? 'AP' : 'AR',
    language: params.get('language') || '',
    options,
    run: params.get('run') === '1',
  };
}

export function writeUrlState(state) {
  const params = new URLSearchParams();
  params.set('report', state.method);
  params.set('side', state.side);
  params.set('language', state.language);
  params.set('options', JSON.stringify(state.options));
  if (state.run) params.set('run', '1');
  history.replaceState(null, '', `#${params}`);
}
