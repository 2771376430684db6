#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "pos/sat/cfe.h"
#include "pos/sat/cfe_canc.h"

namespace tavil::pos::sat::testes {

// A sale of three items (coffee, fuel, a service without ISSQN amounts), two payments and remarks, on
// the layout given; with `completo` the fields the device fills are set too.
void PreencheVenda(fscCFe::TCFe &cfe, int centesimosVersao, bool completo);
// Gives the service item of that sale its ISSQN amounts: without them its ISSQN group (and cNatOp) is
// not written, and a reading gives it back as an ICMS item.
void DaISSQNAoServico(fscCFe::TCFe &cfe);
// The cancellation of that sale, with every field the device fills.
void PreencheCancelamento(fscCFeCanc::TCFeCanc &canc, double versao);

// Compares with tests/pos/sat/golden/<caso>/<arquivo>; with TAVIL_UPDATE_GOLDEN=1 (or when the file is
// missing) the file is written, and a missing file fails the test.
void ConfereGolden(const QString &caso, const QString &arquivo, const QByteArray &atual);

// The structure of a full CF-e: the names of the required groups and fields that are missing (empty
// when the text has them all, and well-formed).
QStringList FaltasEstruturaCFe(const QString &xml);

// The element texts of every element of that name, in document order.
QStringList Valores(const QString &xml, const char *elemento);
bool TemElemento(const QString &xml, const char *elemento);

} // namespace tavil::pos::sat::testes
