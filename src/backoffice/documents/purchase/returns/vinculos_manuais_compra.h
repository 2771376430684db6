#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "backoffice/documents/sale/imports/pesquisa_devolucao.h"

namespace tavil::platform::db {
class Connection;
}

// The customer-return picker's tab "Documentos sem vínculo": fiscal documents of origin that are not in the
// database, as the purchase keeps them in TB_NFCOMPRA_VINCULO_MANUAL.
namespace tavil::backoffice::purchase_returns {

using sale_imports::TConferenciaVinculo;
using sale_imports::TTipoVinculoManual;

struct TVinculoManualCompra
{
    QString STATUSGRAVACAO = QStringLiteral("I"); // "X" loaded, "I" new, "D" to delete
    int ID_NFCVINCMAN = 0, ID_NFCOMPRA = 0;
    QString TIPO; // "E" by access key, "A" model 1/1A, "C" coupon (MODELO "2D")
    QString CHAVE, MODELO, SERIE, NUMERO;
    QDate DT_EMISSAO;
};

// Before a row is posted: neither key nor number drops it; by key, MODELO from positions 21-22 of the key,
// the key filled ("Campo Chave de Acesso deve ser preenchido.") and well formed ("Chave inválida.\rInforme
// uma chave NF-e/NFC-e/SAT."); model 1/1A needs date, model and number ("Preencha todos os campos."); a
// coupon (cash register in SERIE, COO in NUMERO) becomes model "2D". `tipoEscolhido`: the user chose the
// row's type in the tab, so an electronic row without its key is refused with the key's message rather than
// dropped.
TConferenciaVinculo ConfereVinculoManualCompra(TVinculoManualCompra &v, TTipoVinculoManual tipo,
                                               bool tipoEscolhido = false);

// The additional information's line of a document typed by hand: "NF referente a devolução da NF " and the
// number (model 1/1A), "... do CF " and the COO (coupon), "... da NFe/NFCe " and the number inside the access
// key (its 9 characters from the 26th); empty for a row marked to delete.
QString ReferenciaVinculoManual(const TVinculoManualCompra &v);

// The rows stored for the purchase ("X"), TIPO from the row ("E" with a key, "C" for model "2D", else "A").
std::vector<TVinculoManualCompra> LeVinculosManuaisCompra(platform::db::Connection &conexao, int idNFCompra);

} // namespace tavil::backoffice::purchase_returns
