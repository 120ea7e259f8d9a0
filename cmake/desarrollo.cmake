# vacío por ahora
