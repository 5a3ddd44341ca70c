// The page's side of the web widget set. Every element the layer makes is kept
// here under a number, which is all that C++ holds of it.
mergeInto(LibraryManager.library, {
  // Written out into the glue as it stands here, so its members are plain values.
  $Page: {
    elements: {},
    next: 1,
    // While the win's box is open the game's code is suspended inside it: a press
    // reaching the game then would run it a second time over the suspended call.
    boxOpen: false,
    audio: null,
    keep: function(element) {
      var number = Page.next++;
      Page.elements[number] = element;
      return number;
    },
    get: function(number) { return Page.elements[number]; },
  },

  // Replaces the runtime's own, which needs the full runtime: the box suspends the
  // press that opened it over the program's asyncify_* exports. Unwinding saves
  // the calls under way and returns from them all; rewinding calls the press
  // again, which goes back down through them to where it stopped.
  $Asyncify__deps: ['malloc'],
  $Asyncify: {
    // Newer runtimes hand the program's imports and exports to Asyncify to be
    // wrapped before it starts; this one drives the suspension without wrappers.
    instrumentWasmImports: function(imports) {},
    instrumentWasmExports: function(exports) { return exports; },
    state: '',
    // The calls' room, made once: a header of where the next one goes and where
    // the room ends, then the calls.
    saved: 0,
    call: null,
    // A call the box may suspend.
    run: function(call) {
      Asyncify.call = call;
      call();
      if (Asyncify.state === 'unwinding') {
        Asyncify.state = '';
        _asyncify_stop_unwind();
      }
    },
    // From the import that suspends, as its last step.
    suspend: function() {
      var size = {{{ ASYNCIFY_STACK_SIZE }}};
      var saved = Asyncify.saved || (Asyncify.saved = _malloc(8 + size));
      HEAP32[saved >> 2] = saved + 8;
      HEAP32[(saved >> 2) + 1] = saved + 8 + size;
      Asyncify.state = 'unwinding';
      _asyncify_start_unwind(saved);
    },
    resume: function() {
      Asyncify.state = 'rewinding';
      _asyncify_start_rewind(Asyncify.saved);
      Asyncify.run(Asyncify.call);
    },
    // Whether the import that suspended is reached again by rewinding, which ends there.
    resumed: function() {
      if (Asyncify.state !== 'rewinding') return false;
      Asyncify.state = '';
      _asyncify_stop_rewind();
      return true;
    },
  },

  page_new_window__deps: ['$Page'],
  page_new_window: function(form, captionHeight) {
    var window = document.createElement('div');
    window.className = 'window';
    var caption = document.createElement('h1');
    caption.className = 'caption';
    caption.style.height = caption.style.lineHeight = captionHeight + 'px';
    var client = document.createElement('div');
    client.className = 'client';
    window.append(caption, client);
    // Called after layout and before paint, so no frame shows the old places.
    new ResizeObserver(function() {
      _zumbel_client_resized(form, client.clientWidth, client.clientHeight);
    }).observe(client);
    return Page.keep(window);
  },

  page_window_caption__deps: ['$Page'],
  page_window_caption: function(window, caption) {
    var text = UTF8ToString(caption);
    document.title = text;
    Page.get(window).querySelector('.caption').textContent = text;
  },

  page_window_min_client__deps: ['$Page'],
  page_window_min_client: function(window, width, height) {
    var client = Page.get(window).querySelector('.client');
    client.style.minWidth = width + 'px';
    client.style.minHeight = height + 'px';
  },

  page_window_color__deps: ['$Page'],
  page_window_color: function(window, color) {
    Page.get(window).querySelector('.client').style.backgroundColor = UTF8ToString(color);
  },

  page_window_show__deps: ['$Page'],
  page_window_show: function(window) {
    var element = Page.get(window);
    if (!element.isConnected) document.body.append(element);
  },

  page_window_adopt__deps: ['$Page'],
  page_window_adopt: function(window, child) {
    // Appended again in tab order, so the order of the page is the order of the tab stops.
    Page.get(window).querySelector('.client').append(Page.get(child));
  },

  page_window_release__deps: ['$Page'],
  page_window_release: function(window, child) { Page.get(child).remove(); },

  page_new_button__deps: ['$Page', '$Asyncify'],
  page_new_button: function(control) {
    var button = document.createElement('button');
    button.type = 'button';
    // Mouse, touch, Space, Enter and an accessibility action all arrive as a click.
    button.addEventListener('click', function() {
      if (!Page.boxOpen) Asyncify.run(function() { _zumbel_click(control); });
    });
    return Page.keep(button);
  },

  page_place__deps: ['$Page'],
  page_place: function(element, left, top, width, height) {
    var style = Page.get(element).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  page_caption__deps: ['$Page'],
  page_caption: function(element, caption) {
    Page.get(element).textContent = UTF8ToString(caption);
  },

  page_font__deps: ['$Page'],
  page_font: function(element, family, pixels, style, color) {
    var s = Page.get(element).style;
    s.fontFamily = '"' + UTF8ToString(family) + '", sans-serif';
    s.fontSize = pixels + 'px';
    s.fontWeight = style & 1 ? 'bold' : 'normal';
    s.fontStyle = style & 2 ? 'italic' : 'normal';
    s.textDecoration = [style & 4 ? 'underline' : '', style & 8 ? 'line-through' : '']
                           .join(' ').trim() || 'none';
    s.color = UTF8ToString(color);
  },

  page_describe__deps: ['$Page'],
  page_describe: function(element, description) {
    var text = UTF8ToString(description);
    if (text) Page.get(element).setAttribute('aria-description', text);
    else Page.get(element).removeAttribute('aria-description');
  },

  page_free__deps: ['$Page'],
  page_free: function(element) {
    Page.get(element).remove();
    delete Page.elements[element];
  },

  // Never waits and never throws. Before the player's first gesture the browser
  // keeps the sound suspended; a tone made then would sound late, at the first
  // click, so it is made and stopped at once.
  page_beep__deps: ['$Page'],
  page_beep: function() {
    try {
      var audio = Page.audio || (Page.audio = new AudioContext());
      var heard = audio.state === 'running' ||
                  (navigator.userActivation !== undefined && navigator.userActivation.isActive);
      if (audio.state !== 'running') audio.resume().catch(function() {});
      var tone = audio.createOscillator();
      var volume = audio.createGain();
      tone.frequency.value = 880;
      volume.gain.value = 0.2;
      tone.connect(volume).connect(audio.destination);
      var now = audio.currentTime;
      tone.start(now);
      tone.stop(now + (heard ? 0.12 : 0));
    } catch (e) {
    }
  },

  page_show_box__deps: ['$Page', '$Asyncify'],
  page_show_box: function(title, text) {
    if (Asyncify.resumed()) return;
    var opener = document.activeElement;
    var box = document.createElement('dialog');
    box.className = 'box';
    box.setAttribute('aria-label', UTF8ToString(text));
    // Modal by hand, not by showModal(): that takes the page behind off the
    // accessibility tree in the same update as the focus moves to OK, and a
    // screen reader whose last object has gone moves to OK without saying it.
    box.setAttribute('aria-modal', 'true');
    // A click beside the button focuses the box itself, where Enter still closes it.
    box.tabIndex = -1;
    var heading = document.createElement('h2');
    heading.textContent = UTF8ToString(title);
    var body = document.createElement('p');
    body.textContent = UTF8ToString(text);
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    var outside = function(event) { return !box.contains(event.target); };
    // Kept from the page: Enter would go on to press OK once more, Tab would
    // leave the box.
    var onKey = function(event) {
      if (event.key === 'Enter' || event.key === 'Escape') close();
      else if (event.key === 'Tab') ok.focus();
      else return;
      event.preventDefault();
    };
    // Presses behind the box neither reach their button nor take the focus.
    var onPointer = function(event) {
      if (!outside(event)) return;
      event.preventDefault();
      event.stopPropagation();
    };
    // Nor does the focus stay behind it, whoever sends it there.
    var onFocus = function(event) { if (outside(event)) ok.focus(); };
    var listen = function(add) {
      var method = add ? 'addEventListener' : 'removeEventListener';
      document[method]('keydown', onKey, true);
      document[method]('focusin', onFocus, true);
      // A touch comes as a pointer too; a kept pointerdown or mousedown moves no focus.
      ['pointerdown', 'mousedown', 'click'].forEach(function(type) {
        window[method](type, onPointer, true);
      });
    };
    var close = function() {
      listen(false);
      box.remove();
      Page.boxOpen = false;
      // The focus falls to the page as the box goes, and comes back to the
      // opener only in a later update: moved in the same one, the screen reader
      // finds its last object gone and takes the opener without saying it.
      requestAnimationFrame(function() {
        setTimeout(function() {
          if (opener && opener.isConnected && document.activeElement === document.body)
            opener.focus();
        }, 0);
      });
      Asyncify.resume();
    };
    ok.addEventListener('click', close);
    box.append(heading, body, ok);
    document.body.append(box);
    Page.boxOpen = true;
    listen(true);
    box.show();
    ok.focus();
    Asyncify.suspend();
  },
});
