// A caption of the catalog in the chosen language, else in any it has.
export function captionIn(caption, language) {
  if (!caption) return '';
  if (typeof caption === 'string') return caption;
  return caption[language] || caption.en || caption.chs || caption.cht || '';
}
