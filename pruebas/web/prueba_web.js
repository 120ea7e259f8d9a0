// La versión web en Chromium sin cabeza, con eventos de ratón y teclado de
// verdad sobre la página, frente a lo que dan los mismos programas en esta
// máquina con el anfitrión sin ventana.
//
// Uso: node prueba_web.js SITIO BIN FUENTES CARPETA
//   SITIO   build-web/sitio        BIN      build/bin (programas nativos)
//   FUENTES la raíz del proyecto   CARPETA  una carpeta vacía para trabajar
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

const [SITIO, BIN, FUENTES, CARPETA] = process.argv.slice(2);
const PALETA = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255],
  [255, 255, 85], [255, 255, 255]];

// Tope de cada espera, en milisegundos. Se espera a que algo pase, no un rato
// fijo; el tope sólo evita colgarse, y es holgado porque con la máquina muy
// cargada (y los programas nativos con sanitizadores) todo tarda mucho más.
const PLAZO = 120000;

let fallos = 0;
function comprueba(bien, texto) {
  console.log((bien ? 'bien: ' : 'MAL:  ') + texto);
  if (!bien) fallos++;
}

// --- PNG y pantallas -------------------------------------------------------

// Los números de color de un PNG indexado de 4 bits como los de las capturas.
function leePng(bytes) {
  let i = 8, ancho = 0, alto = 0, prof = 0;
  const datos = [];
  while (i < bytes.length) {
    const n = bytes.readUInt32BE(i), tipo = bytes.toString('latin1', i + 4, i + 8);
    const d = bytes.subarray(i + 8, i + 8 + n);
    if (tipo === 'IHDR') { ancho = d.readUInt32BE(0); alto = d.readUInt32BE(4); prof = d[8]; }
    if (tipo === 'IDAT') datos.push(d);
    i += 12 + n;
  }
  if (prof !== 4) throw new Error('PNG de ' + prof + ' bits por píxel');
  const crudo = zlib.inflateSync(Buffer.concat(datos));
  const fila = ancho / 2, r = new Uint8Array(ancho * alto);
  let antes = new Uint8Array(fila);
  for (let y = 0; y < alto; y++) {
    const f = crudo[y * (fila + 1)], o = crudo.subarray(y * (fila + 1) + 1, (y + 1) * (fila + 1));
    const a = new Uint8Array(fila);
    for (let x = 0; x < fila; x++) {
      const izq = x > 0 ? a[x - 1] : 0, arr = antes[x], diag = x > 0 ? antes[x - 1] : 0;
      let p = izq;
      if (f === 4) {
        const q = izq + arr - diag, pa = Math.abs(q - izq), pb = Math.abs(q - arr), pc = Math.abs(q - diag);
        p = pa <= pb && pa <= pc ? izq : pb <= pc ? arr : diag;
      }
      a[x] = (o[x] + [0, izq, arr, (izq + arr) >> 1, p][f]) & 255;
    }
    for (let x = 0; x < fila; x++) { r[y * ancho + 2 * x] = a[x] >> 4; r[y * ancho + 2 * x + 1] = a[x] & 15; }
    antes = a;
  }
  return r;
}

