#pragma once

#include <vector>

#include <QDate>
#include <QList>
#include <QString>

#include "pos/sale/imports/order_lines_import.h"

// An optical prescription (receita) brought into the open sale: its seller, term plan and customer, then its
// lenses and frame with the prescription's discount percentage on the unit price and its price table. The
// prescription's total per product is compared with the stock; a short product undoes the whole import.
namespace tavil::pos {

enum class ResultadoReceita {
    Importada,
    NaoEncontrada,
    EstoqueInsuficiente // the message shown; what this import added is taken out again
};

// The discount of a prescription line: the unit price's percentage (0 when the percentage is 0 or less),
// whatever the quantity.
platform::Currency DescontoItemReceita(platform::Currency precoVenda, platform::Currency percentual);

// AbreCupomReceita. `opcoes.importaServico` is the screen's NFCE_CONSIDERA_SERVICO_DAV "S".
ResultadoReceita AbreCupomReceita(TVendaPdv &venda, int idReceita, const TOpcoesImportacaoDav &opcoes,
                                  const TAcoesImportacaoDav &acoes);

// The prescriptions of the open sale.
QList<int> ReceitasImportadas(const TGravacaoVenda &gravacao);

struct TReceitaEncontrada
{
    int idReceita = 0;
    QString numReceita;
    QDate data;
    QString cliente;
};

// PesquisaReceitas: those not imported and not in the sale; the number typed (digits; bound) finds that
// one, else both dates give the period newest first; else nothing.
std::vector<TReceitaEncontrada> PesquisaReceitas(platform::db::Connection &conexao, const QString &numero,
                                                 const QDate &inicial, const QDate &final,
                                                 const QList<int> &jaImportadas);

} // namespace tavil::pos
