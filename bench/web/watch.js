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

  // The program takes the window the page holds over, and marks its client area.
  new MutationObserver(function(changes, observer) {
    if (!document.querySelector('.client')) return;
    marks.tookOver = now();
    observer.disconnect();
  }).observe(document, {subtree: true, childList: true, attributes: true,
                        attributeFilter: ['class']});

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
