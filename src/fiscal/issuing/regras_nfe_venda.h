#pragma once

#include <QDate>
#include <QString>

#include "fiscal/enums/identification_codes.h"
#include "fiscal/issuing/item_fiscal.h"
#include "fiscal/issuing/linha_dados.h"
#include "fiscal/nfe/model/nfe_document_tree.h"

// The decisions of the NF-e built from a recorded document, without the database: the destination of
// the operation, the recipient's contributor indicator, the ICMS, IPI, PIS and COFINS groups of an item,
// the payments and the billing group.
namespace tavil::fiscal {

struct TEntradaDestino
{
    QString cfop;
    QString ufDestinatario;
    QString ufEmitente;
    bool venda = true;
    int vendaInterna = 0;
    bool entrega = false; // a delivery address is set
    QString ufEntrega;
    QString indIEDest; // the document row's IND_IE_DEST
};

// idDest; `presencial` is set when a purchase's delivery makes the operation internal (indPres 1).
TfscDestinoOperacao DestinoOperacao(const TEntradaDestino &e, bool *presencial = nullptr);

// The recipient's indicator (shared::IndicadorIEDestinatario: the sale's own `indicadorDaNota` when it
// decides, else the registration's) and the IE to write.
TfscindIEDest IndicadorIEDestinatario(const QString &cpfCnpj, const QString &rgIe, const QString &ufEmitente,
                                      const QString &ufDestinatario, QString &ie,
                                      const QString &indicadorDaNota = {},
                                      bool indicadorDaNotaDecide = false);

struct TContextoICMS
{
    bool simples = false; // issuer row SIMPLES = "S" and CRT Simples Nacional
    bool consumidorFinal = false;
    bool venda = true;
    bool versao400 = false; // layout 4.00: the poverty-fund (FCP) groups are filled
    platform::Currency taxaSTEmitente;
    platform::Currency aliquotaSimples;
    QString ufEmitente; // UFST of a Simples partition item
    // The relief indicator: none for a production document before 01/07/2024, else whether the document
    // takes the relieved ICMS off its total (shared::SubtraiDesoneracaoDoTotal for a sale). An invalid date
    // is today.
    QDate hoje;
    bool producao = false;
    bool subtraiDesoneracao = false;
    // The item's fuel row (TB_EST_PRODUTO_COMBUSTIVEL) for the forms that take an item view's row; none:
    // the monophase values are 0. The record form takes the record's own.
    const TLinhaDados *combustivel = nullptr;
};

// The goods' origin of a line: the first digit of its CST, or its product's origin for a line without one
// (a Simples line); empty when neither gives one.
QString OrigemDoItem(const TItemFiscal &item);
QString OrigemDoItem(const TLinhaDados &item);
// Why a line without an origin cannot go out, naming its product (`quebra` between the lines).
QString MensagemItemSemOrigem(const TItemFiscal &item, const QString &quebra = QStringLiteral("\r"));
QString MensagemItemSemOrigem(const TLinhaDados &item, const QString &quebra = QStringLiteral("\r"));

// Fills the item's ICMS group from its row and adds its amounts to the totals; the monophase fuel
// situations (02, 15, 53, 61) take their quantities and rates from the fuel row and append their note to
// the item's text. The line's poverty-fund amounts (POR_FCP ... VLR_FCP_ST_RET) go to the groups that carry
// them and from there to vFCP, vFCPST and vFCPSTRet. A Simples item marked "Par" gets the partition group,
// one marked "ST" the group of the tax passed on. False when a Simples item has no valid CSOSN.
bool PreencheICMSItem(TDetCollectionItem &det, const TItemFiscal &item, const TContextoICMS &ctx,
                      TICMSTot &total);
// The same from an item view's row, with `ctx.combustivel` as its fuel row.
bool PreencheICMSItem(TDetCollectionItem &det, const TLinhaDados &item, const TContextoICMS &ctx,
                      TICMSTot &total);

// IPI, PIS and COFINS of the item. False when a per-unit IPI has quantity 0 (`erro` names the item).
// The IPI group is filled when the item has a CST of IPI or an IPI amount above zero (CST 00 when it has
// no CST).
bool PreencheIPIPISCOFINSItem(TDetCollectionItem &det, const TItemFiscal &item, QString &erro);
// PIS and COFINS alone (a service, or an NFC-e, carries no IPI).
void PreenchePISCOFINSItem(TDetCollectionItem &det, const TItemFiscal &item);
bool PreencheIPIPISCOFINSItem(TDetCollectionItem &det, const TLinhaDados &item, QString &erro);

struct TDadosPagamento
{
    platform::Currency totalNF;
    platform::Currency troco;
    int idFmaPgto = 0;
    bool preFatura = false;
    QDate hoje;
    bool homologacao = true;
    QString cnpjEmitente;
    // An adjustment or a return: it moves no money at the authority.
    bool semPagamento = false;
    // A boleto was issued for a receivable of the sale's payment in the store's credit (form 5): that
    // payment goes as a boleto.
    bool boletoCrediario = false;
    // A boleto was issued for the first instalment: a sale without payment rows whose payment form is 5
    // goes as a boleto.
    bool boletoPrimeiraParcela = false;
};

// The notice of an integrated PIX whose card administrator has no customer with a CNPJ: the document then
// carries the issuer's CNPJ. Shown by the NF-e's and the NFC-e's payment groups alike.
QString AvisoPixSemCnpjAdministradora(const QString &administradora);

// detPag lines from the payment rows (or the document's payment form when there are none); a document that
// moves no money (`semPagamento`) has one line "Sem pagamento" whatever its rows. Answers the cash-back
// amount.
platform::Currency PreenchePagamentos(TNFe &nfe, const TLinhas &pagamentos, const TDadosPagamento &d);

// cobr from the instalments (ordered by due date): none when one falls due before the emission date (layout
// 4.00) or the first has no document code.
void PreencheCobranca(TNFe &nfe, const TLinhas &parcelas, const QDate &emissao, bool versao400,
                      platform::Currency cashback);

} // namespace tavil::fiscal
