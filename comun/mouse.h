// Interfaz con el controlador del ratón (interrupción 0x33).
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
