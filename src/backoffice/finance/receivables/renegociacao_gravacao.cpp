#include "backoffice/finance/receivables/renegociacao.h"

#include <QDateTime>

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

// Recording a renegotiation of receivables or payables: the old accounts cancelled and the new ones posted
// in one transaction.
namespace tavil::backoffice::contas {

using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// A refusal or failure inside the transaction; its message (when any) is shown after the rollback.
struct TFalhaReneg
{
    QString mensagem;
};

int inteiro(Transaction &t, const QString &sql, int id)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() || q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
}

void executa(Transaction &t, const QString &sql, const std::vector<std::pair<QString, QVariant>> &params)
{
    Query q(t.connection(), sql, &t);
    for (const auto &[nome, valor] : params) {
        if (valor.typeId() == QMetaType::QString)
            q.param(nome).setString(valor.toString());
        else
            q.param(nome).setInteger(valor.toLongLong());
    }
    shared::ExecSQLComRetentativa(q, 50, 200);
}

// The tables and texts of the kind renegotiated.
struct TTabelas
{
    bool receber = true;
    QString conta, campoId, baixa, reneg, campoReneg, movto, palavra;
    int modulo = 10;

    explicit TTabelas(TTipoConta tipo) : receber(tipo == TTipoConta::tpReceber)
    {
        conta = receber ? QStringLiteral("TB_CONTA_RECEBER") : QStringLiteral("TB_CONTA_PAGAR");
        campoId = receber ? QStringLiteral("ID_CTAREC") : QStringLiteral("ID_CTAPAG");
        baixa = receber ? QStringLiteral("TB_CTAREC_BAIXA") : QStringLiteral("TB_CTAPAG_BAIXA");
        reneg = receber ? QStringLiteral("TB_RENEGOCIACAO_CTAREC") : QStringLiteral("TB_RENEGOCIACAO_CTAPAG");
        campoReneg = receber ? QStringLiteral("ID_RENEGOCIA_CTAREC") : QStringLiteral("ID_RENEGOCIA_CTAPAG");
        movto = receber ? QStringLiteral("TB_CTAREC_MOVTO") : QStringLiteral("TB_CTAPAG_MOVTO");
        palavra = receber ? QStringLiteral("recebimento ") : QStringLiteral("pagamento ");
        modulo = receber ? 10 : 11;
    }
    // The kind of the movement on the origin account and on the integration account ("C"/"D" for
    // receivables, the other way round for payables).
    QString origem() const { return receber ? QStringLiteral("C") : QStringLiteral("D"); }
    QString integracao() const { return receber ? QStringLiteral("D") : QStringLiteral("C"); }
    QString parametroIntegracao() const
    {
        return receber ? QStringLiteral("CTA_CTAS_RECEBER") : QStringLiteral("CTA_CTAS_PAGAR");
    }
};

void vinculo(Transaction &t, const TTabelas &tb, int idRenegociacao, int idConta, const char *status)
{
    executa(t,
            QStringLiteral("insert into %1 (%2, %3, STATUS) values (:R, :C, :S)")
                .arg(tb.reneg, tb.campoReneg, tb.campoId),
            {{QStringLiteral("R"), idRenegociacao},
             {QStringLiteral("C"), idConta},
             {QStringLiteral("S"), QString::fromLatin1(status)}});
}

void cancela(Transaction &t, const TRenegociacao &d, const TTabelas &tb, int idRenegociacao)
{
    for (const TContaRenegociada &c : d.antigas) {
        // the account is locked and must still be open: no settlement of its own, no renegotiation
        shared::financeiro::TravaTitulo(t, tb.conta, tb.campoId, c.id, [] { return false; });
        if (inteiro(t, QStringLiteral("select count(*) from %1 where %2 = :ID").arg(tb.baixa, tb.campoId),
                    c.id) > 0 ||
            inteiro(t,
                    QStringLiteral("select count(*) from %1 where %2 = :ID and STATUS = 'B'")
                        .arg(tb.reneg, tb.campoId),
                    c.id) > 0)
            throw TFalhaReneg{QStringLiteral("A conta ") + c.documento +
                              QStringLiteral(" não está mais em aberto.")};
        // the old account itself is closed by the cancellation settlement and its open value leaves the
        // receivables (against the sales-cancellation account) or the payables (against the purchase
        // account), so the books carry only the new accounts posted below; the other receivables of its
        // document (paid instalments among them) are not this renegotiation's and stay as they are.
        if (!(tb.receber ? shared::EstornaRecebimentoDaConta(t, c.id, c.idCliente)
                         : shared::EstornaPagamentosContaPagar(t, 0, c.id)))
            throw TFalhaReneg{shared::UltimoErroFinanceiro()};
        executa(t, QStringLiteral("update %1 set HISTORICO = :H where %2 = :ID").arg(tb.conta, tb.campoId),
                {{QStringLiteral("H"), (QStringLiteral("Baixa ") + tb.palavra + QLatin1Char('\'') +
                                        c.documento + QStringLiteral("' - Renegociado"))
                                           .left(100)},
                 {QStringLiteral("ID"), c.id}});
        if (inteiro(t,
                    QStringLiteral(
                        "select count(*) from TB_TEMP_MARCADO where ID_REGISTRO = :ID and ID_MODULO = %1 and "
                        "ID_FUNCIONARIO = %2")
                        .arg(tb.modulo)
                        .arg(d.idFuncionario),
                    c.id) > 0)
            executa(
                t,
                QStringLiteral("execute procedure SP_ATUALIZA_MARCADO :ID, :F, %1, 'N', 'N'").arg(tb.modulo),
                {{QStringLiteral("ID"), c.id}, {QStringLiteral("F"), d.idFuncionario}});
        if (tb.receber)
            executa(t, QStringLiteral("delete from TB_CTAREC_BOLETO where ID_CTAREC = :ID"),
                    {{QStringLiteral("ID"), c.id}});
        vinculo(t, tb, idRenegociacao, c.id, "B");
    }
}

