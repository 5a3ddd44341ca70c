// Put before the runtime, which instantiates Module.wasm. Handed the response as
// it comes in, the browser compiles the program while it downloads: it does that
// only for a response of type application/wasm, and only since it has
// instantiateStreaming. From a server that sends another type, or in an older
// browser, the game still starts, compiled from the program's bytes.
Module = {wasm: fetch('zumbel.wasm')};
(function(instantiate) {
  WebAssembly.instantiate = function(source, imports) {
    if (source !== Module.wasm) return instantiate(source, imports);
    return source.then(function(response) {
      return WebAssembly.instantiateStreaming(response, imports);
    }).catch(function() {
      return fetch('zumbel.wasm')
          .then(function(again) { return again.arrayBuffer(); })
          .then(function(bytes) { return instantiate(bytes, imports); });
    });
  };
})(WebAssembly.instantiate);
