// The payment rows of a recorded sale (plan, card or PIX data, a debit card's withdrawal, the
// change-to-wallet charge, the Santa Catarina A2 register) in the recording transaction, and the confirmation
// of the electronic transactions after the document was issued. Card data and TEF vouchers are never logged.
#include <QDebug>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/sale_data/grava_pagamento_venda.h"
#include "pos/sale_data/grava_troco_carteira_venda.h"
#include "pos/station/emitente.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/registrations/card_registrations.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

// The number this returns ends up in the history text of the wallet movements below; the open
// transaction is passed so that the text is built inside the same recording.
QString TextoNumeroVenda(Transaction &t, int id);

namespace {

// The plan's name is compared without case or accents: a plan named "Cartão de Débito" or "DEBITO" is a debit
// plan (a plain comparison with "débito" found neither, and the payment fell back to plan 2).
int buscaParcelamentoCartao(Transaction &t, bool credito, bool entrada, int parcelas)
{
    // Gives the lowest plan id that matches, or 0 when none does; callers turn a result below 1
    // into plan 2. Both card kinds share ID_FMAPGTO 4, so only the name tells debit from credit.
    // The cast to UTF8 is needed because UNICODE_CI_AI is a collation of that character set.
    Query q(t.connection(),
            QStringLiteral("select ID_PARCELA from TB_PARCELAMENTO where ID_FMAPGTO = 4 and ENTRADA = :E and "
                           "cast(DESCRICAO as varchar(60) character set UTF8) collate UNICODE_CI_AI like :D "
                           "and N_PARCELAS = :N order by ID_PARCELA"),
            &t);
    q.param(QStringLiteral("E")).setString(entrada ? QStringLiteral("S") : QStringLiteral("N"));
    q.param(QStringLiteral("D"))
        .setString(credito ? QStringLiteral("%crédito%") : QStringLiteral("%débito%"));
    q.param(QStringLiteral("N")).setInteger(parcelas);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

// The PIX instalments a PIX payment row takes its plan from: its own (found by its control number) when it
// has them, else the PIX list's.
TParcelasAbertas parcelasDaLinhaPix(const TParcelasAbertas &pix, int controle)
{
    // A control number of zero, or one that no instalment carries, yields the whole list. So a row
    // with control 7 gets its own instalments if some carry 7, and otherwise the plan is looked
    // for among all the PIX instalments.
    return controle > 0 && TemParcelaDoControle(pix, controle) ? ParcelasDoControle(pix, controle) : pix;
}

} // namespace

// Stores one row for each open payment with a positive value and writes the new id back to that
// payment. GravarTransacaoTEFEnviada later finds the rows through those ids, so this has to run
// first. The rows stay in the open recording transaction: nothing is committed here, and a failure
// on one payment undoes the recording instead of skipping that payment.
void TGravacaoVenda::GravaFormaPagamento(int iIDNFVenda)
{
    try {
        Transaction &t = transacaoAberta();
        // Cash beside a credit card counts as a down payment: the credit plan is then searched
        // with ENTRADA = 'S' instead of 'N'. Debit searches always use 'N'.
        const bool temDinheiro = TemFormaPagamento(1);
        const bool sc = TEmitente::UF.trimmed().toUpper() == QStringLiteral("SC");
        const bool ce = TEmitente::UF.trimmed().toUpper() == QStringLiteral("CE");
        // The change comes off the first cash row only, so the stored payments add up to what was paid.
        bool trocoDescontado = false;
        int a2 = 0;
        for (TPagamentoAberto &pg : Aberta.pagamentos) {
            const Currency valor = pg.valor;
            // A zero or negative payment gets no row and no new id, and the id is what the later
            // confirmation step looks at.
            if (valor <= Currency())
                continue;
            const int forma = pg.idForma;
            const int planoLinha = pg.idParcelamento;
            // Plan 2 is the fallback for every form; the steps below replace it only when they
            // find a plan. Their order matters, since a later match overrides an earlier one.
            int plano = 2;
            if (forma == 5) {
                // For form 5, cheques take precedence over the instalment list and fix the plan at
                // 24. Without cheques the list's plan is used, and with no plan there either the
                // fallback stays.
                if (!Aberta.cheques.empty())
                    plano = 24;
                else if (PlanoDasParcelas(Aberta.parcelas.prazo) > 0)
                    plano = PlanoDasParcelas(Aberta.parcelas.prazo);
            } else if (forma == 4) {
                // A plan already chosen on the row wins; the search by name and number of
                // instalments runs only when the row has none.
                plano = planoLinha >= 1 ? planoLinha
                                        : buscaParcelamentoCartao(t, false, false, pg.parcelasCartao);
                if (plano < 1)
                    plano = 2;
            } else if (forma == 3) {
                plano = planoLinha >= 1 ? planoLinha
                                        : buscaParcelamentoCartao(t, true, temDinheiro, pg.parcelasCartao);
                if (plano < 1)
                    plano = 2;
                // This test comes after the plan is settled, so transaction code 220 forces plan 2
                // even over a plan chosen on the row.
                if (pg.tef.codigoTransacao == QStringLiteral("220"))
                    plano = 2;
            }
            const QString nfce = pg.codigoFiscal;
            const QString descricao = pg.descricao;
            const TParcelasVendaAberta &listas = Aberta.parcelas;
            // An instalment list without a plan leaves the current one untouched, so an empty list
            // never turns the plan into zero.
            const auto planoDaLista = [&](const TParcelasAbertas &parcelas) {
                if (PlanoDasParcelas(parcelas) > 0)
                    plano = PlanoDasParcelas(parcelas);
            };
            if (nfce == QStringLiteral("16"))
                planoDaLista(listas.depositoBancario);
            else if (nfce == QStringLiteral("17"))
                planoDaLista(parcelasDaLinhaPix(listas.pix, pg.idControle));
            else if (nfce == QStringLiteral("18"))
                planoDaLista(listas.transferenciaCarteira);
            // Tested apart from the fiscal codes and after them, so when both match, the plan of
            // the list named here is the one kept.
            if (descricao == QStringLiteral("Fidelidade, Créd. Virtual"))
                planoDaLista(listas.fidelidadeCredito);
            else if (descricao == QStringLiteral("Crédito Loja"))
                planoDaLista(listas.creditoLoja);

            Currency pago = valor;
            const Currency troco = Aberta.cabecalho.troco;
            // With 100.00 handed over in cash and 20.00 of change, the row stores 80.00. A second
            // cash row keeps its full value because the flag is already set. The open payment
            // keeps its own value; only the stored amount is reduced.
            if (forma == 1 && troco > Currency() && !trocoDescontado) {
                pago = valor - troco;
                trocoDescontado = true;
            }
            // The id is drawn before the insert because the register row, the validator's link and
            // the wallet order below all have to refer to it.
            const int idNumPag = NovoId(t, QStringLiteral("GEN_TB_NFVENDA_FMAPAGTO_NFCE_ID"));
            TPagamentoVendaPdv pagamento;
            pagamento.id = idNumPag;
            pagamento.valor = pago;
            pagamento.idForma = forma;
            pagamento.idParcelamento = plano;
            pagamento.meio = pg.meio;
            pagamento.tefBin = pg.tefBin;
            pagamento.tefCodigoCartao = pg.tefCodigoCartao;
            pagamento.tefAutorizacao = pg.tefAutorizacao;
            pagamento.pixAutorizacao = pg.pixAutorizacao;
            pagamento.transacaoConfirmada = pg.transacaoConfirmada;
            pagamento.codigoFiscal = nfce;
            pagamento.descricao = descricao;
            const TCartaoPagamentoVendaPdv lido = pg.CartaoLido();
            const QString adm = lido.administradora;
            // A PIX payment carries card data only when it has both an authorisation and an
            // administrator; with either one missing it is stored without them.
            const bool pixIdentificado = !pg.pixAutorizacao.isEmpty() && !adm.isEmpty();
            const bool comCartao = forma == 3 || forma == 4 || pixIdentificado;
            if (comCartao) {
                TCartaoPagamentoVendaPdv cartao;
                // The open payment holds the brand and administrator as names, while the row
                // stores ids, so both are resolved here, before the payment is written.
                cartao.idBandeira = shared::RetornaIdBandeira(lido.bandeira);
                cartao.idAdministradora = shared::RetornaIdAdministradora(adm, QString());
                cartao.numeroAutorizacao = lido.numeroAutorizacao;
                cartao.formaEnvio = lido.formaEnvio;
                cartao.stoneId = lido.stoneId;
                cartao.posSerial = lido.posSerial;
                cartao.pedidoId = lido.pedidoId;
                cartao.cobrancaId = lido.cobrancaId;
                const QString manual = lido.informacaoManual;
                // Only "S" or "N" is taken over; with any other text the field keeps its default
                // value.
                if (manual == QStringLiteral("S") || manual == QStringLiteral("N"))
                    cartao.informacaoManual = manual;
                pagamento.cartao = cartao;
                // The withdrawal is copied for debit (form 4) alone; a credit or PIX row with card
                // data goes without it.
                if (forma == 4)
                    pagamento.saque = pg.saque;
            }
            // The payment is written before the register, validator and wallet steps, which use
            // its id. The copy in m_venda and the id on the open payment are set right after it,
            // so both refer to the stored row.
            GravaPagamentoVenda(t, iIDNFVenda, pagamento);
            m_venda.pagamentos.push_back(pagamento);
            pg.id = idNumPag;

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
                // The savepoint is set after the register row is inserted. If the key step fails
                // with a database error, only that step is rolled back: the A2 row and the payment
                // stay, and the row still counts below.
                t.setSavepoint(QStringLiteral("CHAVE_A2"));
                try {
                    shared::TrataChavePAFNaTransacao(m_conexao, t, QStringLiteral("A2_NFCE"), idA2, 2);
                    t.releaseSavepoint(QStringLiteral("CHAVE_A2"));
                } catch (const DbError &e) {
                    // After a lost connection there is no savepoint to return to, so the error
                    // goes on to the outer handler, which undoes the whole recording.
                    if (e.isLostConnection())
                        throw;
                    t.rollbackToSavepoint(QStringLiteral("CHAVE_A2"));
                }
                ++Aberta.cabecalho.pagamentosA2;
                ++a2;
            }

            if (comCartao) {
                const QString portador = pg.tef.portador.trimmed();
                // An empty name skips the lookup, so the open payment keeps the id it already had.
                if (!portador.isEmpty())
                    pg.idPortador = shared::RetornaIdPortador(portador);
                // Ceará's CF-e: the validator's payment (by its local id, once, or by its queue id) points
                // at this payment row.
                const qint64 vfpePag = pg.vfpe.idPagamento;
                // Both ids of the validator's payment must be positive before the link is written;
                // otherwise its row is left alone.
                if (ce && m_tipoCFe == QStringLiteral("SAT") && vfpePag > 0 && pg.vfpe.id > 0) {
                    const bool local = pg.vfpe.local;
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

            if (forma == 11) {
                // The amount comes from the wallet charge in the header and not from the payment
                // row, so the wallet record and both movements carry the same value.
                const TCarteiraAberta &cobranca = Aberta.cabecalho.cobrancaCarteira;
                const Currency v = cobranca.valor;
                const int idTroco =
                    GravaTrocoCarteiraVenda(t, iIDNFVenda, {cobranca.cpf, v, QStringLiteral("C")});
                const QString historico = QStringLiteral("Pagto Troco Simples CFe ") +
                                          TextoNumeroVenda(t, iIDNFVenda) + QStringLiteral(", caixa ") +
                                          Zeros(Aberta.cabecalho.idPdv, 3);
                // The wallet's account takes the charge (D) before the sales account (C).
                TGravaMovimentosVenda movimentos = Movimentos();
                TParMovimento par;
                // The account numbers come from parameters, and text that is not a number converts
                // to 0.
                par.idMovtoD = movimentos.Lanca(
                    shared::LeParametro(m_conexao, QStringLiteral("CTA_TROCO_SIMPLES")).toInt(),
                    QStringLiteral("D"), historico, v);
                par.idMovtoC =
                    movimentos.Lanca(shared::LeParametro(m_conexao, QStringLiteral("CTA_VENDA_MERC")).toInt(),
                                     QStringLiteral("C"), historico, v);
                // The link comes last because it needs the id of the wallet record and the ids of
                // both movements.
                movimentos.VinculaTrocoCarteira(idTroco, par);
            }
            // Reported once for each stored payment with the payment's id, and once after the loop
            // with the sale's id. Both calls are inside the try, so an exception thrown from them
            // also undoes the recording.
            etapa(TEtapaGravacaoVenda::Pagamento, idNumPag);
        }
        // Rows are counted locally and added only after the loop, so a recording that fails at its
        // third payment adds nothing to the pending count.
        m_a2Pendentes += a2;
        etapa(TEtapaGravacaoVenda::Pagamentos, iIDNFVenda);
    } catch (...) {
        // The undo runs first, then the failure is raised again. The second call receives no
        // exception object, so it must stay inside this handler, while the exception is still the
        // current one.
        Desfaz();
        RelancaFalhaGravacaoNFCe();
    }
}

// Uses a transaction of its own, separate from the recording's. All rows are updated before the
// single commit, and there is no handler here, so an error reaches the caller with nothing
// committed by this method.
void TGravacaoVenda::GravarTransacaoTEFEnviada(const QString &ASituacao)
{
    Transaction t(m_conexao);
    for (const TPagamentoAberto &pg : Aberta.pagamentos) {
        const int forma = pg.idForma;
        const int numPag = pg.id;
        // Only credit, debit and PIX rows (fiscal code 17) carry a confirmation. An id of zero or
        // less means the payment was not stored, so there is no row to update.
        if ((forma != 3 && forma != 4 && pg.codigoFiscal != QStringLiteral("17")) || numPag <= 0)
            continue;
        Executa(t,
                QStringLiteral(
                    "update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = :S where ID_NUMPAG = :I"),
                [&](Query &q) {
                    // Only the first character is stored: "Sim" would be written as "S".
                    q.param(QStringLiteral("S")).setString(ASituacao.left(1));
                    q.param(QStringLiteral("I")).setInteger(numPag);
                });
    }
    t.commit();
}

} // namespace tavil::pos
