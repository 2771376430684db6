#pragma once

// What the parts of GerarNFCe share: the rows of the sale read once, and the recipient and item steps.

#include <QHash>
#include <QList>
#include <QString>

#include "fiscal/issuing/linha_dados.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "pos/sale_data/dados_venda_pdv.h"

namespace tavil::pos {

class TNFCe;

struct TDadosGeracaoNFCe
{
    QHash<QString, QString> parametros;
    fiscal::TLinhaDados nota;        // V_NFV
    QString chave;                   // TB_NFE.ID_NFE
    fiscal::TLinhas itens;           // V_NFV_ITEM
    fiscal::TLinhaDados simples;     // TB_ICMS_SIMPLES of the month
    platform::Currency taxaEmitente; // TB_TAXAST_SIS.TAXA of the issuer's state
    TDadosVendaPdv venda;            // the sale as one value (its recipient, payments and change)
    QHash<qint64, fiscal::TLinhas> observacoes;
    QHash<qint64, fiscal::TLinhas> seriais;
    QHash<qint64, fiscal::TLinhas> lotes;
    QString complemento; // V_NFV_CMPL.DESC_CMPL
    // The restaurant's service-fee and cover-charge products (BRASK_TAXA_SERVICO_PROD,
    // BRASK_TAXA_COUVERT_PROD): no stock check.
    QList<qint64> produtosTaxa;
    // The NFC-e receivable of each item that has one (TB_NFV_ITEM.ID_CTAREC_NFCE5949).
    QHash<qint64, qint64> receberNFCe5949;
    platform::Currency retCSLL;
    platform::Currency retIRRF;
};

// Reads every source row of the sale, each value bound.
void LeDadosGeracaoNFCe(platform::db::Connection &c, platform::db::Transaction &t, int idNFVenda,
                        TDadosGeracaoNFCe &g);
// PIS and COFINS of an item: with a rate, the base is (VLR_TOTAL - VLR_DESC) x POR_BC_PIS (POR_BC_COFINS) /
// 100 plus freight, insurance and other costs, less VLR_ICMS when `excluiICMS` (NFE_EXCLUIR_VLRICMS_PISCOFINS
// "S") for goods of a normal-regime issuer or of CSOSN 900; without a rate, base, rate and amount are 0.
void BasesPISCOFINSNFCe(fiscal::TDetCollectionItem &det, const fiscal::TLinhaDados &item, bool excluiICMS,
                        bool simples);
// The ICMS group of an item: PreencheICMSItem with the NFC-e's differences (the operation's poverty fund and
// the part withheld earlier in two decimals, the substitution part too for CST 30 and the Simples groups; the
// relief text "Desc. ICMS Disp.: " of CST 20 and no relief for CST 50; no margin for CST 30, 70 and CSOSN
// 900; CST 60 and CSOSN 500 carry the amounts withheld earlier with pST = ALIQ_ST_DEST + pFCPSTRet and, for a
// product with ICMS_EFETIVO_EST, the effective ICMS against the issuer's internal rate; the Simples credit is
// VLR_TOTAL x the month's rate; CST 61 adds to the totals only for a fixed rate). False when a Simples item
// has no valid CSOSN.
bool PreencheICMSItemNFCe(fiscal::TDetCollectionItem &det, const fiscal::TLinhaDados &item,
                          const fiscal::TContextoICMS &ctx, fiscal::TICMSTot &total);
// The item's text: a grid product's levels ("NIVEL1 / NIVEL2|", replacing what came before), the notes up to
// the first empty one, each with "|", and "Seriais: " with the item's serials separated by ", ".
void PreencheTextoItemNFCe(fiscal::TDetCollectionItem &det, const fiscal::TLinhaDados &item,
                           const fiscal::TLinhas &observacoes, const fiscal::TLinhas &seriais);
// The item loop.
void MontaItensNFCe(TNFCe &nfce, fiscal::TNFe &doc, const TDadosGeracaoNFCe &g, int idNFVenda, bool bRecriar,
                    platform::db::Connection &c, platform::db::Transaction &t);

} // namespace tavil::pos
