// La parte de la página del anfitrión web: recoge los eventos del ratón y del
// teclado en una cola que el anfitrión vacía de uno en uno, pinta lo que él
// presenta en el lienzo #pantalla, suena con Web Audio, monta la carpeta de
// trabajo en IndexedDB y guarda las peticiones de los botones (descargas,
// subidas) hasta la siguiente espera del programa: llamar a wasm mientras el
// programa duerme dentro de ASYNCIFY lo estropearía.
//
// La página que carga esto pone antes window.PINTOLAR = {programa: "dibujo"}.

var Pintolar = {
  // Tipos de evento y de petición: los mismos números que web.cpp.
  MUEVE: 1, BAJA: 2, SUBE: 3, TECLA: 4, TEXTO: 5,
  DESCARGA_PNG: 1, DESCARGA_REGISTRO: 2, SUBE_REGISTRO: 3,
  CARPETA: '/trabajo',

  programa: (window.PINTOLAR && window.PINTOLAR.programa) || 'dibujo',
  registro: null,       // el registro con el que arranca el programa
  cola: [],             // eventos de entrada: [tipo, a, b, c, instante]
  peticiones: [],       // {tipo, nombre, bytes}
  peticion: null,       // la que atiende el anfitrión ahora
  despierta: null,      // resuelve la espera en curso
  pulsados: 0,          // los botones pulsados sobre el lienzo, un bit cada uno
  tonos: [],            // los tonos pedidos al altavoz (0: silencio), para las pruebas
  enMarcha: false,
  ocioso: false,        // el programa espera sin nada en la cola
  lienzo: null,
  contexto: null,
  imagen: null,
  audio: null,
  oscilador: null,
  ganancia: null,
  sucia: false,         // la carpeta cambió desde la última copia a IndexedDB
  copiando: null,       // la copia en curso (una promesa)
  // Medidas que lee el banco de pruebas.
  medidas: {primerCuadro: 0, cuadros: 0, msCuadros: 0, maxCuadro: 0, despertares: 0,
            latencias: [], eventoTomado: 0, enteros: []},

  // --- Entrada -------------------------------------------------------------

  // Un movimiento que sigue a otro lo sustituye: el programa sólo necesita
  // la última posición, pero nunca antes de lo que vino delante.
  mete: function (e) {
    if (!Pintolar.enMarcha) return;
    e.push(performance.now());
    var u = Pintolar.cola[Pintolar.cola.length - 1];
    if (e[0] === Pintolar.MUEVE && u && u[0] === Pintolar.MUEVE) Pintolar.cola[Pintolar.cola.length - 1] = e;
    else if (Pintolar.cola.length < 4096) Pintolar.cola.push(e);  // como ColaEntrada: lo que no cabe se pierde
    Pintolar.avisa();
  },
  avisa: function () {
    Pintolar.ocioso = false;
    var d = Pintolar.despierta;
    Pintolar.despierta = null;
    if (d) d(1);
  },
  sacaEvento: function (datos) {
    var e = Pintolar.cola.shift();
    if (!e) return 0;
    HEAP32[(datos >> 2)] = e[1] | 0;
    HEAP32[(datos >> 2) + 1] = e[2] | 0;
    HEAP32[(datos >> 2) + 2] = e[3] | 0;
    Pintolar.medidas.eventoTomado = e[4];
    return e[0];
  },
  // Espera un evento o una petición como mucho ms; 1 si llegó algo.
  espera: function (ms) {
    var m = Pintolar.medidas;
    if (m.eventoTomado) {
      m.latencias.push(performance.now() - m.eventoTomado);
      if (m.latencias.length > 1000) m.latencias.shift();
      m.eventoTomado = 0;
    }
    if (Pintolar.cola.length || Pintolar.peticiones.length) return Promise.resolve(1);
    Pintolar.ocioso = true;
    return new Promise(function (resolver) {
      var t = setTimeout(function () {
        Pintolar.despierta = null;
        m.despertares++;
        resolver(0);
      }, ms);
      Pintolar.despierta = function (v) { clearTimeout(t); m.despertares++; resolver(v); };
    });
  },
  duerme: function (ms) {
    return new Promise(function (resolver) { setTimeout(resolver, ms); });
  },
  // Deja al navegador pintar y repartir eventos, sin la espera mínima de setTimeout.
  cede: function () {
    return new Promise(function (resolver) {
      var c = new MessageChannel();
      c.port1.onmessage = function () { resolver(); };
      c.port2.postMessage(0);
    });
  },

  punto: function (e) {
    var r = Pintolar.lienzo.getBoundingClientRect();
    var x = Math.floor((e.clientX - r.left) * 640 / r.width);
    var y = Math.floor((e.clientY - r.top) * 480 / r.height);
    return [Math.max(0, Math.min(639, x)), Math.max(0, Math.min(479, y))];
  },
  boton: function (b) { return b === 0 ? 0 : b === 2 ? 1 : b === 1 ? 2 : -1; },

  // Los usos del teclado USB de cada tecla física, como los códigos de SDL.
  USOS: (function () {
    var t = {Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
      BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52, Backquote: 53,
      Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70, ScrollLock: 71, Pause: 72,
      Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78, ArrowRight: 79,
      ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83, NumpadDivide: 84, NumpadMultiply: 85,
      NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88, Numpad0: 98, NumpadDecimal: 99,
      IntlBackslash: 100};
    var i;
    for (i = 0; i < 26; i++) t['Key' + String.fromCharCode(65 + i)] = 4 + i;
    for (i = 1; i <= 9; i++) t['Digit' + i] = 29 + i;
    t.Digit0 = 39;
    for (i = 1; i <= 12; i++) t['F' + i] = 57 + i;
    for (i = 1; i <= 9; i++) t['Numpad' + i] = 88 + i;
    return t;
  })(),

  alTeclear: function (e) {
    Pintolar.enciendeAudio();
    // Las del navegador (recargar, sus herramientas, sus atajos) siguen
    // siendo suyas; las del anfitrión (Ctrl+F5, Alt+Intro, Ctrl+Z, Ctrl+Y)
    // van al programa, que las reparte.
    if (e.target && e.target.tagName === 'INPUT') return;
    if (e.metaKey || (!e.ctrlKey && (e.code === 'F5' || e.code === 'F11' || e.code === 'F12'))) return;
    if (e.ctrlKey && !e.altKey && /^(Key[LNRTWQ]|Tab|PageUp|PageDown|Minus|Equal|Digit0)$/.test(e.code)) return;
    e.preventDefault();
    var uso = Pintolar.USOS[e.code];
    var mods = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.getModifierState('NumLock') ? 4 : 0) |
      (e.shiftKey ? 8 : 0) | (e.repeat ? 16 : 0);
    if (uso) Pintolar.mete([Pintolar.TECLA, uso, mods, 0]);
    // El texto que escribe la tecla (con las teclas muertas ya compuestas).
    var letras = Array.from(e.key);
    if (letras.length === 1 && !e.ctrlKey && !e.altKey)
      Pintolar.mete([Pintolar.TEXTO, letras[0].codePointAt(0), 0, 0]);
  },

  pantallaCompleta: function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (Pintolar.lienzo.requestFullscreen) Pintolar.lienzo.requestFullscreen();
  },

  // A escala entera si cabe; si no, lo más grande que quepa.
  ajusta: function () {
    var c = Pintolar.lienzo;
    var completa = document.fullscreenElement === c;
    var w = completa ? window.innerWidth : Math.max(320, document.documentElement.clientWidth - 16);
    var h = completa ? window.innerHeight : Math.max(240, window.innerHeight - 160);
    var k = Math.floor(Math.min(w / 640, h / 480));
    var escala = k >= 1 ? k : Math.min(w / 640, h / 480);
    c.style.width = Math.floor(640 * escala) + 'px';
    c.style.height = Math.floor(480 * escala) + 'px';
  },

  // --- Salida --------------------------------------------------------------

  presenta: function (rgba, desde, hasta) {
    if (!Pintolar.imagen || Pintolar.imagen.data.buffer !== HEAPU8.buffer || Pintolar.imagenEn !== rgba) {
      Pintolar.imagen = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
      Pintolar.imagenEn = rgba;
    }
    Pintolar.contexto.putImageData(Pintolar.imagen, 0, 0, 0, desde, 640, hasta - desde);
  },
  // Lo que costó un cuadro entero: componerlo en wasm y pasarlo al lienzo.
  mideCuadro: function (ms, filas) {
    var m = Pintolar.medidas;
    if (!m.primerCuadro) m.primerCuadro = performance.now();
    m.cuadros++;
    m.msCuadros += ms;
    m.maxCuadro = Math.max(m.maxCuadro, ms);
    if (filas >= 400) m.enteros.push(ms);
  },

  enciendeAudio: function () {
    if (Pintolar.audio) {
      if (Pintolar.audio.state === 'suspended') Pintolar.audio.resume();
      return;
    }
    var Contexto = window.AudioContext || window.webkitAudioContext;
    if (!Contexto) return;
    var a = new Contexto();
    var o = a.createOscillator();
    var g = a.createGain();
    o.type = 'square';
    g.gain.value = 0;
    o.connect(g);
    g.connect(a.destination);
    o.start();
    Pintolar.audio = a;
    Pintolar.oscilador = o;
    Pintolar.ganancia = g;
  },
  // El altavoz del PC: una onda cuadrada que suena o calla.
  tono: function (hz) {
    if (Pintolar.tonos.length < 10000) Pintolar.tonos.push(hz);
    if (!Pintolar.audio) return;
    var t = Pintolar.audio.currentTime;
    if (hz > 0) Pintolar.oscilador.frequency.setValueAtTime(hz, t);
    Pintolar.ganancia.gain.setValueAtTime(hz > 0 ? 0.08 : 0, t);
  },

  // --- Peticiones ----------------------------------------------------------

  pide: function (p) {
    // Las teclas que siguen son del programa, no del botón.
    if (Pintolar.lienzo) Pintolar.lienzo.focus();
    if (!Pintolar.enMarcha) {
      // Sin programa no hay pila que estropear, pero tampoco quien haga el PNG.
      var ruta = Pintolar.CARPETA + '/' + (p.nombre || '');
      if (p.tipo === Pintolar.DESCARGA_REGISTRO && typeof FS !== 'undefined' && FS.analyzePath(ruta).exists)
        Pintolar.descarga(FS.readFile(ruta), p.nombre, 'text/plain');
      else if (p.tipo === Pintolar.DESCARGA_REGISTRO)
        Pintolar.muestra('Aún no hay nada grabado en ' + p.nombre + '.');
      else if (p.tipo === Pintolar.DESCARGA_PNG)
        Pintolar.muestra('No hay programa en marcha: recargue la página para descargar su pantalla.');
      return;
    }
    Pintolar.peticiones.push(p);
    Pintolar.avisa();
  },
  tomaPeticion: function () {
    Pintolar.peticion = Pintolar.peticiones.shift() || null;
    return Pintolar.peticion ? Pintolar.peticion.tipo : 0;
  },
  descarga: function (bytes, nombre, tipo) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], {type: tipo}));
    a.download = nombre;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  },
  muestra: function (texto) {
    var s = document.getElementById('aviso');
    if (s) s.textContent = texto;
  },

  // --- Carpeta de trabajo --------------------------------------------------

  // Copia la carpeta a IndexedDB; si ya hay una copia en marcha, otra detrás.
  copia: function () {
    if (Pintolar.copiando) return Pintolar.copiando.then(Pintolar.copia);
    Pintolar.sucia = false;
    Pintolar.copiando = new Promise(function (resolver) {
      FS.syncfs(false, function (error) {
        if (error) console.warn('No se pudo guardar la carpeta de trabajo: ' + error);
        Pintolar.copiando = null;
        resolver();
      });
    });
    return Pintolar.copiando;
  },
  // Todo cambio de la carpeta se copia en cuanto el programa cede el paso.
  ensucia: function () {
    if (Pintolar.sucia) return;
    Pintolar.sucia = true;
    setTimeout(function () { if (Pintolar.sucia) Pintolar.copia(); }, 0);
  },
  vigilaCarpeta: function () {
    ['write', 'rename', 'unlink', 'rmdir', 'mkdir', 'truncate', 'ftruncate'].forEach(function (f) {
      var original = FS[f];
      FS[f] = function () {
        Pintolar.ensucia();
        return original.apply(FS, arguments);
      };
    });
  },
  // Un nombre libre en la carpeta para lo que sube el usuario: el suyo, sin
  // rutas ni caracteres raros, con -2, -3... si ya hay uno así.
  nombreLibre: function (pedido) {
    var base = (pedido || 'registro.txt').replace(/^.*[\\\/]/, '').replace(/[^A-Za-z0-9._-]/g, '_');
    if (!base || base[0] === '.') base = 'registro' + base;
    var punto = base.lastIndexOf('.');
    var raiz = punto > 0 ? base.slice(0, punto) : base, ext = punto > 0 ? base.slice(punto) : '';
    var nombre = base;
    for (var n = 2; FS.analyzePath(Pintolar.CARPETA + '/' + nombre).exists; n++) nombre = raiz + '-' + n + ext;
    return nombre;
  },
  reiniciaCon: function (registro) {
    return Pintolar.copia().then(function () {
      var u = new URL(location.href);
      u.searchParams.set('registro', registro);
      location.assign(u.toString());
      return new Promise(function () {});
    });
  },

  // Los argumentos de cada programa, como los da la entrada de menú.
  argumentos: function () {
    var c = Pintolar.CARPETA, r = Pintolar.registro;
    if (Pintolar.programa === 'dibujo') return ['--carpeta', c, '--abrir', r || 'fondos.txt'];
    if (Pintolar.programa === 'fondo') {
      if (!r && FS.analyzePath(c + '/fondos.txt').exists) r = 'fondos.txt';
      return r ? ['--carpeta', c, r] : null;
    }
    return ['--carpeta', c];
  },

  // --- Arranque ------------------------------------------------------------

  prepara: function () {
    var c = document.getElementById('pantalla');
    Pintolar.lienzo = c;
    Pintolar.contexto = c.getContext('2d', {alpha: false});
    Pintolar.ajusta();
    window.addEventListener('resize', Pintolar.ajusta);
    document.addEventListener('fullscreenchange', Pintolar.ajusta);
    c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    c.addEventListener('mousedown', function (e) {
      Pintolar.enciendeAudio();
      var b = Pintolar.boton(e.button), p = Pintolar.punto(e);
      if (b < 0) return;
      e.preventDefault();
      c.focus();
      Pintolar.pulsados |= 1 << b;
      // Primero el puntero a su sitio, y en otra vuelta la pulsación.
      Pintolar.mete([Pintolar.MUEVE, p[0], p[1], 0]);
      Pintolar.mete([Pintolar.BAJA, b, 0, 0]);
    });
    // Como en la ventana: el ratón cuenta sobre el lienzo, y fuera de él sólo
    // mientras arrastra lo que se pulsó dentro (un clic en un botón de la
    // página no mueve el puntero del programa).
    window.addEventListener('mouseup', function (e) {
      var b = Pintolar.boton(e.button), p = Pintolar.punto(e);
      if (b < 0 || !(Pintolar.pulsados & (1 << b))) return;
      Pintolar.pulsados &= ~(1 << b);
      Pintolar.mete([Pintolar.MUEVE, p[0], p[1], 0]);
      Pintolar.mete([Pintolar.SUBE, b, 0, 0]);
    });
    window.addEventListener('mousemove', function (e) {
      if (e.target !== c && !Pintolar.pulsados) return;
      var p = Pintolar.punto(e);
      Pintolar.mete([Pintolar.MUEVE, p[0], p[1], 0]);
    });
    document.addEventListener('keydown', Pintolar.alTeclear);
    window.addEventListener('pagehide', function () { Pintolar.copia(); });

    var boton = document.getElementById('descarga-png');
    if (boton) boton.addEventListener('click', function () { Pintolar.pide({tipo: Pintolar.DESCARGA_PNG}); });
    boton = document.getElementById('descarga-registro');
    if (boton) boton.addEventListener('click', function () {
      Pintolar.pide({tipo: Pintolar.DESCARGA_REGISTRO, nombre: Pintolar.registro || 'fondos.txt'});
    });
    var entrada = document.getElementById('sube-registro');
    if (entrada) entrada.addEventListener('change', function () {
      var f = entrada.files && entrada.files[0];
      if (!f) return;
      // Como en el anfitrión: más que esto no es un registro de dibujo.
      if (f.size > 4 * 1024 * 1024) {
        Pintolar.muestra('Ese fichero es demasiado grande para ser un registro de dibujo.');
        entrada.value = '';
        return;
      }
      f.arrayBuffer().then(function (b) {
        var p = {tipo: Pintolar.SUBE_REGISTRO, nombre: f.name, bytes: new Uint8Array(b)};
        entrada.value = '';
        if (Pintolar.enMarcha) { Pintolar.pide(p); return; }
        // Sin programa en marcha no hay pila que estropear: se guarda aquí mismo.
        var nombre = Pintolar.nombreLibre(p.nombre);
        FS.writeFile(Pintolar.CARPETA + '/' + nombre, p.bytes);
        Pintolar.reiniciaCon(nombre);
      });
    });
  },
};

