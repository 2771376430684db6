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
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

// Recording a renegotiation of receivables: the old accounts cancelled and the new ones posted in one
// transaction.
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

void vinculo(Transaction &t, int idRenegociacao, int idConta, const char *status)
{
    executa(t,
            QStringLiteral(
                "insert into TB_RENEGOCIACAO_CTAREC (ID_RENEGOCIA_CTAREC, ID_CTAREC, STATUS) values (:R, "
                ":C, :S)"),
            {{QStringLiteral("R"), idRenegociacao},
             {QStringLiteral("C"), idConta},
             {QStringLiteral("S"), QString::fromLatin1(status)}});
}

void cancela(Transaction &t, const TRenegociacao &d, int idRenegociacao)
{
    for (const TContaRenegociada &c : d.antigas) {
        // the account is locked and must still be open: no settlement of its own, no renegotiation
        shared::financeiro::TravaTitulo(t, QStringLiteral("TB_CONTA_RECEBER"), QStringLiteral("ID_CTAREC"),
                                        c.id, [] { return false; });
        if (inteiro(t, QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = :ID"), c.id) >
                0 ||
            inteiro(t,
                    QStringLiteral(
                        "select count(*) from TB_RENEGOCIACAO_CTAREC where ID_CTAREC = :ID and STATUS = "
                        "'B'"),
                    c.id) > 0)
            throw TFalhaReneg{QStringLiteral("A conta ") + c.documento +
                              QStringLiteral(" não está mais em aberto.")};
        // an empty reference would name every receivable: only a real one is reversed
        if (!c.referencia.trimmed().isEmpty())
            shared::EstornaRecebimentosDaNota(t, c.referencia.trimmed(), false, true, c.idCliente);
        executa(t, QStringLiteral("update TB_CONTA_RECEBER set HISTORICO = :H where ID_CTAREC = :ID"),
                {{QStringLiteral("H"),
                  (QStringLiteral("Baixa recebimento '") + c.documento + QStringLiteral("' - Renegociado"))
                      .left(100)},
                 {QStringLiteral("ID"), c.id}});
        if (inteiro(t,
                    QStringLiteral(
                        "select count(*) from TB_TEMP_MARCADO where ID_REGISTRO = :ID and ID_MODULO = 10 and "
                        "ID_FUNCIONARIO = ") +
                        QString::number(d.idFuncionario),
                    c.id) > 0)
            executa(t, QStringLiteral("execute procedure SP_ATUALIZA_MARCADO :ID, :F, 10, 'N', 'N'"),
                    {{QStringLiteral("ID"), c.id}, {QStringLiteral("F"), d.idFuncionario}});
        executa(t, QStringLiteral("delete from TB_CTAREC_BOLETO where ID_CTAREC = :ID"),
                {{QStringLiteral("ID"), c.id}});
        vinculo(t, idRenegociacao, c.id, "B");
    }
}

void movimento(Transaction &t, int conta, const QString &tipo, Currency valor, const QString &historico,
               int idConta, const QString &falha)
{
    const int id =
        shared::InsereMovimentoDiario(t.connection(), conta, shared::financeiro::HoraServidor(t.connection()),
                                      platform::TDateTime(), historico, tipo, valor, -1, QString(), &t);
    if (id == 0)
        throw TFalhaReneg{falha};
    if (!shared::VinculaMovimentoContaReceber(t, idConta, id))
        throw TFalhaReneg{QStringLiteral("Erro na gravação da tabela TB_CTAREC_MOVTO.")};
}

void lanca(Transaction &t, TRenegociacao &d, int idRenegociacao)
{
    Connection &c = t.connection();
    auto &p = *d.parcelas;
    if (d.plano.idParcela == 1)
        return;
    if (d.idContaPlanoOrigem <= 0)
        d.idContaPlanoOrigem = d.idContaPlano;
    p.first();
    const int contaBancoPrimeira = int(p.fieldByName(QStringLiteral("ID_CONTA")).asInteger());
    const int contaPlanoBanco = shared::ContaPlanoDaContaBancaria(
        t, contaBancoPrimeira > 0 ? QString::number(contaBancoPrimeira) : QString());
    const QString prefixo =
        d.prefixo.trimmed().isEmpty()
            ? QStringLiteral("R") + QStringLiteral("%1").arg(d.idCtaRec, 6, 10, QLatin1Char('0'))
            : d.prefixo.trimmed();
    const QString historico = d.documento.isEmpty()
                                  ? QStringLiteral("Renegociação de contas")
                                  : QStringLiteral("Renegociação de contas, documento: ") + d.documento;
    const int contaReceber = shared::financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER"));
    const int portador = d.idPortador > 0 ? d.idPortador : 1;
    int nn = 0;
    int primeira = 0;
    Currency valorPrimeira;
    QDate baixaPrimeira;
    for (p.first(); !p.eof(); p.next()) {
        const Currency valor = p.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
        // a row of 0 creates no account and posts nothing
        if (valor <= Currency())
            continue;
        ++nn;
        const QString sufixo = QStringLiteral("-%1").arg(nn, 2, 10, QLatin1Char('0'));
        const QString documentoGrade = QStringLiteral("%1").arg(d.idCtaRec, 7, 10, QLatin1Char('0')) + sufixo;
        p.edit();
        p.fieldByName(QStringLiteral("DOCUMENTO")).setAsString(documentoGrade);
        p.post();
        const int gerador = shared::GeraNovoCodigo(c, QStringLiteral("GEN_TB_CTAREC_ID"), 1);
        const QString referencia = QStringLiteral("R") +
                                   QStringLiteral("%1").arg(gerador % 10000, 4, 10, QLatin1Char('0')) +
                                   documentoGrade.right(12).rightJustified(12, QLatin1Char('0'));
        const int id = shared::GravaContaReceber(
            t, 0, int(p.fieldByName(QStringLiteral("ID_CLIENTE")).asInteger()), portador,
            d.idContaPlanoOrigem, int(p.fieldByName(QStringLiteral("ID_VENDEDOR")).asInteger()),
            prefixo + sufixo, historico, QStringLiteral("D"), referencia,
            p.fieldByName(QStringLiteral("DT_EMISSAO")).asDate(),
            p.fieldByName(QStringLiteral("DT_VENCTO")).asDate(), valor, 0,
            p.fieldByName(QStringLiteral("NSU_CARTAO")).asString(), QString(),
            int(p.fieldByName(QStringLiteral("ID_CONTA")).asInteger()), QString(),
            int(p.fieldByName(QStringLiteral("ID_TIPO_CLIENTE")).asInteger()));
        if (id <= 0)
            throw TFalhaReneg{QStringLiteral("Opa, encontramos um problema ao gravar as parcelas.")};
        vinculo(t, idRenegociacao, id, "N");
        p.edit();
        p.fieldByName(QStringLiteral("ID_CTAREC")).setAsInteger(id);
        p.post();
        const QString hist =
            QStringLiteral("Renegociação de contas ") + QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        movimento(
            t, d.idContaPlanoOrigem, QStringLiteral("C"), valor, hist, id,
            QStringLiteral("Opa, ocorreu um problema ao gravar os dados na tabela de movimento diário."));
        movimento(t, contaReceber, QStringLiteral("D"), valor, hist, id,
                  QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        if (primeira == 0) {
            primeira = id;
            valorPrimeira = valor;
            baixaPrimeira = p.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        }
    }
    // the down payment
    if (d.plano.entrada.trimmed().toUpper() == QLatin1String("S") && primeira > 0) {
        const QDate hoje = shared::financeiro::DataServidor(c);
        if (shared::LancaBaixaContaReceber(t, primeira, hoje, shared::financeiro::HoraServidor(c),
                                           valorPrimeira, {}, {}, {}, contaPlanoBanco, {},
                                           QStringLiteral("T"), QString(), 0,
                                           contaBancoPrimeira) != shared::kBaixaTituloFeita)
            throw TFalhaReneg{shared::UltimoErroFinanceiro()};
        const QString hist = QStringLiteral("Renegociação de contas ") +
                             QStringLiteral("%1").arg(primeira, 6, 10, QLatin1Char('0'));
        if (contaBancoPrimeira <= 0)
            movimento(t, shared::financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA")),
                      QStringLiteral("D"), valorPrimeira, hist, primeira,
                      QStringLiteral("O sistema não gravou o lançamento no movimento diário."));
        else if (!shared::LancaMovimentoBancario(t, contaBancoPrimeira, contaPlanoBanco, contaReceber, hist,
                                                 QStringLiteral("C"), QStringLiteral("R"), valorPrimeira,
                                                 hoje))
            throw TFalhaReneg{shared::UltimoErroFinanceiro()};
    }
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
    if (!d.parcelas || d.parcelas->isEmpty())
        return recusa("Não há parcelas para gerar.", "DBGridFatura");

    QString mensagem;
    QString erro;
    try {
        Transaction t(conexao);
        try {
            const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_RENEGOCIACAO_ID"), 1);
            executa(t,
                    QStringLiteral(
                        "insert into TB_RENEGOCIACAO (ID_RENEGOCIACAO, DATA_HORA, ID_USUARIO) values (:I, "
                        "current_timestamp, :U)"),
                    {{QStringLiteral("I"), id}, {QStringLiteral("U"), d.idFuncionario}});
            cancela(t, d, id);
            lanca(t, d, id);
            t.commit();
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
    shared::MostraMensagem(mensagem, MessageKind::Warning);
    return 0;
}

} // namespace tavil::backoffice::contas
