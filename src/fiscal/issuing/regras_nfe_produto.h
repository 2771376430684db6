#pragma once

#include <QString>

#include "fiscal/issuing/item_fiscal.h"
#include "fiscal/issuing/linha_dados.h"
#include "fiscal/nfe/model/nfe_document_tree.h"

// The product groups of an NF-e line built from a recorded document, without the database: the GTIN of
// the bar code, CEST, scale and benefit codes, the customer's order, medicine, fuel, batches, export and
// the item's additional text.
namespace tavil::fiscal {

// The bar code as cEAN when it is a valid GTIN of 8, 12, 13 or 14 digits, else "SEM GTIN".
QString GTINDoCodigoBarras(const QString &codigo);

// A goods item's NCM as the document takes it: two characters (a chapter) or eight.
bool NCMAceito(const QString &ncm);

// True when the line's ICMS situation (characters 2 and 3 of CST_ICMS: 02, 15, 53, 61) asks for a fuel
// code and the product has none; `mensagem` is the text to show.
bool FaltaCodigoANP(const TItemFiscal &item, QString &mensagem);
bool FaltaCodigoANP(const TLinhaDados &item, QString &mensagem);

struct TContextoProduto
{
    bool versao400 = true;
    bool nfe = true; // model 55 (an NFC-e gets no export group)
    bool venda = true;
    bool exportacao = false;      // customer abroad and a CFOP of 7xxx or 3xxx
    QString ufConsumo;            // the customer's state, else the issuer's
    bool unidadeExterior = false; // abroad or an export/industrial CFOP: uTrib is `unidadeTributavel`
    QString unidadeTributavel;
    bool ufExterior = false; // the customer's (supplier's) state is "EX"
};

// Fills the product groups of a goods line from its record (with its fuel row and batches), with the
// commercial and taxable units and quantities. Answers the note of the batches without a validity date,
// which goes to the item text after the notes.
QString PreencheGruposProduto(TDetCollectionItem &det, const TItemFiscal &item, const TContextoProduto &ctx);
// The same from an item view's row (V_NFV_ITEM), its fuel row (empty when none) and its batch rows
// (V_NFV_ITEM_LOTE).
QString PreencheGruposProduto(TDetCollectionItem &det, const TLinhaDados &item,
                              const TLinhaDados &combustivel, const TLinhas &lotes,
                              const TContextoProduto &ctx);

// The new vehicle (written when the chassis is set) and the weapon (when its serial number is set) of a
// sale line, from the line's vehicle and weapon columns (TB_NFV_ITEM).
void PreencheVeiculoArmaItem(TDetCollectionItem &det, const TLinhaDados &linha, const TContextoProduto &ctx);

// The import declaration of a purchase line from abroad (one DI with one addition; none for the CFOPs
// 3201, 3202, 3503, 3553, 2913 and 1913) and the export data of a returned export (3503, 3553). False
// when the declaration misses a field the layout requires (`mensagem` is the text to show).
bool PreencheImportacaoItem(TDetCollectionItem &det, const TLinhaDados &item, const TContextoProduto &ctx,
                            QString &mensagem);

// Appends the item notes (each up to 500 characters; the first empty one ends the list) and the serial
// numbers to the item text; a grid product's text starts over with its two grid levels. A last "|" is
// removed.
void PreencheTextoItem(TDetCollectionItem &det, const TLinhaDados &item, const TLinhas &observacoes,
                       const QString &notaLotes, const TLinhas &seriais);

} // namespace tavil::fiscal
