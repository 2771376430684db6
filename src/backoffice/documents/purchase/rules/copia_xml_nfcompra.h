#pragma once

#include <functional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "backoffice/documents/purchase/imports/faturamento_xml_compra.h"
#include "backoffice/documents/purchase/imports/modelo_xml_compra.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::backoffice::purchase {
class TDadosNFCompra;
}

// The copy of a supplier's NF-e, as the import window left it, into the purchase's datasets: the header
// (number, series, model, dates, supplier and carrier found, freight, volumes, key, additional data), the
// linked items with their entry CFOP, lots and import-declaration rows, and the billing. Nothing is written
// to the database but two product columns (REFERENCIA when asked, COD_CEST), each in a short transaction of
// its own; the purchase itself waits for "Finalizar".
namespace tavil::backoffice::purchase {

struct TContextoCopiaXml
{
    QDateTime agora;    // the server's date and time, read once
    QString cfopCompra; // the purchase's CFOP (EditCFOP)
    bool codigoFornecedorNaReferencia = false;
    // Items copied so far out of the total (the wait popup).
    std::function<void(int copiados, int total)> progresso;
};

struct TResultadoCopiaXml
{
    bool converteu = false; // an item's CFOP came from the conversion table
    bool di = false;        // an item carried import-declaration data (its declaration row added)
    int itens = 0;
};

// Header and items (the purchase's item list must be empty). The header must be in edit or insert state.
TResultadoCopiaXml CopiaXMLParaCompra(platform::db::Connection &conexao, TDadosNFCompra &dados,
                                      const TModeloXmlCompra &modelo, const TContextoCopiaXml &contexto);

// The billing, after the taxes were computed (the purchase's total): payment form and plan, payables.
void CopiaFaturamentoXMLParaCompra(TDadosNFCompra &dados, const TModeloXmlCompra &modelo,
                                   const std::vector<TPlanoParcelamento> &planos, int idParcelaAtual);

} // namespace tavil::backoffice::purchase
