// The bare page's start: one window the canvas's size in device pixels, one frame.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const w = Math.round(canvas.clientWidth * devicePixelRatio), h = Math.round(canvas.clientHeight * devicePixelRatio);
  window.Module = {canvas: canvas, arguments: ['--size', w + 'x' + h]};
  const script = document.createElement('script');
  script.src = 'minimal.js';
  document.body.appendChild(script);
})();