Pintolar.registro = new URL(location.href).searchParams.get('registro');
if (Pintolar.registro && !/^[A-Za-z0-9._-]+$/.test(Pintolar.registro)) Pintolar.registro = null;

Module.print = function (t) { console.log(t); };
Module.printErr = function (t) {
  console.warn(t);
  var s = document.getElementById('salida');
  if (s) s.textContent += t + '\n';
};
Module.onExit = function (estado) {
  Pintolar.enMarcha = false;
  Pintolar.cola = [];
  Pintolar.peticiones = [];
  Pintolar.ocioso = true;
  Pintolar.tono(0);
  Pintolar.copia();
  Pintolar.muestra('El programa ha terminado (estado ' + estado + '). Recargue la página para volver a empezar.');
};
// Con ASYNCIFY, el main que vuelve tras haber esperado no llega a exit():
// su valor sale por aquí, y se termina como al volver de main.
Pintolar.alVolverDeMain = function (estado) {
  setTimeout(function () {
    try {
      exit(estado);
    } catch (e) {
      if (!(e instanceof ExitStatus)) throw e;
    }
  }, 0);
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Asyncify.asyncPromiseHandlers = {resolve: Pintolar.alVolverDeMain, reject: function (e) { throw e; }};
  Pintolar.prepara();
  FS.mkdir(Pintolar.CARPETA);
  FS.mount(IDBFS, {}, Pintolar.CARPETA);
  addRunDependency('carpeta');
  FS.syncfs(true, function (error) {
    if (error) console.warn('No se pudo leer la carpeta de trabajo: ' + error);
    Pintolar.vigilaCarpeta();
    var a = Pintolar.argumentos();
    if (a) {
      arguments_ = a;
      Pintolar.enMarcha = true;
    } else {
      shouldRunNow = false;
      Pintolar.ocioso = true;
      Pintolar.muestra('Suba un registro de dibujo (fondos.txt) para ver su dibujo.');
    }
    removeRunDependency('carpeta');
  });
});
