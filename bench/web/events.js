// Put in by the press benchmark before any script of the page runs. It only
// watches: the Event Timing entries of the clicks that took 16 ms or more to
// their next paint (the least the browser reports), with the button clicked.
(function() {
  var clicks = window.__benchClicks = [];
  new PerformanceObserver(function(list) {
    list.getEntries().forEach(function(entry) {
      if (entry.name !== 'click') return;
      clicks.push({start: entry.startTime, duration: entry.duration,
                   handler: entry.processingEnd - entry.processingStart,
                   caption: entry.target ? entry.target.textContent : null});
    });
  }).observe({type: 'event', durationThreshold: 16, buffered: true});
})();
