// Interfaz con el controlador del ratón (interrupción 0x33).
//
// Los programas sondean sin pausa, como en DOS, y sale barato: cada pregunta
// sin novedad cuenta para el ocio del anfitrión, que a partir de la
// quincuagésima seguida espera al siguiente evento (o al siguiente paso del
// guion) en vez de volver en el acto; la primera novedad corta la espera.
#pragma once

int IniciaRaton();
void SiRaton();
void NoRaton();
void RatonPos(int* x, int* y);
void MueveRaton(int x, int y);
int BotonPulsado(int numboton);
int BotonSoltado(int numboton);
void RatonLimHor(int x, int y);
void RatonLimVer(int x, int y);
