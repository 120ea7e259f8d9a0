// Medidas de la página de dibujo en Chromium sin cabeza: lo que pesa (con
// gzip), el primer cuadro tras la navegación, de un evento de entrada a
// quedar ocioso otra vez, los despertares por segundo en reposo y lo que
// cuesta un cuadro. Las cuentas las lleva la propia página (Pintolar.medidas).
//
// Uso: node mide_web.js SITIO   (bench/mide_web.sh lo prepara todo)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {chromium} = require('playwright-core');

const SITIO = process.argv[2];
const VUELTAS = 7;

function sirve(carpeta) {
  const tipos = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css'};
  const s = http.createServer((p, r) => {
    const nombre = path.join(carpeta, path.normalize(new URL(p.url, 'http://x').pathname));
    fs.readFile(nombre, (error, datos) => {
      if (error) { r.writeHead(404); r.end(); return; }
      r.writeHead(200, {'Content-Type': tipos[path.extname(nombre)] || 'application/octet-stream'});
      r.end(datos);
    });
  });
  return new Promise(r => s.listen(0, '127.0.0.1', () => r(s)));
}

const mediana = v => { const o = [...v].sort((a, b) => a - b); return o[Math.floor(o.length / 2)]; };
const percentil = (v, p) => { const o = [...v].sort((a, b) => a - b); return o[Math.min(o.length - 1, Math.floor(o.length * p))]; };
const ms = v => v.toFixed(2).replace('.', ',') + ' ms';
const kb = v => (v / 1024).toFixed(1).replace('.', ',') + ' KB';

async function ocioso(pagina) {
  await pagina.waitForFunction(() => window.Pintolar && Pintolar.ocioso && !Pintolar.cola.length, null,
    {timeout: 20000});
}

async function principal() {
  let total = 0;
  console.log('| Fichero de dibujo.html | Tamaño | Con gzip -9 |\n|---|---:|---:|');
  for (const f of ['dibujo.html', 'estilo.css', 'dibujo.js', 'dibujo.wasm', 'dibujo.data']) {
    const b = fs.readFileSync(path.join(SITIO, f));
    const g = zlib.gzipSync(b, {level: 9}).length;
    total += g;
    console.log(`| ${f} | ${kb(b.length)} | ${kb(g)} |`);
  }
  console.log(`| total | | ${kb(total)} |\n`);

  const servidor = await sirve(SITIO);
  const url = `http://127.0.0.1:${servidor.address().port}/dibujo.html`;
  const navegador = await chromium.launch({executablePath: '/usr/bin/chromium', args: ['--no-sandbox']});
  try {
    // Primer cuadro: cada vuelta en un contexto nuevo (sin caché ni IndexedDB).
    const primeros = [];
    for (let i = 0; i < VUELTAS; i++) {
      const contexto = await navegador.newContext({viewport: {width: 800, height: 700}});
      const p = await contexto.newPage();
      await p.goto(url);
      await p.waitForFunction(() => window.Pintolar && Pintolar.medidas.primerCuadro > 0);
      primeros.push(await p.evaluate(() => Pintolar.medidas.primerCuadro));
      await contexto.close();
    }

    const contexto = await navegador.newContext({viewport: {width: 800, height: 700}});
    const p = await contexto.newPage();
    await p.goto(url);
    await ocioso(p);
    await p.keyboard.press('Space');  // el aviso del primer arranque
    await ocioso(p);
    const c = await p.locator('#pantalla').boundingBox();
    await p.evaluate(() => { const m = Pintolar.medidas; m.latencias = []; m.cuadros = 0; m.msCuadros = 0; m.maxCuadro = 0; });
    // Movimientos por el menú (resaltes y flecha), de uno en uno.
    for (let i = 0; i < 200; i++) {
      const y = 150 + (i * 7) % 200;
      await p.mouse.move(c.x + 260 + (i * 13) % 120, c.y + y);
      await ocioso(p);
    }
    const m = await p.evaluate(() => Pintolar.medidas);
    // Cuadros enteros: entrar en Dibujar y volver al menú, varias veces.
    await p.evaluate(() => { Pintolar.medidas.enteros = []; });
    for (let i = 0; i < 10; i++) {
      for (const [x, y] of [[319, 180], [617, 458]]) {
        await p.mouse.move(c.x + x, c.y + y);
        await ocioso(p);
        await p.mouse.down();
        await p.mouse.up();
        await ocioso(p);
      }
    }
    const enteros = await p.evaluate(() => Pintolar.medidas.enteros);

    // En reposo: ni eventos ni cambios durante 10 s, tras un segundo para asentarse.
    await p.waitForTimeout(1000);
    const d0 = await p.evaluate(() => Pintolar.medidas.despertares);
    await p.waitForTimeout(10000);
    const d1 = await p.evaluate(() => Pintolar.medidas.despertares);

    console.log('| Medida | Mediana | Otras |\n|---|---:|---|');
    console.log(`| primer cuadro tras la navegación (${VUELTAS} cargas) | ${ms(mediana(primeros))} | ` +
      `de ${ms(Math.min(...primeros))} a ${ms(Math.max(...primeros))} |`);
    console.log(`| de un evento a ocioso otra vez (${m.latencias.length} movimientos) | ${ms(mediana(m.latencias))} | ` +
      `p95 ${ms(percentil(m.latencias, 0.95))}, máximo ${ms(Math.max(...m.latencias))} |`);
    console.log(`| despertares por segundo en reposo | ${((d1 - d0) / 10).toFixed(1).replace('.', ',')} | |`);
    console.log(`| un cuadro al mover el ratón (${m.cuadros} cuadros) | ${ms(m.msCuadros / m.cuadros)} (media) | máximo ${ms(m.maxCuadro)} |`);
    console.log(`| un cuadro de 400 filas o más (${enteros.length} cuadros) | ${ms(mediana(enteros))} | máximo ${ms(Math.max(...enteros))} |`);
  } finally {
    await navegador.close();
    servidor.close();
  }
}

principal().catch(e => { console.error(e); process.exit(1); });
