// Put in by the benchmark before any script of the page runs. It only watches:
// the clock, the document, and the browser's own WebAssembly calls, which it
// splits into their compile and instantiate steps. It never calls the page.
(function() {
  var marks = window.__benchMarks = {};
  var now = performance.now.bind(performance);

  if (WebAssembly.instantiateStreaming) {
    WebAssembly.instantiateStreaming = function(response, imports) {
      marks.wasmAsked = now();
      return WebAssembly.compileStreaming(response).then(function(module) {
        marks.compiled = now();
        return WebAssembly.instantiate(module, imports).then(function(instance) {
          marks.instantiated = now();
          return {module: module, instance: instance};
        });
      });
    };
  }

  // The program's first element comes once its runtime has started and read the
  // design; its last one closes the building of the window.
  var create = Document.prototype.createElement;
  Document.prototype.createElement = function() {
    var at = now();
    if (marks.instantiated !== undefined && marks.firstElement === undefined) marks.firstElement = at;
    marks.lastElement = at;
    return create.apply(this, arguments);
  };

  // The start-up beep's audio context, made before the buttons are first laid out.
  var Audio = window.AudioContext;
  window.AudioContext = function() {
    marks.audioAsked = now();
    var context = new Audio();
    marks.audioMade = now();
    return context;
  };
  window.AudioContext.prototype = Audio.prototype;

  // The browser's first frame, and the first in which all ten buttons are laid
  // out; the task after that one starts once it has been painted.
  function frame() {
    if (marks.firstFrame === undefined) marks.firstFrame = now();
    var buttons = document.querySelectorAll('button');
    var laidOut = buttons.length === 10 && Array.prototype.every.call(buttons, function(button) {
      return button.getBoundingClientRect().width > 0;
    });
    if (!laidOut) return requestAnimationFrame(frame);
    marks.frame = now();
    var channel = new MessageChannel();
    channel.port1.onmessage = function() { marks.painted = now(); };
    channel.port2.postMessage(null);
  }
  requestAnimationFrame(frame);
})();
