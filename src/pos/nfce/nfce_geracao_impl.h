#pragma once

// What the parts of GerarNFCe share: what the document is built from, read once, and the item steps.

#include <QHash>
#include <QList>
#include <QString>

#include "fiscal/issuing/item_fiscal.h"
#include "fiscal/issuing/linha_dados.h"
#include "fiscal/issuing/regras_nfe_venda.h"
#include "fiscal/nfe/model/nfe_document_tree.h"
#include "pos/sale_data/dados_venda_pdv.h"
#include "shared/routines/business/composition_yield.h"

namespace tavil::pos {

class TNFCe;

struct TDadosGeracaoNFCe
{
    QHash<QString, QString> parametros;
    QString chave;                   // TB_NFE.ID_NFE
    fiscal::TLinhaDados simples;     // TB_ICMS_SIMPLES of the month
    platform::Currency taxaEmitente; // TB_TAXAST_SIS.TAXA of the issuer's state
    TDadosVendaPdv venda;            // the sale as one value: every figure of the document but the issuer's
    // The restaurant's service-fee and cover-charge products (BRASK_TAXA_SERVICO_PROD,
    // BRASK_TAXA_COUVERT_PROD): no stock check.
    QList<qint64> produtosTaxa;
    bool convertidaDeCupom = false; // the sale is an NFC-e of converted coupons
    // The stock check of the items short of stock (read only when negative stock is forbidden): the
    // write-off kind of their CFOPs and what dismantling would give of their products.
    QHash<QString, QString> baixaEstoqueCFOP;
    QHash<int, shared::TQtd_Desmontar> desmontar;
};

// Reads what the document is built from, each value bound: the sale's value with LeVenda, the issuer's
// rates, the fee products and the stock check's figures (`g.parametros` already read).
void LeDadosGeracaoNFCe(platform::db::Connection &c, platform::db::Transaction &t, int idNFVenda,
                        TDadosGeracaoNFCe &g);
// The stock check's figures of the value's items short of stock.
void LeEstoqueItensNFCe(platform::db::Connection &c, TDadosGeracaoNFCe &g);
// PIS and COFINS of an item: with a rate, the base is (total - discount) x the base's percentage / 100 plus
// freight, insurance and other costs, less the ICMS when `excluiICMS` (NFE_EXCLUIR_VLRICMS_PISCOFINS "S")
// for goods of a normal-regime issuer or of CSOSN 900; without a rate, base, rate and amount are 0.
void BasesPISCOFINSNFCe(fiscal::TDetCollectionItem &det, const fiscal::TItemFiscal &item, bool excluiICMS,
                        bool simples);
// The ICMS group of an item: PreencheICMSItem with the NFC-e's differences (the operation's poverty fund and
// the part withheld earlier in two decimals, the substitution part too for CST 30 and the Simples groups; the
// relief text "Desc. ICMS Disp.: " of CST 20 and no relief for CST 50; no margin for CST 30, 70 and CSOSN
// 900; CST 60 and CSOSN 500 carry the amounts withheld earlier with pST = ALIQ_ST_DEST + pFCPSTRet and, for a
// product with ICMS_EFETIVO_EST, the effective ICMS against the issuer's internal rate; the Simples credit is
// VLR_TOTAL x the month's rate; CST 61 adds to the totals only for a fixed rate). False when a Simples item
// has no valid CSOSN.
bool PreencheICMSItemNFCe(fiscal::TDetCollectionItem &det, const fiscal::TItemFiscal &item,
                          const fiscal::TContextoICMS &ctx, fiscal::TICMSTot &total);
// The item's text: a grid product's levels ("NIVEL1 / NIVEL2|", replacing what came before), the notes up to
// the first empty one, each with "|", and "Seriais: " with the item's serials up to the first empty one,
// separated by ", ".
void PreencheTextoItemNFCe(fiscal::TDetCollectionItem &det, const fiscal::TItemFiscal &item,
                           const QStringList &observacoes, const QStringList &seriais);
// The item loop over the value's items, without the database.
void MontaItensNFCe(TNFCe &nfce, fiscal::TNFe &doc, const TDadosGeracaoNFCe &g, bool bRecriar);

} // namespace tavil::pos