void vinculaMovimento(Transaction &t, const TTabelas &tb, int idConta, int idMovimento)
{
    if (tb.receber) {
        if (!shared::VinculaMovimentoContaReceber(t, idConta, idMovimento))
            throw TFalhaReneg{QStringLiteral("Erro na gravação da tabela TB_CTAREC_MOVTO.")};
        return;
    }
    try {
        executa(t, QStringLiteral("insert into TB_CTAPAG_MOVTO (ID_CTAPAG, ID_MOVTO) values (:C, :M)"),
                {{QStringLiteral("C"), idConta}, {QStringLiteral("M"), idMovimento}});
    } catch (const DbError &) {
        throw TFalhaReneg{QStringLiteral("Erro na gravação da tabela TB_CTAPAG_MOVTO.")};
    }
}

// A daily movement linked to the account; `falha` (empty: the generic message) when it is not written.
void movimento(Transaction &t, const TTabelas &tb, int conta, const QString &tipo, Currency valor,
               const QString &historico, int idConta, const QString &falha)
{
    const int id =
        shared::InsereMovimentoDiario(t.connection(), conta, shared::financeiro::HoraServidor(t.connection()),
                                      platform::TDateTime(), historico, tipo, valor, -1, QString(), &t);
    if (id == 0)
        throw TFalhaReneg{falha};
    vinculaMovimento(t, tb, idConta, id);
}

QString seis(int id)
{
    return QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
}

// The posting of the new accounts of one renegotiation.
class TLancamento
{
public:
    TLancamento(Transaction &t, TRenegociacao &d, int idRenegociacao)
        : m_t(t), m_c(t.connection()), m_d(d), m_tb(d.tipo), m_id(idRenegociacao)
    {
        if (m_d.idContaPlanoOrigem <= 0)
            m_d.idContaPlanoOrigem = m_d.idContaPlano;
        auto &p = *m_d.parcelas;
        p.first();
        m_contaBanco = int(p.fieldByName(QStringLiteral("ID_CONTA")).asInteger());
        m_contaPlanoBanco = shared::ContaPlanoDaContaBancaria(
            m_t, m_contaBanco > 0 ? QString::number(m_contaBanco) : QString());
        m_prefixo = m_d.prefixo.trimmed().isEmpty() ? QStringLiteral("R") + seis(m_d.idCtaRec)
                                                    : m_d.prefixo.trimmed();
        m_historico = m_d.documento.isEmpty()
                          ? QStringLiteral("Renegociação de contas")
                          : QStringLiteral("Renegociação de contas, documento: ") + m_d.documento;
        m_integracao = shared::financeiro::ContaDoParametro(m_c, m_tb.parametroIntegracao());
        m_portador = m_d.idPortador > 0 ? m_d.idPortador : 1;
    }