// Lo que se ve en el lienzo, en números de color (255: uno que no es de la paleta).
async function lienzo(pagina) {
  const rgb = await pagina.evaluate(() => {
    const d = Pintolar.contexto.getImageData(0, 0, 640, 480).data;
    const r = [];
    for (let i = 0; i < d.length; i += 4) r.push(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
    return r;
  });
  const indice = new Map(PALETA.map((c, i) => [c[0] << 16 | c[1] << 8 | c[2], i]));
  return Uint8Array.from(rgb, v => indice.has(v) ? indice.get(v) : 255);
}

// Iguales salvo, como mucho, en una caja del tamaño de la flecha del ratón.
function comparaSalvoPuntero(vista, esperada, texto) {
  let x0 = 640, y0 = 480, x1 = -1, y1 = -1;
  for (let i = 0; i < esperada.length; i++) {
    if (vista[i] === esperada[i]) continue;
    const x = i % 640, y = Math.floor(i / 640);
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  const bien = x1 < 0 || (x1 - x0 < 11 && y1 - y0 < 17);
  comprueba(bien, texto + (x1 < 0 ? '' : ` (difieren de ${x0},${y0} a ${x1},${y1})`));
}

// --- Referencias nativas -----------------------------------------------------

function nativo(programa, args, carpeta) {
  try {
    execFileSync(path.join(BIN, programa), args,
      {cwd: carpeta, stdio: ['ignore', 'ignore', 'pipe'], timeout: 5 * PLAZO});
  } catch (e) {
    if (e.status !== 0 && e.status !== 3) throw e;  // 3: guion agotado, es lo esperado
  }
}

// --- La página ---------------------------------------------------------------

function sirve(carpeta) {
  const tipos = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css'};
  const s = http.createServer((peticion, respuesta) => {
    const nombre = path.join(carpeta, path.normalize(decodeURIComponent(new URL(peticion.url, 'http://x').pathname)));
    fs.readFile(nombre, (error, datos) => {
      if (error) { respuesta.writeHead(404); respuesta.end(); return; }
      respuesta.writeHead(200, {'Content-Type': tipos[path.extname(nombre)] || 'application/octet-stream'});
      respuesta.end(datos);
    });
  });
  return new Promise(r => s.listen(0, '127.0.0.1', () => r(s)));
}

// El programa espera sin nada pendiente (o ya terminó).
async function ocioso(pagina) {
  await pagina.waitForFunction(() => window.Pintolar && Pintolar.ocioso && !Pintolar.cola.length &&
    !Pintolar.peticiones.length, null, {timeout: PLAZO});
}

async function punto(pagina, x, y) {
  const c = await pagina.locator('#pantalla').boundingBox();
  return [c.x + (x + 0.5) * c.width / 640, c.y + (y + 0.5) * c.height / 480];
}

const TECLAS = {intro: 'Enter', escape: 'Escape', retroceso: 'Backspace', tabulador: 'Tab', espacio: 'Space',
  arriba: 'ArrowUp', abajo: 'ArrowDown', izquierda: 'ArrowLeft', derecha: 'ArrowRight', inicio: 'Home', fin: 'End',
  repag: 'PageUp', avpag: 'PageDown', insertar: 'Insert', suprimir: 'Delete',
  'ctrl+z': 'Control+KeyZ', 'ctrl+y': 'Control+KeyY', 'ctrl+mayus+z': 'Control+Shift+KeyZ'};
const BOTONES = {izquierdo: 'left', derecho: 'right', central: 'middle'};

// Texto tecleado. Lo que no está en el teclado estadounidense, playwright lo
// mete sin pulsar teclas: se pulsa como en un teclado español, con su tecla
// (la ñ) o ya compuesto tras la tecla muerta (la é), con eventos de verdad.
const ESPANOL = {'ñ': 'Semicolon', 'Ñ': 'Semicolon', 'ç': 'Backslash', 'á': 'KeyA', 'é': 'KeyE', 'í': 'KeyI',
  'ó': 'KeyO', 'ú': 'KeyU', 'ü': 'KeyU', '¡': 'Equal', '¿': 'Equal'};
async function escribe(pagina, texto) {
  for (const letra of texto) {
    if (!ESPANOL[letra]) {
      await pagina.keyboard.type(letra);
      continue;
    }
    const cdp = await pagina.context().newCDPSession(pagina);
    const tecla = {key: letra, code: ESPANOL[letra], text: letra, unmodifiedText: letra};
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyDown', ...tecla});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', key: letra, code: ESPANOL[letra]});
    await cdp.detach();
  }
}

