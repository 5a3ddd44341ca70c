// The site's files kept by the browser, so that the next visit plays offline.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(function(error) {
    console.warn('zumbel: no offline copy:', error);
  });
}
