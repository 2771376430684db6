#pragma once

#include <QDateTime>
#include <QString>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

// What the NFC-e's identification takes besides the sale's header: the environment, an open contingency,
// the store's intermediary setting, the stored key, the emission instant and the issuer's city.
struct TDadosIdentificacaoNFCe
{
    fiscal::TfscTipoAmbiente ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    bool contingencia = false;
    QDateTime inicioContingencia;
    QString motivoContingencia;
    bool dadosIntermediador = false; // NFCE_DADOS_INTERMEDIADOR "S": the indicator on every sale
    QString chave;                   // the access key stored for the sale (its cNF); empty: none
    QDateTime emissao;
    QString versaoProcesso;
    int cidadeEmitente = 0; // the issuer's IBGE city
};

// The NFC-e's identification (ide) from the sale's header: number, series and model; the operation's
// nature ("VENDA" when the sale has none); presence at the counter, or delivery for indicator 4; the
// intermediary indicator on a delivery or when the store asks for it on every sale (with an intermediary
// only for "1"); normal or offline emission; the consumer as final, in-state, not a tax-payer.
void PreencheIdentificacaoNFCe(fiscal::TNFe &doc, const TCabecalhoVendaPdv &cabecalho,
                               const TDadosIdentificacaoNFCe &dados);

} // namespace tavil::pos
