#pragma once

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

// The texts of the printed billing documents: the amount in words of the trade bill and the promissory note,
// the promissory note's due-date sentence and the booklet's PDF name.
namespace tavil::backoffice {

// The amount in Portuguese words with reais and centavos, in capitals, without the leading blank (the
// shared Extenso: every amount of the money range is spelled whole).
QString ExtensoMaiusculas(platform::Currency valor);
// The month's Portuguese name ("Março"), empty outside 1-12.
QString MesExtensoDocumento(int mes);
// "Ao primeiro dia do mês de Março de 2025" on the 1st; otherwise "Aos 15 dias do mês de Março de 2025".
QString FraseVencimentoPromissoria(const QDate &vencimento);
// "Carnê_" + the receivable's own invoice number (its document when it has no invoice) + ".pdf", the
// characters a file name cannot hold replaced by "_".
QString NomeArquivoCarne(const QString &numeroNota, const QString &documento);

} // namespace tavil::backoffice
