// The form of a report's options, made from its catalog description: an
// input fitting each option's type, its default filled, its error beside it.
import { captionIn } from './captions.js';

const isTrue = (text) => /^(true|1|-1|yes)$/i.test(String(text));

function inputFor(option, value) {
  if (option.choices && option.choices.length) {
    const select = document.createElement('select');
    if (!option.required) select.append(new Option('', ''));
    for (const choice of option.choices) select.append(new Option(choice, choice));
    select.value = value ?? '';
    return select;
  }
  const input = document.createElement('input');
  switch (option.type) {
    case 'Boolean':
      input.type = 'checkbox';
      input.checked = value !== undefined && value !== null && isTrue(value);
      return input;
    case 'Date':
      input.type = 'date';
      break;
    case 'Long':
    case 'Integer':
      input.type = 'number';
      input.step = '1';
      if (option.min !== undefined) input.min = option.min;
      if (option.max !== undefined) input.max = option.max;
      break;
    case 'Money':
      input.inputMode = 'decimal';
      input.pattern = '-?[0-9]+(\\.[0-9]+)?';
      break;
    default:
      input.type = 'text';
  }
  input.value = value ?? '';
  return input;
}

// Builds the form into `form`; `values` (from the address) win over defaults.
export function buildOptionForm(form, description, language, values) {
  form.replaceChildren();
  for (const option of description.options) {
    if (option.internal || option.type === 'Connection') continue;
    const field = document.createElement('label');
    field.className = 'field';
    field.dataset.key = option.key;
    field.dataset.type = option.type;
    field.title = option.meaning || '';
    const name = document.createElement('span');
    name.textContent = `${captionIn(option.caption, language) || option.key}${option.required ? ' *' : ''}`;
    const given = Object.hasOwn(values, option.key) ? values[option.key] : option.default;
    const input = inputFor(option, given);
    input.name = option.key;
    input.required = option.required && option.type !== 'Boolean';
    const error = document.createElement('span');
    error.className = 'field-error';
    field.append(name, input, error);
    form.append(field);
  }
}

// The options as the API takes them: numbers as numbers, money and dates as
// text (money is never made a binary float), empty fields left out.
export function readOptionForm(form) {
  const options = {};
  for (const field of form.querySelectorAll('.field')) {
    const input = field.querySelector('input, select');
    const type = field.dataset.type;
    if (type === 'Boolean' && input.type === 'checkbox') {
      options[input.name] = input.checked;
    } else if (input.value !== '') {
      options[input.name] = (type === 'Long' || type === 'Integer') && input.tagName === 'INPUT'
        ? Number(input.value) : input.value;
    }
  }
  return options;
}

export function clearFieldErrors(form) {
  for (const field of form.querySelectorAll('.field')) {
    field.classList.remove('invalid');
    field.querySelector('.field-error').textContent = '';
  }
}

// Puts an error of the API beside the option it names; answers whether one did.
export function showFieldError(form, message) {
  const named = /\boption (\w+)/.exec(message);
  if (!named) return false;
  const field = [...form.querySelectorAll('.field')].find((f) => f.dataset.key === named[1]);
  if (!field) return false;
  field.classList.add('invalid');
  field.querySelector('.field-error').textContent = message;
  field.querySelector('input, select').focus();
  return true;
}
