#pragma once

#include <map>

#include <QString>

namespace tavil::pos {

// The device paths this station gives its COM ports: tavilcfe.ini [PORTAS_COM] COM1 ... COM32, each a
// device path ("/dev/ttyUSB0" or "ttyUSB0"). A port the file does not name keeps the device layer's default
// (/dev/ttyS<n-1>). Handed to a device as its `PortasCOM`.
std::map<int, QString> PortasCOMEstacao(const QString &arquivo);
std::map<int, QString> PortasCOMEstacao();

} // namespace tavil::pos