// Cada acción del guion como la haría una persona en la página, esperando a
// que el programa quede ocioso antes de la siguiente, como el anfitrión sin
// ventana. Las capturas se comparan con las del guion nativo de `referencias`.
async function reproduce(pagina, guion, referencias, hasta) {
  for (const linea of guion.split('\n')) {
    const p = linea.trim().match(/"[^"]*"|\S+/g);
    if (!p || p[0].startsWith('#')) continue;
    await ocioso(pagina);
    const [orden, ...resto] = p;
    if (orden === 'raton' || orden === 'clic') {
      const [x, y] = await punto(pagina, +resto[0], +resto[1]);
      await pagina.mouse.move(x, y);
      if (orden === 'clic') {
        await ocioso(pagina);
        await pagina.mouse.down({button: BOTONES[resto[2] || 'izquierdo']});
        await pagina.mouse.up({button: BOTONES[resto[2] || 'izquierdo']});
      }
    } else if (orden === 'pulsa' || orden === 'baja' || orden === 'sube') {
      const b = {button: BOTONES[resto[0] || 'izquierdo']};
      if (orden !== 'sube') await pagina.mouse.down(b);
      if (orden !== 'baja') await pagina.mouse.up(b);
    } else if (orden === 'tecla') {
      for (const t of resto) {
        if (TECLAS[t]) await pagina.keyboard.press(TECLAS[t]);
        else await pagina.keyboard.type(t);
      }
    } else if (orden === 'texto') {
      await escribe(pagina, resto[0].slice(1, -1));
    } else if (orden === 'captura') {
      comparaSalvoPuntero(await lienzo(pagina), leePng(fs.readFileSync(path.join(referencias, resto[0]))),
        'la pantalla de la página es la captura ' + resto[0]);
      if (resto[0] === hasta) return;
    }
  }
  await ocioso(pagina);
}

async function descarga(pagina, selector) {
  const [d] = await Promise.all([pagina.waitForEvent('download'), pagina.click(selector)]);
  return fs.readFileSync(await d.path());
}

