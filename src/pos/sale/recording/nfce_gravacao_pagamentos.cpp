// The payment rows of a recorded sale (plan, card or PIX data, a debit card's withdrawal, the
// change-to-wallet charge, the Santa Catarina A2 register) in the recording transaction, and the confirmation
// of the electronic transactions after the document was issued. Card data and TEF vouchers are never logged.
#include <QDebug>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "pos/sale/recording/nfce_gravacao_apoio.h"
#include "pos/sale_data/grava_pagamento_venda.h"
#include "pos/sale_data/grava_troco_carteira_venda.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/registrations/card_registrations.h"

namespace tavil::pos::nfce {

using namespace apoio;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// Writes each positive row of cdsPagamentos as a payment of the sale and later marks the
// electronic ones with their outcome. GravaFormaPagamento works in the recording transaction
// already open: it settles the row's instalment plan, takes the change off the cash, stores the
// payment and then adds the rows that refer to it. The new id goes back into the dataset as
// ID_NUMPAG. GravarTransacaoTEFEnviada finds the stored payments by that id, so it has to run
// after GravaFormaPagamento and on the same dataset. It uses a transaction of its own.
QString TextoNumeroVenda(Transaction &t, int id);

namespace {

// The plan's name is compared without case or accents: a plan named "Cartão de Débito" or "DEBITO" is a debit
// plan (a plain comparison with "débito" found neither, and the payment fell back to plan 2).
int buscaParcelamentoCartao(Transaction &t, bool credito, bool entrada, int parcelas)
{
    // UNICODE_CI_AI ignores case and accents, and the cast to UTF8 is needed because that
    // collation belongs to this character set. When several plans match, the lowest ID_PARCELA
    // wins.
    Query q(t.connection(),
            QStringLiteral("select ID_PARCELA from TB_PARCELAMENTO where ID_FMAPGTO = 4 and ENTRADA = :E and "
                           "cast(DESCRICAO as varchar(60) character set UTF8) collate UNICODE_CI_AI like :D "
                           "and N_PARCELAS = :N order by ID_PARCELA"),
            &t);
    q.param(QStringLiteral("E")).setString(entrada ? QStringLiteral("S") : QStringLiteral("N"));
    q.param(QStringLiteral("D"))
        .setString(credito ? QStringLiteral("%crédito%") : QStringLiteral("%débito%"));
    // The number of instalments must match exactly; a plan for 3 is not used for a payment in 2.
    q.param(QStringLiteral("N")).setInteger(parcelas);
    q.open();
    // 0 means that no plan matched, and the caller then falls back to plan 2.
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The PIX instalments a PIX payment row takes its plan from: its own (found by its control number) when it
// has them, else the PIX list's.
TParcelasAbertas parcelasDaLinhaPix(const TParcelasAbertas &pix, int controle)
{
    // A row without a control number, or whose number is not in the list, gets the whole list.
    return controle > 0 && TemParcelaDoControle(pix, controle) ? ParcelasDoControle(pix, controle) : pix;
}

} // namespace

// Has to be called with the recording transaction open and the sale's id already known. It does
// not commit: the payments become permanent with the rest of the sale. On any exception the whole
// recording is undone, not just the payment that failed.
void TfrmNFCeGravacao::GravaFormaPagamento(int iIDNFVenda)
{
    try {
        Transaction &t = transacaoAberta();
        // Asked once for the whole sale. A cash row beside a credit card makes the card's plan one
        // with a down payment (ENTRADA = 'S').
        const bool temDinheiro = TemFormaPagamento(1);
        const bool sc = TEmitente::UF.trimmed().toUpper() == QStringLiteral("SC");
        const bool ce = TEmitente::UF.trimmed().toUpper() == QStringLiteral("CE");
        ClientDataSet &pg = cdsPagamentos;
        // The change comes off the first cash row only, so the stored payments add up to what was paid.
        bool trocoDescontado = false;
        // Counted locally and added to m_a2Pendentes only after the last row, so a failure halfway
        // leaves the member as it was.
        int a2 = 0;
        pg.checkBrowseMode();
        for (pg.first(); !pg.eof(); pg.next()) {
            const Currency valor = Valor(pg, QStringLiteral("VALOR"));
            // A row of zero or less is not stored and gets no ID_NUMPAG from this run.
            if (valor <= Currency())
                continue;
            const int forma = int(Inteiro(pg, QStringLiteral("ID_FORMAPAG")));
            const int planoLinha = int(Inteiro(pg, QStringLiteral("ID_PARCELA")));
            // Plan 2 is the default for forms without a rule below and for searches that find
            // nothing.
            int plano = 2;
            // Cheques take precedence over the term instalments. With neither, the payment stays
            // on plan 2.
            if (forma == 5) {
                if (!Aberta.cheques.empty())
                    plano = 24;
                else if (PlanoDasParcelas(Aberta.parcelas.prazo) > 0)
                    plano = PlanoDasParcelas(Aberta.parcelas.prazo);
            } else if (forma == 4) {
                // A plan already set on the row wins; only without one is the debit plan searched
                // by name and instalments, and without a down payment.
                plano = planoLinha >= 1
                            ? planoLinha
                            : buscaParcelamentoCartao(t, false, false,
                                                      int(Inteiro(pg, QStringLiteral("CARTAONUMPARCELAS"))));
                if (plano < 1)
                    plano = 2;
            } else if (forma == 3) {
                // As for debit, but cash in the sale counts as a down payment. A credit row in 3
                // instalments beside a cash row looks for a credit plan with N_PARCELAS = 3 and
                // ENTRADA = 'S', and gets plan 2 if there is none.
                plano = planoLinha >= 1
                            ? planoLinha
                            : buscaParcelamentoCartao(t, true, temDinheiro,
                                                      int(Inteiro(pg, QStringLiteral("CARTAONUMPARCELAS"))));
                if (plano < 1)
                    plano = 2;
                // This transaction code forces plan 2, even over a plan set on the row or found by
                // the search.
                if (Texto(pg, QStringLiteral("TEFCODIGOTRANSACAO")) == QStringLiteral("220"))
                    plano = 2;
            }
            const QString nfce = Texto(pg, QStringLiteral("ID_NFCE"));
            const QString descricao = Texto(pg, QStringLiteral("DESCRICAO"));
            const TParcelasVendaAberta &listas = Aberta.parcelas;
            // Replaces the plan only when the list carries one, so an empty list leaves the choice
            // made above.
            const auto planoDaLista = [&](const TParcelasAbertas &parcelas) {
                if (PlanoDasParcelas(parcelas) > 0)
                    plano = PlanoDasParcelas(parcelas);
            };
            // Checked after the form's rules, so the plan of the matching list overrides theirs.
            if (nfce == QStringLiteral("16"))
                planoDaLista(listas.depositoBancario);
            else if (nfce == QStringLiteral("17"))
                planoDaLista(parcelasDaLinhaPix(listas.pix, int(Inteiro(pg, QStringLiteral("ID_CONTROLE")))));
            else if (nfce == QStringLiteral("18"))
                planoDaLista(listas.transferenciaCarteira);
            // A separate chain, not an else of the one above: when both match, the list chosen by
            // description has the last word. The texts must match exactly, accents included.
            if (descricao == QStringLiteral("Fidelidade, Créd. Virtual"))
                planoDaLista(listas.fidelidadeCredito);
            else if (descricao == QStringLiteral("Crédito Loja"))
                planoDaLista(listas.creditoLoja);

            Currency pago = valor;
            const Currency troco = Valor(cdsNota, QStringLiteral("VLR_TROCO"));
            // With cash rows of 50.00 and 20.00 and change of 5.00, the first is stored as 45.00
            // and the second as 20.00.
            if (forma == 1 && troco > Currency() && !trocoDescontado) {
                pago = valor - troco;
                trocoDescontado = true;
            }
            // The id is drawn before the insert because the A2 register, the validator's row and
            // the wallet order below all refer to it.
            const int idNumPag = NovoId(t, QStringLiteral("GEN_TB_NFVENDA_FMAPAGTO_NFCE_ID"));
            TPagamentoVendaPdv pagamento;
            pagamento.id = idNumPag;
            pagamento.valor = pago;
            pagamento.idForma = forma;
            pagamento.idParcelamento = plano;
            pagamento.meio = Texto(pg, QStringLiteral("MEIO_PAGTO"));
            pagamento.tefBin = Texto(pg, QStringLiteral("TEFBIN"));
            pagamento.tefCodigoCartao = Texto(pg, QStringLiteral("TEFCARTAOCODIGO"));
            pagamento.tefAutorizacao = Texto(pg, QStringLiteral("TEFCODAUTORIZACAO"));
            pagamento.pixAutorizacao = Texto(pg, QStringLiteral("PIX_COD_AUTORIZACAO"));
            pagamento.transacaoConfirmada = Texto(pg, QStringLiteral("TEFCONFIRMADO"));
            pagamento.codigoFiscal = nfce;
            pagamento.descricao = descricao;
            const QString adm = Texto(pg, QStringLiteral("CARTAOADM"));
            // A PIX row that has both an authorization code and an administrator is stored with
            // card data too, although its form is neither 3 nor 4.
            const bool pixIdentificado =
                !Texto(pg, QStringLiteral("PIX_COD_AUTORIZACAO")).isEmpty() && !adm.isEmpty();
            const bool comCartao = forma == 3 || forma == 4 || pixIdentificado;
            if (comCartao) {
                TCartaoPagamentoVendaPdv cartao;
                cartao.idBandeira = shared::RetornaIdBandeira(Texto(pg, QStringLiteral("CARTAOBANDEIRA")));
                cartao.idAdministradora = shared::RetornaIdAdministradora(adm, QString());
                cartao.numeroAutorizacao = Texto(pg, QStringLiteral("CARTAONUMTRANSACAO"));
                cartao.formaEnvio = int(Inteiro(pg, QStringLiteral("CARTAOFORMA_ENVIO")));
                cartao.stoneId = Texto(pg, QStringLiteral("CARTAOSTONE_ID"));
                cartao.posSerial = Texto(pg, QStringLiteral("CARTAOPOS_SERIAL"));
                cartao.pedidoId = Texto(pg, QStringLiteral("CARTAOPEDIDO_ID"));
                cartao.cobrancaId = Texto(pg, QStringLiteral("CARTAOCOBRANCA_ID"));
                const QString manual = Texto(pg, QStringLiteral("CARTAOINF_MANUAL"));
                // Other contents, such as an empty field, are not passed on and leave the
                // structure's initial value.
                if (manual == QStringLiteral("S") || manual == QStringLiteral("N"))
                    cartao.informacaoManual = manual;
                pagamento.cartao = cartao;
                // Only a debit card can carry a withdrawal; for credit and PIX the field stays at
                // its initial value.
                if (forma == 4)
                    pagamento.saque = Valor(pg, QStringLiteral("TEFSAQUE"));
            }
            // The payment row has to exist before the statements below link other tables to it.
            GravaPagamentoVenda(t, iIDNFVenda, pagamento);
            m_venda.pagamentos.push_back(pagamento);
            // Kept in the dataset so that the confirmation after issuing can find this payment
            // again.
            Define(pg, QStringLiteral("ID_NUMPAG"), idNumPag);

            // Santa Catarina only: each stored payment gets its own register row.
            if (sc) {
                const int idA2 = NovoId(t, QStringLiteral("GEN_TB_A2_PAF_ID"));
                Executa(t,
                        QStringLiteral(
                            "insert into TB_A2_PAF (ID, ID_NFVENDA, ID_NUMPAG_NFCE) values (:ID, :V, :P)"),
                        [&](Query &q) {
                            q.param(QStringLiteral("ID")).setInteger(idA2);
                            q.param(QStringLiteral("V")).setInteger(iIDNFVenda);
                            q.param(QStringLiteral("P")).setInteger(idNumPag);
                        });
                // Set after the insert, so a failure in the key calculation takes back only the
                // key's work and leaves the register row in place.
                t.setSavepoint(QStringLiteral("CHAVE_A2"));
                try {
                    shared::TrataChavePAFNaTransacao(m_conexao, t, QStringLiteral("A2_NFCE"), idA2, 2);
                    t.releaseSavepoint(QStringLiteral("CHAVE_A2"));
                } catch (const DbError &e) {
                    // With the connection gone there is no savepoint to return to, so the error
                    // goes on to the outer handler and the recording fails. Other database errors
                    // here do not stop the sale.
                    if (e.isLostConnection())
                        throw;
                    t.rollbackToSavepoint(QStringLiteral("CHAVE_A2"));
                }
                // The header's counter goes up by one for each register row, also when its key
                // could not be written.
                Define(cdsNota, QStringLiteral("A2NUMPAG"), Inteiro(cdsNota, QStringLiteral("A2NUMPAG")) + 1);
                ++a2;
            }

            if (comCartao) {
                const QString portador = Texto(pg, QStringLiteral("TEFPORTADOR")).trimmed();
                // The holder's name is exchanged for its registered id in the dataset. This
                // happens after the payment was stored, so the id is not part of the row written
                // above.
                if (!portador.isEmpty())
                    Define(pg, QStringLiteral("CARTAOPORTADOR"), shared::RetornaIdPortador(portador));
                // Ceará's CF-e: the validator's payment (by its local id, once, or by its queue id) points
                // at this payment row.
                const qint64 vfpePag = Inteiro(pg, QStringLiteral("VFPEIDPAG"));
                // Both validator ids must be positive. A row that never went through the validator
                // has nothing to link.
                if (ce && m_tipoCFe == QStringLiteral("SAT") && vfpePag > 0 &&
                    Inteiro(pg, QStringLiteral("VFPEID")) > 0) {
                    // Decides which column identifies the row. The local id updates only a row
                    // still without a payment, so an earlier link is kept; the queue id
                    // overwrites.
                    const bool local = pg.fieldByName(QStringLiteral("VFPEIDLOCAL")).asBoolean();
                    Executa(t,
                            local ? QStringLiteral("update TB_VFPE set ID_NUMPAG = :ID_NUMPAG where "
                                                   "ID_PAGAMENTO_LOCAL = :ID and ID_NUMPAG is null")
                                  : QStringLiteral(
                                        "update TB_VFPE set ID_NUMPAG = :ID_NUMPAG where ID_FILA = :ID"),
                            [&](Query &q) {
                                q.param(QStringLiteral("ID_NUMPAG")).setInteger(idNumPag);
                                q.param(QStringLiteral("ID")).setInteger(vfpePag);
                            });
                }
            }

            // The wallet payment's order row takes this payment and the sale.
            if (forma == 14 && !ShiPayOrderId.trimmed().isEmpty())
                Executa(t,
                        QStringLiteral(
                            "update TB_PAG_SHIPAY set ID_NUMPAG = :ID_NUMPAG, ID_NFVENDA = :ID_NFVENDA "
                            "where ORDER_ID = :ORDER_ID"),
                        [&](Query &q) {
                            q.param(QStringLiteral("ID_NUMPAG")).setInteger(idNumPag);
                            q.param(QStringLiteral("ID_NFVENDA")).setInteger(iIDNFVenda);
                            q.param(QStringLiteral("ORDER_ID")).setString(ShiPayOrderId.trimmed());
                        });

            // The charge uses the amount and the CPF kept in the sale's header, not the VALOR of
            // this payment row.
            if (forma == 11) {
                const Currency v = Valor(cdsNota, QStringLiteral("TROCOSIMPLES_COBRANCA_VALOR"));
                // The returned id is needed further down to tie the wallet row to its two account
                // movements.
                const int idTroco = GravaTrocoCarteiraVenda(
                    t, iIDNFVenda,
                    {Texto(cdsNota, QStringLiteral("TROCOSIMPLES_COBRANCA_CPF")), v, QStringLiteral("C")});
                const QString historico = QStringLiteral("Pagto Troco Simples CFe ") +
                                          TextoNumeroVenda(t, iIDNFVenda) + QStringLiteral(", caixa ") +
                                          Zeros(Inteiro(cdsNota, QStringLiteral("ID_PDV")), 3);
                // The wallet's account takes the charge (D) before the sales account (C).
                TGravaMovimentosVenda movimentos = Movimentos();
                TParMovimento par;
                par.idMovtoD = movimentos.Lanca(
                    shared::LeParametro(m_conexao, QStringLiteral("CTA_TROCO_SIMPLES")).toInt(),
                    QStringLiteral("D"), historico, v);
                par.idMovtoC =
                    movimentos.Lanca(shared::LeParametro(m_conexao, QStringLiteral("CTA_VENDA_MERC")).toInt(),
                                     QStringLiteral("C"), historico, v);
                // Possible only now, when both the debit and the credit movement have their ids.
                movimentos.VinculaTrocoCarteira(idTroco, par);
            }
            etapa(TEtapaGravacaoNFCe::Pagamento, idNumPag);
        }
        m_a2Pendentes += a2;
        // Still inside the try: an exception thrown from this call also undoes the recording.
        etapa(TEtapaGravacaoNFCe::Pagamentos, iIDNFVenda);
    } catch (...) {
        // The undo comes first, while the exception is still being handled; the next call then has
        // it at hand to pass on.
        Desfaz();
        RelancaFalhaGravacaoNFCe();
    }
}

// Marks the stored card and PIX payments with the given status. All rows go in one transaction
// with a single commit at the end, separate from the one that recorded the sale.
void TfrmNFCeGravacao::GravarTransacaoTEFEnviada(const QString &ASituacao)
{
    Transaction t(m_conexao);
    ParaCada(cdsPagamentos, [&] {
        const qint64 forma = Inteiro(cdsPagamentos, QStringLiteral("ID_FORMAPAG"));
        const qint64 numPag = Inteiro(cdsPagamentos, QStringLiteral("ID_NUMPAG"));
        // Passes over rows that are neither card (3, 4) nor PIX (17), and rows that were never
        // stored. The return leaves only the lambda, so the walk goes on with the next row.
        if ((forma != 3 && forma != 4 &&
             Texto(cdsPagamentos, QStringLiteral("ID_NFCE")) != QStringLiteral("17")) ||
            numPag <= 0)
            return;
        Executa(t,
                QStringLiteral(
                    "update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = :S where ID_NUMPAG = :I"),
                [&](Query &q) {
                    // Only the first character is stored: "CONFIRMADA" would be written as "C".
                    q.param(QStringLiteral("S")).setString(ASituacao.left(1));
                    q.param(QStringLiteral("I")).setInteger(numPag);
                });
    });
    t.commit();
}

} // namespace tavil::pos::nfce
