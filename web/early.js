// Run before the window is on the screen: a press on it before the program has
// taken it over is kept for the program, which makes it once it runs.
var zumbelPresses = [];
addEventListener('click', function(event) {
  var button = zumbelPresses && event.target.closest('.window button');
  if (button) zumbelPresses.push(button);
}, true);
