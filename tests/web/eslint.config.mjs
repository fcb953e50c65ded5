// The page's scripts linted with ESLint's recommended rules and a few of our own. Names the browser
// defines and the globals the page's scripts share are the type check's to know (tsconfig.page.json),
// so ESLint's no-undef is off.
import js from '@eslint/js';

export default [
  {
    files: ['web/page/*.js'],
    ...js.configs.recommended,
  },
  {
    files: ['web/page/*.js'],
    languageOptions: { ecmaVersion: 2022, sourceType: 'script' },
    rules: {
      'no-undef': 'off',
      'no-unused-vars': ['error', { args: 'none', caughtErrors: 'none' }],
      eqeqeq: ['error', 'always', { null: 'ignore' }],
      'no-var': 'error',
      'prefer-const': 'error',
      strict: 'off',
    },
  },
];