async function principal() {
  const nativa = path.join(CARPETA, 'nativa');
  fs.mkdirSync(nativa, {recursive: true});
  const guion = fs.readFileSync(path.join(FUENTES, 'ejemplos/fondo.guion'), 'utf8');
  fs.writeFileSync(path.join(nativa, 'fondo.guion'), guion);
  nativo('dibujo', ['--guion', 'fondo.guion', '--grabar', 'fondo.txt', '--registro-sonido', 'sonido.txt'], nativa);
  fs.writeFileSync(path.join(nativa, 'vuelta.guion'),
    // Una barra, y deshacer y rehacer por las teclas del anfitrión: la página
    // hace lo mismo que el guion nativo con ellas.
    'captura menu.png\nclic 319 180\ncaptura dibujar.png\n' +
    'clic 396 458\nclic 100 100\nclic 200 200\ncaptura barra.png\ntecla ctrl+z\ncaptura deshecho.png\n' +
    'tecla ctrl+y\ncaptura rehecho.png\nclic 617 458\n' +
    // La ayuda, página a página, y las opciones: un cambio grabado.
    'clic 319 228\ncaptura ayuda-dibujo.png\ntecla espacio\ntecla espacio\ntecla espacio\ntecla espacio\n' +
    'clic 319 268\ncaptura opciones.png\nclic 292 240\nclic 450 459\ncaptura grabadas.png\ntecla espacio\n' +
    'clic 580 459\nclic 319 300\n');
  // Los datos, que la página lleva consigo, en la carpeta de los nativos.
  for (const dato of ['Ayuda.dat', 'AYUDA.HLP']) fs.copyFileSync(path.join(BIN, dato), path.join(nativa, dato));
  fs.copyFileSync(path.join(nativa, 'fondo.txt'), path.join(nativa, 'vuelta.txt'));
  nativo('dibujo', ['--guion', 'vuelta.guion', '--abrir', 'vuelta.txt'], nativa);
  nativo('fondo', ['--png', 'fondo-vuelta.png', 'vuelta.txt'], nativa);
  fs.writeFileSync(path.join(nativa, 'pant.guion'), 'clic 300 215\ncaptura ayuda.png\nfin\n');
  nativo('pant', ['--guion', 'pant.guion'], nativa);
  // «Nuevo Dibujo» con letras, acentos, un retroceso y cifras.
  const nuevo = 'clic 300 245\ntexto "añb"\ntecla retroceso\ntexto "é1"\ncaptura nombre.png\ntecla intro\n' +
    'captura creado.png\nfin\n';
  fs.writeFileSync(path.join(nativa, 'nuevo.guion'), nuevo);
  nativo('pant', ['--guion', 'nuevo.guion'], nativa);
  nativo('fondo', ['--png', 'fondo-registro.png', 'fondo.txt'], nativa);
  fs.writeFileSync(path.join(nativa, 'pantalla.guion'), 'captura pantalla.png\nclic 300 215\ncaptura pantalla-ayuda.png\nfin\n');
  nativo('pantalla', ['--guion', 'pantalla.guion'], nativa);

  const servidor = await sirve(SITIO);
  const raiz = `http://127.0.0.1:${servidor.address().port}/`;
  const navegador = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
  try {
    const contexto = await navegador.newContext({viewport: {width: 800, height: 700}, acceptDownloads: true});
    contexto.setDefaultTimeout(PLAZO);
    const pagina = await contexto.newPage();
    pagina.on('pageerror', e => comprueba(false, 'error en la página: ' + e.message));
    pagina.on('console', m => console.log('  página: ' + m.text()));

    // La primera visita es un primer arranque: el aviso de opciones.dat y la tecla.
    await pagina.goto(raiz + 'dibujo.html');
    await reproduce(pagina, guion, nativa, 'fondo.png');
    // El altavoz: los mismos tonos, en el mismo orden, que el registro de sonido.
    const tonos = (await pagina.evaluate(() => Pintolar.tonos)).filter(hz => hz > 0);
    const nativos = fs.readFileSync(path.join(nativa, 'sonido.txt'), 'utf8').split('\n').filter(l => l)
      .map(l => +l.split(' ')[1]);
    comprueba(tonos.length > 0 && tonos.join() === nativos.slice(0, tonos.length).join(),
      `suenan los tonos del registro de sonido (${tonos.length} de ${nativos.length})`);
    const registro = await descarga(pagina, '#descarga-registro');
    comprueba(registro.equals(fs.readFileSync(path.join(nativa, 'fondo.txt'))),
      'el registro descargado es el de --grabar, byte a byte');
    const png = leePng(await descarga(pagina, '#descarga-png'));
    const captura = leePng(fs.readFileSync(path.join(nativa, 'fondo.png')));
    comprueba(Buffer.from(png).equals(Buffer.from(captura)), 'el PNG descargado es la captura, píxel a píxel');
    const [tecla] = await Promise.all([pagina.waitForEvent('download'), pagina.keyboard.press('Control+F5')]);
    comprueba(Buffer.from(leePng(fs.readFileSync(await tecla.path()))).equals(Buffer.from(captura)),
      'Ctrl+F5 descarga lo mismo');
    await reproduce(pagina, guion.slice(guion.indexOf('captura fondo.png') + 'captura fondo.png'.length), nativa);
    comprueba(await pagina.evaluate(() => !Pintolar.enMarcha), 'Salir termina el programa');
    comprueba((await descarga(pagina, '#descarga-registro')).equals(registro), 'y el registro aún se descarga');

    // Lo guardado sigue ahí al volver: sin aviso de primer arranque, y el dibujo.
    await pagina.waitForFunction(() => !Pintolar.sucia && !Pintolar.copiando);
    await pagina.reload();
    const nativaPng = f => Buffer.from(leePng(fs.readFileSync(path.join(nativa, f))));
    comprueba(!nativaPng('barra.png').equals(nativaPng('deshecho.png')), 'Ctrl+Z deshace la barra (en el nativo)');
    await reproduce(pagina, fs.readFileSync(path.join(nativa, 'vuelta.guion'), 'utf8'), nativa);
    for (const [web, propio] of [['opciones.dat', 'opciones.dat'], ['fondos.txt', 'vuelta.txt']])
      comprueba(await pagina.evaluate(f => FS.readFile('/trabajo/' + f).join(), web) ===
        Array.from(fs.readFileSync(path.join(nativa, propio))).join(), web + ' es el del nativo');

    // Un registro subido en dibujo se queda junto a fondos.txt, sin pisar nada,
    // y dibujo vuelve a empezar siguiéndolo.
    await pagina.goto(raiz + 'dibujo.html');
    await ocioso(pagina);
    const antes = await pagina.evaluate(() => FS.readFile('/trabajo/fondos.txt').join());
    await Promise.all([pagina.waitForURL(/registro=fondos-2\.txt/),
      pagina.setInputFiles('#sube-registro', {name: 'fondos.txt', mimeType: 'text/plain',
        buffer: fs.readFileSync(path.join(nativa, 'fondo.txt'))})]);
    await reproduce(pagina, 'clic 319 180\ncaptura dibujar.png\n', nativa);
    comprueba(await pagina.evaluate(() => FS.readFile('/trabajo/fondos.txt').join()) === antes &&
      await pagina.evaluate(() => FS.readFile('/trabajo/fondos-2.txt').length) ===
      fs.readFileSync(path.join(nativa, 'fondo.txt')).length, 'fondos.txt sigue igual y el subido es fondos-2.txt');

    // Alt+Intro: el lienzo a pantalla completa, y vuelta.
    await pagina.keyboard.press('Alt+Enter');
    await ocioso(pagina);
    const completa = await pagina.waitForFunction(() => document.fullscreenElement &&
      document.fullscreenElement.id === 'pantalla', null, {timeout: PLAZO}).then(() => true, () => false);
    await pagina.keyboard.press('Alt+Enter');
    await ocioso(pagina);
    const vuelta = await pagina.waitForFunction(() => !document.fullscreenElement, null, {timeout: PLAZO})
      .then(() => true, () => false);
    comprueba(completa && vuelta, 'Alt+Intro pone el lienzo a pantalla completa y lo quita');

    // pant: la página de la ayuda.
    await pagina.goto(raiz + 'pant.html');
    await reproduce(pagina, 'clic 300 215\ncaptura ayuda.png\n', nativa);
    await pagina.goto(raiz + 'pant.html');
    await reproduce(pagina, nuevo.replace('fin\n', ''), nativa);
    await pagina.waitForFunction(() => !Pintolar.sucia && !Pintolar.copiando);
    comprueba(fs.existsSync(path.join(nativa, 'añé1')) &&
      await pagina.evaluate(() => FS.readdir('/trabajo').includes('añé1')), '«Nuevo Dibujo» crea añé1 en la carpeta');

    // pantalla: su menú y su ayuda.
    await pagina.goto(raiz + 'pantalla.html');
    await reproduce(pagina, 'captura pantalla.png\nclic 300 215\ncaptura pantalla-ayuda.png\n', nativa);

    // fondo: enseña el último dibujo de fondos.txt, y el de un registro subido.
    await pagina.goto(raiz + 'fondo.html');
    await ocioso(pagina);
    comparaSalvoPuntero(await lienzo(pagina), leePng(fs.readFileSync(path.join(nativa, 'fondo-vuelta.png'))),
      'fondo enseña el último dibujo de fondos.txt');
    await Promise.all([pagina.waitForURL(/registro=fondo(-\d+)?\.txt/),
      pagina.setInputFiles('#sube-registro', path.join(nativa, 'fondo.txt'))]);
    await ocioso(pagina);
    comparaSalvoPuntero(await lienzo(pagina), leePng(fs.readFileSync(path.join(nativa, 'fondo-registro.png'))),
      'fondo enseña el dibujo del registro subido');
    const png2 = leePng(await descarga(pagina, '#descarga-png'));
    comparaSalvoPuntero(png2, leePng(fs.readFileSync(path.join(nativa, 'fondo-registro.png'))),
      'y lo descarga en PNG');
  } finally {
    await navegador.close();
    servidor.close();
  }
  if (fallos) {
    console.log(fallos + ' comprobaciones fallidas');
    process.exit(1);
  }
}

principal().catch(e => { console.error(e); process.exit(1); });