    void executa()
    {
        if (m_d.plano.idParcela == 1)
            return;
        if (m_d.plano.nParcelas == 0) {
            aVista();
            return;
        }
        auto &p = *m_d.parcelas;
        int nn = 0;
        int primeira = 0;
        Currency valorPrimeira;
        for (p.first(); !p.eof(); p.next()) {
            const Currency valor = p.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
            // a row of 0 creates no account and posts nothing
            if (valor <= Currency())
                continue;
            ++nn;
            const QString sufixo = QStringLiteral("-%1").arg(nn, 2, 10, QLatin1Char('0'));
            const QString documentoGrade =
                QStringLiteral("%1").arg(m_d.idCtaRec, 7, 10, QLatin1Char('0')) + sufixo;
            p.edit();
            p.fieldByName(QStringLiteral("DOCUMENTO")).setAsString(documentoGrade);
            p.post();
            const int id = grava(sufixo, documentoGrade, valor,
                                 QStringLiteral("Opa, encontramos um problema ao gravar as parcelas."));
            vinculo(m_t, m_tb, m_id, id, "N");
            p.edit();
            p.fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(id);
            p.post();
            lancaConta(id, valor);
            if (primeira == 0) {
                primeira = id;
                valorPrimeira = valor;
            }
        }
        // the down payment
        if (m_d.plano.entrada.trimmed().toUpper() == QLatin1String("S") && primeira > 0)
            liquida(primeira, valorPrimeira, m_contaPlanoBanco,
                    QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
    }

private:
    Transaction &m_t;
    Connection &m_c;
    TRenegociacao &m_d;
    const TTabelas m_tb;
    const int m_id;
    int m_contaBanco = 0, m_contaPlanoBanco = 0, m_integracao = 0, m_portador = 1;
    QString m_prefixo, m_historico;

    // The new account of the current grid row; its id, or the failure `falha`.
    int grava(const QString &sufixo, const QString &documentoGrade, Currency valor, const QString &falha)
    {
        auto &p = *m_d.parcelas;
        const QDate emissao = p.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        const QDate vencimento = p.fieldByName(QStringLiteral("DT_VENCTO")).asDate();
        const int pessoa = int(p.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger());
        int id = 0;
        if (m_tb.receber) {
            const int gerador = shared::GeraNovoCodigo(m_c, QStringLiteral("GEN_TB_CTAREC_ID"), 1);
            const QString referencia = QStringLiteral("R") +
                                       QStringLiteral("%1").arg(gerador % 10000, 4, 10, QLatin1Char('0')) +
                                       documentoGrade.right(12).rightJustified(12, QLatin1Char('0'));
            id = shared::GravaContaReceber(
                m_t, 0, pessoa, m_portador, m_d.idContaPlanoOrigem,
                int(p.fieldByName(QStringLiteral("ID_VENDEDOR")).asInteger()), m_prefixo + sufixo,
                m_historico, QStringLiteral("D"), referencia, emissao, vencimento, valor, 0,
                p.fieldByName(QStringLiteral("NSU_CARTAO")).asString(), QString(),
                int(p.fieldByName(QStringLiteral("ID_CONTA")).asInteger()), QString(),
                int(p.fieldByName(QStringLiteral("ID_TIPO_CLIENTE")).asInteger()));
        } else
            id = shared::GravaContaPagar(m_t, pessoa, m_portador, m_d.idContaPlanoOrigem, m_prefixo + sufixo,
                                         m_historico, QStringLiteral("D"), emissao, vencimento, valor, 0,
                                         QString());
        if (id <= 0)
            throw TFalhaReneg{falha};
        return id;
    }

    // The new account's debt on the books: the origin account on one side and the receivables' (or
    // payables') account on the other, each linked to the account.
    void lancaConta(int id, Currency valor)
    {
        const QString hist = QStringLiteral("Renegociação de contas ") + seis(id);
        movimento(
            m_t, m_tb, m_d.idContaPlanoOrigem, m_tb.origem(), valor, hist, id,
            QStringLiteral("Opa, ocorreu um problema ao gravar os dados na tabela de movimento diário."));
        movimento(m_t, m_tb, m_integracao, m_tb.integracao(), valor, hist, id,
                  QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
    }

    // The account settled at once (kind "T") and the money into (or out of) the cash or the bank account
    // of the first row.
    void liquida(int id, Currency valor, int contaPlano, const QString &falhaCaixa)
    {
        const QDate hoje = shared::financeiro::DataServidor(m_c);
        const QString hora = shared::financeiro::HoraServidor(m_c);
        const int r =
            m_tb.receber ? shared::LancaBaixaContaReceber(m_t, id, hoje, hora, valor, {}, {}, {}, contaPlano,
                                                          {}, QStringLiteral("T"), QString(), 0, m_contaBanco)
                         : shared::LancaBaixaContaPagar(m_t, id, hoje, hora, valor, {}, {}, {}, contaPlano,
                                                        QStringLiteral("T"), true);
        if (r != shared::kBaixaTituloFeita)
            throw TFalhaReneg{shared::UltimoErroFinanceiro()};
        const QString hist = QStringLiteral("Renegociação de contas ") + seis(id);
        if (m_contaBanco <= 0)
            movimento(m_t, m_tb, shared::financeiro::ContaDoParametro(m_c, QStringLiteral("CTA_CAIXA")),
                      m_tb.integracao(), valor, hist, id, falhaCaixa);
        else if (!shared::LancaMovimentoBancario(m_t, m_contaBanco, contaPlano, m_integracao, hist,
                                                 m_tb.origem(), QStringLiteral("R"),
                                                 m_tb.receber ? valor : Currency() - valor, hoje))
            throw TFalhaReneg{shared::UltimoErroFinanceiro()};
    }

    // A plan without instalments: its one row becomes one account settled at once (nothing when the
    // row is empty); "Crédito Loja" writes it for 0. Its debt is posted as an instalment's is, so that its
    // settlement takes off the receivables (or payables) what was put on them.
    void aVista()
    {
        auto &p = *m_d.parcelas;
        p.first();
        if (p.eof())
            return;
        const Currency valor = m_d.plano.descFormaPagamento == QStringLiteral("Crédito Loja")
                                   ? Currency()
                                   : p.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
        const int id = grava(QStringLiteral("-01"), p.fieldByName(QStringLiteral("DOCUMENTO")).asString(),
                             valor, QStringLiteral("Opa, encontramos um problema ao gravar a conta."));
        p.edit();
        p.fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(id);
        p.post();
        if (valor > Currency())
            lancaConta(id, valor);
        liquida(id, valor, m_contaPlanoBanco, QString());
        vinculo(m_t, m_tb, m_id, id, "N");
    }
};

// Whether the confirmation posts a new account: the old ones are never cancelled for nothing. A plan
// that generates nothing posts nothing; a plan without instalments posts its one row (also at 0, "Crédito
// Loja"); the others post their rows above 0.
bool lancaAlgo(const TRenegociacao &d)
{
    if (d.plano.idParcela == 1)
        return false;
    auto &p = *d.parcelas;
    p.first();
    if (d.plano.nParcelas == 0)
        return !p.eof();
    for (; !p.eof(); p.next())
        if (p.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency() > Currency())
            return true;
    return false;
}

} // namespace

bool BoletoJaRemetido(Connection &conexao, const std::vector<TContaRenegociada> &antigas)
{
    for (const auto &c : antigas) {
        Query q(conexao,
                QStringLiteral(
                    "select first 1 1 from TB_CTAREC_BOLETO where ID_CTAREC = :ID and INV_TRANSMIT = 'S'"));
        q.param(QStringLiteral("ID")).setInteger(c.id);
        q.open();
        if (!q.eof())
            return true;
    }
    return false;
}

int ConfirmaRenegociacao(Connection &conexao, TRenegociacao &d)
{
    d.foco.clear();
    const auto recusa = [&d](const char *texto, const char *foco) {
        shared::MostraMensagem(QString::fromUtf8(texto), MessageKind::Information);
        d.foco = QString::fromLatin1(foco);
        return 0;
    };
    if (d.idFormaPagto <= 0)
        return recusa("Informe a forma de pagamento a ser utilizada.", "dblFormaPagtoSis");
    if (d.plano.idParcela <= 0)
        return recusa("Informe o parcelamento a ser utilizado.", "dblParcelamento");
    if (d.idContaPlano <= 0)
        return recusa("Informe o Plano de contas.", "dblPlanoContas");
    if (!d.parcelas || d.parcelas->isEmpty() || !lancaAlgo(d))
        return recusa("Não há parcelas para gerar.", "DBGridFatura");

    QString mensagem;
    QString erro;
    // What the postings say waits for the transaction's end (the old accounts' rows stay locked until
    // then): after the commit all of it, after a rollback its warnings before the failure.
    shared::TMensagensAdiadas adiadas;
    try {
        Transaction t(conexao);
        try {
            const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_RENEGOCIACAO_ID"), 1);
            executa(t,
                    QStringLiteral(
                        "insert into TB_RENEGOCIACAO (ID_RENEGOCIACAO, DATA_HORA, ID_USUARIO) values (:I, "
                        "current_timestamp, :U)"),
                    {{QStringLiteral("I"), id}, {QStringLiteral("U"), d.idFuncionario}});
            cancela(t, d, TTabelas(d.tipo), id);
            TLancamento(t, d, id).executa();
            t.commit();
            adiadas.Mostra();
            return id;
        } catch (...) {
            t.rollback();
            throw;
        }
    } catch (const TFalhaReneg &f) {
        mensagem = f.mensagem;
    } catch (const DbError &e) {
        erro = e.message();
    }
    if (mensagem.isEmpty())
        mensagem = QStringLiteral("Não foi possível gravar os dados.") +
                   (erro.isEmpty() ? QString() : QStringLiteral("\r") + erro);
    adiadas.Mostra(true);
    shared::MostraMensagem(mensagem, MessageKind::Warning);
    return 0;
}

} // namespace tavil::backoffice::contas
