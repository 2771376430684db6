// The money side of a recorded sale in the recording transaction: the direct-sale pair of a direct-sale
// register, one receivable per instalment of every payment not settled in cash with the receivables pair,
// card receivables due on working days, the immediate settlement of non-term instalments due today, the
// pre-dated cheques and the cash-back used. A receivable that cannot be written stops the recording.
#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/recording/gravacao_venda_apoio.h"
#include "pos/sale_data/grava_parcela_venda.h"
#include "pos/station/pdv.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payment_forms.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/text/dates.h"

namespace tavil::pos {

using namespace apoio;
using platform::db::Query;
using platform::db::Transaction;

QString TextoNumeroVenda(Transaction &t, int id);

namespace {

// These four texts are compared whole with the description of the payment row, so case, accents
// and punctuation have to match exactly. kCreditoLoja and kItauPix also serve as labels in the
// history text.
const QString kFidelidade = QStringLiteral("Fidelidade, Créd. Virtual");
const QString kCreditoLoja = QStringLiteral("Crédito Loja");
const QString kItauPix = QStringLiteral("Conexão Itaú (PIX)");
const QString kCashback = QStringLiteral("Cashback");

// What the posters share during one GravaFinanceiro call. It holds references and pointers into
// the sale object and must not outlive that call; the caller has to set pagamento before each
// poster runs, as they read it without a check.
struct TContexto
{
    TGravacaoVenda &f;
    Transaction &t;
    TDados_NF venda;
    TParMovimento par;
    // Counts the receivables of the whole sale and is never reset between payments, which keeps
    // their references apart: if the first payment gives 01 to 03, the next one starts at 04.
    int contador = 1;
    QString numeroTexto; // number/series/model as 9/3/2 digits
    QString n7;
    // For model 65, series 1 and number 123 this is 65001000000123. With the leading letter and
    // the two-digit counter a receivable's reference becomes N6500100000012301, 17 characters,
    // within the 18 kept by gravaReceber.
    QString referencia; // model(2) + series(3) + number(9)
    // Taken once for the whole posting, so issue dates, due dates and settlements agree even when
    // midnight passes meanwhile.
    QDateTime agora;
    std::vector<TParcelaVendaPdv> *parcelas = nullptr; // the recorded sale's, as written
    const std::vector<TPagamentoVendaPdv> *pagamentos = nullptr;
    const TPagamentoAberto *pagamento = nullptr; // the payment row being posted

