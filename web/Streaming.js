// Put before the runtime, which compiles the program as it comes in: a browser
// does that only for a response of type application/wasm, and only since it has
// instantiateStreaming. From a server that sends another type, or in an older
// browser, the game still starts, compiled from the program's bytes.
(function(streaming) {
  WebAssembly.instantiateStreaming = function(response, imports) {
    return Promise.resolve().then(function() {
      return streaming(response, imports);
    }).catch(function() {
      return fetch('zumbel.wasm')
          .then(function(again) { return again.arrayBuffer(); })
          .then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
    });
  };
})(WebAssembly.instantiateStreaming);