    QString n2() const { return Zeros(contador, 2); }
    // Each poster builds its own on the same transaction and moment; what they have in common is
    // the pair in c.par.
    TGravaMovimentosVenda movimentos() const { return TGravaMovimentosVenda(t, agora); }
};

// What the payment row being posted brought in, as its payment row was written.
Currency valorPagamento(const TContexto &c)
{
    // The amount is that of the recorded payment with the same id, not of the open row. A row
    // without a recorded counterpart stops the recording rather than being posted for a guessed
    // amount.
    const int id = c.pagamento->id;
    for (const TPagamentoVendaPdv &p : *c.pagamentos)
        if (p.id == id)
            return p.valor;
    throw EGravacaoVenda(QStringLiteral("O pagamento %1 da venda não foi gravado.").arg(id));
}

QDate dataServidor(const TContexto &c)
{
    return c.agora.date();
}

// Writes one receivable and returns its id, which is always positive: a failure throws. The texts
// are cut here to 25, 100 and 18 characters, so callers may pass longer ones, but whatever stands
// past the limit is lost.
int gravaReceber(TContexto &c, int cliente, int portador, const QString &documento, const QString &historico,
                 const QString &referencia, const QDate &vencimento, Currency valor, const QString &nsu,
                 int idConta)
{
    TGravacaoVenda &f = c.f;
    TParcelaVendaPdv parcela;
    parcela.numeroPagamento = QString::number(c.pagamento->id);
    parcela.idCliente = cliente;
    parcela.idPortador = portador;
    parcela.documento = documento.left(25);
    parcela.vencimento = vencimento;
    parcela.valor = valor;
    parcela.historico = historico.left(100);
    parcela.referencia = referencia.left(18);
    parcela.nsu = nsu;
    parcela.emissao = dataServidor(c);
    // Negative ids are brought to 0 here and in the fields below; an sIDConta that is not a number
    // also gives 0, through toInt.
    parcela.idContaBancaria = std::max(idConta, 0);
    parcela.idContaPlanoOrigem = std::max(f.sIDConta.toInt(), 0);
    parcela.idVendedor = f.Aberta.cabecalho.idVendedor;
    parcela.idTipoCliente = std::max(f.idTipoCliente, 0);
    parcela.idVenda = std::max(f.idVendaTelevendas, 0);
    parcela.id = GravaParcelaVenda(c.t, c.venda.id_NFVenda, parcela);
    if (parcela.id <= 0)
        throw EGravacaoVenda(QStringLiteral("Erro na gravação da tabela de contas a receber.[n]") +
                             shared::UltimoErroFinanceiro());
    // Appended only after the write succeeded and with its id filled in. The instalment poster
    // relies on this when it marks parcelas->back() as received: the last element is the
    // receivable just written.
    c.parcelas->push_back(parcela);
    return parcela.id;
}

// Adds the payment's amount to the pair once, then writes a receivable for each instalment and
// links it to that pair. The list is taken by reference because store credit writes the new ids
// back into it.
void GravaContasReceberParcelas(TContexto &c, TParcelasAbertas &lista, const QString &rotulo, bool prazo,
                                bool pix, bool creditoLoja)
{
    TGravacaoVenda &f = c.f;
    TGravaMovimentosVenda movimentos = c.movimentos();
    movimentos.Acumula(c.par, valorPagamento(c));
    const QString historico =
        (QStringLiteral("Venda CFe ") + rotulo + QLatin1Char(' ') + c.numeroTexto).left(50);
    // The pre-dated cheques pay the term instalment: its receivable is their customer's and is settled by
    // them at once; the instalments of the other forms stay the sale customer's.
    const std::vector<TChequeAberto> &chequesVenda = f.Aberta.cheques;
    // Cheques count only for the term list; a deposit or PIX in the same sale is posted as if
    // there were none. The customer then comes from the first cheque.
    const bool cheques = prazo && !chequesVenda.empty();
    int cliente = f.Aberta.cliente.idCliente;
    if (cheques)
        cliente = chequesVenda.front().cheque.idCliente;
    // Both accounts are read once, before the loop; a parameter that is not a number gives 0.
    const int ctaReceber = shared::LeParametro(f.Connection(), QStringLiteral("CTA_CTAS_RECEBER")).toInt();
    const int ctaCaixa = shared::LeParametro(f.Connection(), QStringLiteral("CTA_CAIXA")).toInt();
    const QString hora = c.agora.time().toString(QStringLiteral("HH:mm:ss"));
    for (TParcelaAberta &p : lista) {
        // A store credit receivable is written for zero, while the pair has already taken the
        // payment's full amount above.
        const Currency valor = creditoLoja ? Currency() : p.valor;
        // An instalment without a holder, or with an id below 1, falls to holder 1.
        const int portador = std::max(1, p.idPortador);
        const int idConta = p.idConta;
        const QString parcela = ZerosTexto(p.numero.trimmed(), 2);
        // Sale 123, instalment 2 gives 0000123-02. PIX uses the sale's running counter instead of
        // the instalment number, so a PIX that is the third receivable of the sale gives
        // 0000123-03.
        const QString documento = c.n7 + QLatin1Char('-') + (pix ? c.n2() : parcela);
        const QDate vencimento = p.vencimento;
        const int conta = gravaReceber(c, cliente, portador, documento, historico,
                                       QStringLiteral("N") + c.referencia + c.n2(), vencimento, valor,
                                       QString(), idConta > 0 ? idConta : 0);
        // Only a PIX instalment that carries a QR code gets this second update, which needs the id
        // returned by the insert.
        if (pix && !p.qrCode.isEmpty())
            Executa(c.t,
                    QStringLiteral(
                        "update TB_CONTA_RECEBER set TXID_QRCODE_PIX = :T, ID_BANK_ACCOUNT = :B, QRCODE = :Q "
                        "where ID_CTAREC = :C"),
                    [&](Query &q) {
                        q.param(QStringLiteral("T")).setString(p.txid);
                        q.param(QStringLiteral("B")).setInteger(p.idBankAccount);
                        q.param(QStringLiteral("Q")).setString(p.qrCode);
                        q.param(QStringLiteral("C")).setInteger(conta);
                    });
        // Leaves the id in the sale's own list, since the store credit call passes that list and
        // not a copy.
        if (creditoLoja)
            p.idContaReceber = conta;
        // Advanced only after the document and the reference were built from it, and for every
        // receivable, so the next one gets a new suffix.
        ++c.contador;
        movimentos.VinculaContaReceber(conta, c.par);
        f.etapa(TEtapaGravacaoVenda::ContaReceber, conta);

        // Settled with the sale: by the cheques, or (but a term instalment) when due today; for the
        // receivable's value as written.
        if (cheques) {
            c.parcelas->back().recebida = true;
            // The id is drawn beforehand because the settlement row and the links to its two
            // movements both need it.
            const int baixa = NovoId(c.t, QStringLiteral("GEN_TB_CTAREC_BAIXA_ID"));
            Executa(c.t,
                    QStringLiteral(
                        "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, HR_BAIXA, VLR_RECEB, "
                        "VLR_DESC, VLR_JURO, VLR_ACRESC, TIP_RECBTO, VLR_RENEG) values (:B, :C, :D, :H, :V, "
                        "0, 0, 0, 'T', 0)"),
                    [&](Query &q) {
                        q.param(QStringLiteral("B")).setInteger(baixa);
                        q.param(QStringLiteral("C")).setInteger(conta);
                        q.param(QStringLiteral("D")).setDate(dataServidor(c));
                        q.param(QStringLiteral("H")).setTime(c.agora.time());
                        q.param(QStringLiteral("V")).setCurrency(valor);
                    });
            const QString hb = QStringLiteral("Baixa referente CFe ") + c.numeroTexto +
                               QStringLiteral(", caixa ") + Zeros(f.Aberta.cabecalho.idPdv, 3);
            // The settlement has a pair of its own, apart from c.par, and both of its movements
            // are tied to the settlement row.
            const TParMovimento recebido = movimentos.LancaPar(ctaReceber, ctaCaixa, hb, valor);
            for (int mov : {recebido.idMovtoC, recebido.idMovtoD})
                movimentos.VinculaBaixa(baixa, mov);
            for (const TChequeAberto &aberto : ChequesPorSequencia(chequesVenda)) {
                const shared::TChequePre &ch = aberto.cheque;
                Executa(c.t,
                        QStringLiteral(
                            "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CTAREC, ID_CLIENTE, AGENCIA, CONTA, "
                            "NUM_CHEQUE, DT_PREDATA, BOM_PARA, CMC7, NUM_COMPES, CPF_CNPJ, ID_BANCO, "
                            "VLR_CHEQUE, VALOR, DT_EMISSAO, OBSERVACAO) values (next value for "
                            "GEN_TB_CTAREC_CHEQUE_ID, :C, :CL, :AG, :CT, :N, :P, :P, :CMC7, :COMP, :CPF, "
                            ":B, :V, :V, :E, :O)"),
                        [&](Query &q) {
                            q.param(QStringLiteral("C")).setInteger(conta);
                            InteiroOuNulo(q.param(QStringLiteral("CL")), ch.idCliente);
                            q.param(QStringLiteral("AG")).setString(ch.agencia);
                            q.param(QStringLiteral("CT")).setString(ch.conta);
                            q.param(QStringLiteral("N")).setString(QString::number(ch.numero));
                            // Bound once but used twice in the statement: the same date fills
                            // DT_PREDATA and BOM_PARA, just as V fills VLR_CHEQUE and VALOR.
                            q.param(QStringLiteral("P")).setDate(ch.bomPara);
                            q.param(QStringLiteral("CMC7")).setString(ch.cmc7);
                            q.param(QStringLiteral("COMP")).setString(ch.compensacao);
                            q.param(QStringLiteral("CPF")).setString(ch.cpfCnpj);
                            q.param(QStringLiteral("B")).setInteger(ch.idBanco);
                            q.param(QStringLiteral("V")).setCurrency(ch.valor);
                            q.param(QStringLiteral("E")).setDate(ch.emissao);
                            q.param(QStringLiteral("O")).setString(ch.observacao);
                        });
            }
        }

        // Cannot run together with the cheque settlement above, which needs prazo. An instalment
        // due on a later day stays open.
        if (!prazo && vencimento == dataServidor(c)) {
            // The plan account is that of the instalment's bank account; when none is found, the
            // cash account takes its place.
            int plano = shared::ContaPlanoDaContaBancaria(c.t, QString::number(idConta));
            if (plano <= 0)
                plano = ctaCaixa;
            // Settled for the whole amount. Any answer other than kBaixaTituloFeita ends in the
            // exception below, so the sale is not recorded with an instalment due today left
            // unsettled.
            if (shared::LancaBaixaContaReceber(c.t, conta, dataServidor(c), hora, valor, Currency(),
                                               Currency(), Currency(), plano, Currency(), QStringLiteral("T"),
                                               QString::number(c.pagamento->id), c.pagamento->idForma,
                                               idConta) == shared::kBaixaTituloFeita) {
                c.parcelas->back().recebida = true;
                // Without a bank account a single debit on the plan account is enough; with one,
                // the bank movement is posted instead, and its failure also stops the recording.
                if (idConta < 1)
                    movimentos.Lanca(plano, QStringLiteral("D"), historico, valor);
                else if (!shared::LancaMovimentoBancario(c.t, idConta, plano, ctaReceber, historico,
                                                         QStringLiteral("C"), QStringLiteral("R"), valor,
                                                         vencimento))
                    throw EGravacaoVenda(QStringLiteral("Erro na gravação do movimento bancário.[n]") +
                                         shared::UltimoErroFinanceiro());
            } else {
                throw EGravacaoVenda(QStringLiteral("Erro na baixa da conta a receber.[n]") +
                                     shared::UltimoErroFinanceiro());
            }
        }
    }
}

// Splits one card payment into its instalments, each a receivable linked to the pair. Nothing is
// settled here, even if a due date were today; the receivables stay open.
void GravaContasReceberCartao(TContexto &c, bool credito)
{
    TGravacaoVenda &f = c.f;
    const TPagamentoAberto &pg = *c.pagamento;
    const Currency valor = valorPagamento(c);
    TGravaMovimentosVenda movimentos = c.movimentos();
    movimentos.Acumula(c.par, valor);
    const QString tipo = credito ? QStringLiteral("crédito") : QStringLiteral("débito");
    const TCartaoPagamentoVendaPdv cartao = pg.CartaoLido();
    const QString bandeira = cartao.bandeira;
    const QString adm = cartao.administradora;
    const QString transacao = cartao.numeroAutorizacao;
    const QString codigo = pg.tef.codigoTransacao;
    const int envio = cartao.formaEnvio;
    QString historico;
    // The label depends on how the card was taken. Values other than 0, 2, 3 and 4 go to the
    // default branch, the only one that adds the transaction number to the text.
    switch (envio) {
    case 3:
        historico = QStringLiteral("Venda POS Stone cartão ") + tipo + QLatin1Char(' ') + bandeira;
        break;
    case 4:
        historico = QStringLiteral("Venda POS Daxo cartão ") + tipo + QLatin1Char(' ') + bandeira;
        break;
    case 2:
        historico = QStringLiteral("Venda Pravelo cartão ") + tipo + QLatin1Char(' ') + bandeira;
        break;
    case 0:
        historico = QStringLiteral("Venda POS cartão ") + tipo + QLatin1Char(' ') + bandeira;
        break;
    default: {
        historico = QStringLiteral("Venda cartão ") + bandeira;
        if (adm.compare(QStringLiteral("pix"), Qt::CaseInsensitive) == 0)
            historico += QLatin1Char('/') + adm;
        if (!transacao.isEmpty()) {
            QString n = transacao;
            // The zeros are dropped only when the text would pass 50 characters, because the cut
            // below would take the end of the number. With flag VISA and a 24-digit number the
            // text has 17 + 12 + 24 = 53; if 18 of the digits are leading zeros, 35 remain. Only
            // the copy n changes: the receivable still gets the full number.
            if (codigo == QStringLiteral("220") &&
                (historico + QStringLiteral(", transação ") + n).size() > 50) {
                while (n.startsWith(QLatin1Char('0')))
                    n.remove(0, 1);
            }
            historico += QStringLiteral(", transação ") + n;
        }
    }
    }
    historico = historico.left(50);
    // At least one, so the division below never meets a zero.
    const int parcelas = std::max<int>(1, pg.parcelasCartao);
    const int dias = pg.dias;
    // A debit taken by the payment app, the acquirer's terminal, a typed POS or the POS-terminal integration
    // is paid the next working day, as is a single-instalment TEF card of these transaction codes; a credit
    // card on a POS falls due after its plan's interval.
    const bool amanha =
        (!credito && (envio == 2 || envio == 3 || (envio == 0 && parcelas == 1) ||
                      (envio == 4 && parcelas == 1 && dias < 3))) ||
        (parcelas == 1 && (codigo == QStringLiteral("32") || codigo == QStringLiteral("33") ||
                           codigo == QStringLiteral("20") || codigo == QStringLiteral("220")));
    const Currency parte = Arred2(valor / Currency(parcelas));
    // The first instalment takes the rounding difference, so the parts add up to the payment:
    // 100.00 in 3 gives 33.33 for the others and 100.00 - 66.66 = 33.34 for the first.
    const Currency primeira = valor - parte * Currency(parcelas - 1);
    const int portador = pg.idPortador > 0 ? pg.idPortador : 1;
    // Without an interval of its plan a credit card's instalments fall a month apart; a debit card is paid
    // the next day whatever took it (it is no instalment plan).
    const int intervalo = dias >= 1 ? dias : credito ? 30 : 1;
    for (int i = 1; i <= parcelas; ++i) {
        // When amanha holds, every instalment starts from tomorrow. Otherwise the interval is
        // multiplied by the instalment number: a credit card without a plan interval, in 3
        // instalments on 10 March, gives 9 April, 9 May and 8 June.
        const QDate base =
            amanha ? dataServidor(c).addDays(1) : dataServidor(c).addDays(qint64(intervalo) * i);
        // Each date is adjusted from its own unadjusted base, so a shift to a working day does not
        // push the later instalments along.
        const QDate vencimento =
            shared::AjustaDiaUtil(QString(), platform::TDateTime::fromDate(base)).toDateTime().date();
        // The reference starts with C for credit or B for debit, where the other posters use N.
        // The bank account is 0, and the document number uses the running counter, not i.
        const int conta =
            gravaReceber(c, f.Aberta.cliente.idCliente, portador, c.n7 + QLatin1Char('-') + c.n2(), historico,
                         (credito ? QStringLiteral("C") : QStringLiteral("B")) + c.referencia + c.n2(),
                         vencimento, i == 1 ? primeira : parte, transacao, 0);
        ++c.contador;
        movimentos.VinculaContaReceber(conta, c.par);
        f.etapa(TEtapaGravacaoVenda::ContaReceber, conta);
    }
}

// Always a single receivable for the whole payment, with holder 1 and no settlement here.
void GravaContaReceberShiPay(TContexto &c)
{
    TGravacaoVenda &f = c.f;
    const Currency valor = valorPagamento(c);
    TGravaMovimentosVenda movimentos = c.movimentos();
    movimentos.Acumula(c.par, valor);
    const QString historico = (QStringLiteral(" Venda ShiPay CFe ") + c.numeroTexto +
                               QStringLiteral(", caixa ") + Zeros(f.Aberta.cabecalho.idPdv, 3))
                                  .left(50);
    bool ok = false;
    int dias =
        shared::LeParametro(f.Connection(), QStringLiteral("SHIPAY_DIAS_VENC_PARC")).trimmed().toInt(&ok);
    // A missing, blank or non-numeric parameter means one day. A typed 0 is a valid number and is
    // kept, so the due date starts from the sale's own day before the working-day adjustment.
    if (!ok)
        dias = 1;
    const QDate vencimento =
        shared::AjustaDiaUtil(QString(), platform::TDateTime::fromDate(dataServidor(c).addDays(dias)))
            .toDateTime()
            .date();
    const int conta =
        gravaReceber(c, f.Aberta.cliente.idCliente, 1, c.n7 + QLatin1Char('-') + c.n2(), historico,
                     QStringLiteral("N") + c.referencia + c.n2(), vencimento, valor, QString(), 0);
    ++c.contador;
    movimentos.VinculaContaReceber(conta, c.par);
    f.etapa(TEtapaGravacaoVenda::ContaReceber, conta);
}

} // namespace

// Posts everything in the transaction already open and does not commit it. An exception at any
// point undoes the recording before it is passed on, so no part of the money side stays behind
// alone.
void TGravacaoVenda::GravaFinanceiro(TDados_NF NFVenda, bool baixaCashback)
{
    try {
        Transaction &t = transacaoAberta();
        const int pdv = Aberta.cabecalho.idPdv;
        // Independent of the receivables below: a sale paid partly in cash and partly by card on
        // such a register gets both this pair and the receivables pair.
        if (TPdv::Regime(pdv, &m_conexao) == QStringLiteral("D") && TemPagamentoAVista())
            Movimentos().Acumula(LancaMovimentoVendaDireta(NFVenda.id_NFVenda), ValorNaGaveta(m_venda));

        // Decides whether the receivables pair is opened at all, so a cash-only sale gets none. A
        // payment form added to the loops below must be added here too, or a sale paid only with
        // it would post no receivable.
        const bool precisa = TemFormaPagamento(5) || TemFormaPagamento(3) || TemFormaPagamento(4) ||
                             TemFormaPagamento(14) || TemFormaPagamentoID_NFCe(QStringLiteral("16")) ||
                             TemFormaPagamentoID_NFCe(QStringLiteral("17")) ||
                             TemFormaPagamentoID_NFCe(QStringLiteral("18")) ||
                             TemFormaPagamentoDescricao(kFidelidade) ||
                             TemFormaPagamentoDescricao(kCreditoLoja) || TemFormaPagamentoDescricao(kItauPix);
        if (precisa) {
            // Filled by position, so the values must follow the field order of TContexto. The last
            // field, pagamento, is left null and is set by the loops.
            TContexto c{
                *this, t, NFVenda, {}, 1, {}, {}, {}, agora(), &m_venda.parcelas, &m_venda.pagamentos};
            c.numeroTexto = TextoNumeroVenda(t, NFVenda.id_NFVenda);
            c.n7 = ZerosTexto(NFVenda.NF_Numero, 7);
            c.referencia = ZerosTexto(NFVenda.NF_Modelo, 2) + ZerosTexto(NFVenda.NF_Serie, 3) +
                           ZerosTexto(NFVenda.NF_Numero, 9);
            // Opened once, before any receivable: each poster adds its payment to this pair and
            // links its receivables to it.
            c.par = LancaMovimentoVendaPrazo(NFVenda.id_NFVenda);
            const bool adiantamentos = !Aberta.adiantamentos.empty();
            for (const TPagamentoAberto &pg : Aberta.pagamentos) {
                c.pagamento = &pg;
                const int forma = pg.idForma;
                const QString nfce = pg.codigoFiscal;
                const QString desc = pg.descricao;
                // Rows of zero or less give no receivable; the card, ShiPay and cash-back loops
                // apply the same rule.
                if (pg.valor <= Currency())
                    continue;
                TParcelasVendaAberta &listas = Aberta.parcelas;
                // The first match wins, so the order matters: form 5 comes before the fiscal
                // codes, and a row with code 17 takes the PIX branch even if its description is
                // kItauPix. Rows that match nothing are left to the later loops.
                if (forma == 5) {
                    GravaContasReceberParcelas(c, listas.prazo, QStringLiteral("prazo"), true, false, false);
                } else if (nfce == QStringLiteral("16")) {
                    GravaContasReceberParcelas(c, listas.depositoBancario, QStringLiteral("Dp. banc."), false,
                                               false, false);
                } else if (nfce == QStringLiteral("17")) {
                    // A PIX row's own instalments (found by its control number), else with advances those
                    // of its advance.
                    TParcelasAbertas pix = pg.idControle > 0 ? ParcelasDoControle(listas.pix, pg.idControle)
                                           : adiantamentos
                                               ? ParcelasDoAdiantamento(listas.pix, pg.idAdiantamento)
                                               : listas.pix;
                    // The list passed is a local copy, which is enough because only store credit
                    // writes anything back into its instalments.
                    GravaContasReceberParcelas(c, pix, QStringLiteral("PIX"), false, true, false);
                } else if (desc == kItauPix) {
                    GravaContasReceberParcelas(c, listas.pix, kItauPix, false, true, false);
                } else if (nfce == QStringLiteral("18")) {
                    GravaContasReceberParcelas(c, listas.transferenciaCarteira, QStringLiteral("Tf./cart. D"),
                                               false, false, false);
                } else if (desc == kFidelidade) {
                    GravaContasReceberParcelas(c, listas.fidelidadeCredito, QStringLiteral("Créd. Vir."),
                                               false, false, false);
                } else if (desc == kCreditoLoja) {
                    GravaContasReceberParcelas(c, listas.creditoLoja, kCreditoLoja, false, false, true);
                }
            }
            // Cards and then ShiPay have passes of their own, so the counter follows the kind of
            // payment and not the row order: with a card row first and a two-instalment term row
            // second, the term gets 01 and 02 and the card 03.
            for (const TPagamentoAberto &pg : Aberta.pagamentos) {
                c.pagamento = &pg;
                // Form 3 is posted as credit and form 4 as debit.
                if ((pg.idForma == 3 || pg.idForma == 4) && pg.valor > Currency())
                    GravaContasReceberCartao(c, pg.idForma == 3);
            }
            for (const TPagamentoAberto &pg : Aberta.pagamentos) {
                c.pagamento = &pg;
                if (pg.idForma == 14 && pg.valor > Currency())
                    GravaContaReceberShiPay(c);
            }
        }
        // Stands outside the precisa block because cash-back needs no receivable: it is also
        // written off in a sale whose other payments are all cash.
        for (const TPagamentoAberto &pg : Aberta.pagamentos)
            if (baixaCashback && pg.descricao == kCashback && pg.valor > Currency())
                BaixaCashbackVenda(NFVenda, pg.valor);
        // Still inside the try, so an exception raised while reporting the stage undoes the
        // recording as well.
        etapa(TEtapaGravacaoVenda::Financeiro, NFVenda.id_NFVenda);
    } catch (...) {
        // Undone first, then passed on; both calls stay in the handler, where the exception is
        // still the current one.
        Desfaz();
        RelancaFalhaGravacaoNFCe();
    }
}

} // namespace tavil::pos
