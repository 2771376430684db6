/*
 * Prepares the write-off of the marked card receipts and posts the bank withdrawal for the day's
 * cancellation discounts. PreparaBaixa reduces the rows to one PreparacaoBaixa, with the
 * receivables, the sums and the paying account, or a refusal. The texts are worded from those
 * figures, and DescricaoContaBancaria looks for the same account among the registered ones.
 * LancaSaqueDesconto works inside the caller's transaction and needs the settlements it is given
 * to exist already, because it writes the withdrawal's id on them.
 */
#include "backoffice/finance/cards/card_recon_writeoff.h"

#include <stdexcept>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

Currency arredonda(Currency v) { return v.rounded(2); }

// Blank or non-numeric text gives 0, the code for no bank account. Leading zeros do not count, so
// "007" and "7" are the same bank.
int codigoNumerico(const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The registered number equals the given one, or does once its own last (check) digit is dropped.
bool mesmoNumero(const QString &cadastrado, const QString &informado)
{
    // Only the registered number may lose its last digit: a registered 12345-6 matches 123456 and
    // 12345, but a registered 12345 does not match 123456.
    const QString c = shared::ApenasNumeros(cadastrado), i = shared::ApenasNumeros(informado);
    return !c.isEmpty() && (c == i || c.chopped(1) == i);
}

} // namespace

// The first problem ends the walk, so a result with `recusa` set may hold partial sums and ids.
// Look at `recusa` before using anything else.
PreparacaoBaixa PreparaBaixa(const QList<const LinhaConciliacaoCartao *> &linhas, const EstadoConciliacaoDia &e)
{
    PreparacaoBaixa p;
    bool primeira = true;
    for (const LinhaConciliacaoCartao *r : linhas) {
        // Done before the mark is tested, because the discounts belong to the day and not to the
        // receipts chosen: unmarked rows count too.
        if (DescontoCancelamentoNoDia(*r, e))
            p.desconto += arredonda(ValorLiquidoRecebido(*r).abs());
        if (r->MARCADO_BX != QLatin1String("S"))
            continue;
        // A mark is not taken as permission; the row has to pass the rule at this moment.
        const ResultadoPodeBaixar pode = PodeBaixar(*r, e);
        if (!pode.pode) {
            p.recusa = pode.motivo;
            return p;
        }
        const int codigo = codigoNumerico(r->BANCO_BX_COD);
        // A flag tells the first marked row, since a code of 0 is also a valid first value. Rows
        // that all have code 0 go on together, while 0 followed by 7 is refused.
        if (primeira) {
            primeira = false;
            p.codigoBanco = codigo;
            p.codigo = r->BANCO_BX_COD;
            p.banco = r->BANCO_BX_NOME;
            p.agencia = r->BANCO_BX_AGENCIA;
            p.conta = r->BANCO_BX_CONTA;
        } else if (codigo != p.codigoBanco) {
            p.recusa = QStringLiteral("Há contas marcadas para serem baixadas, recebidas em contas bancárias "
                                      "diferentes.\r\nSó é permitido baixar os recebimentos de uma única conta bancária.");
            return p;
        }
        p.contas.append(r->ID_CTAREC);
        p.total += arredonda(ValorLiquidoRecebido(*r));
    }
    if (p.contas.isEmpty())
        p.recusa = QStringLiteral("Nenhuma conta marcada para ser baixada.");
    return p;
}

QString PerguntaDescontoBaixa(Currency desconto)
{
    return QStringLiteral("A Stone descontou (referente a cancelamentos) ") + platform::FormatFloat(QStringLiteral(",#0.00"), desconto)
           + QStringLiteral(" do total pago no dia.\r\nPara o saldo ficar correto, no momento da baixa será feito\r\n"
                            "o lançamento desse valor como um saque da conta bancária.\r\nConfirma?");
}

// Uses the code as the statement wrote it, not codigoBanco, which has lost any leading zeros.
QString AvisoContaNaoEncontrada(const PreparacaoBaixa &p)
{
    return QStringLiteral("A conta bancária Ag. ") + p.agencia + QStringLiteral(" Conta ") + p.conta + QStringLiteral(" (")
           + p.codigo + QStringLiteral(" - ") + p.banco
           + QStringLiteral("), onde a Stone fez o pagamento não foi encontrada.\r\n\r\nCadastre ou informe-a no momento "
                            "da baixa (se já estiver cadastrada).");
}

QString AvisoSemContaBancaria()
{
    return QStringLiteral("Como a Stone não efetuou depósitos de valores nesse dia, a conta bancária não consta no "
                          "arquivo do extrato.\r\n\r\nInforme-a manualmente no momento da baixa.");
}

QString DescricaoContaBancaria(Connection &conexao, int codigoBanco, const QString &agencia, const QString &conta)
{
    if (codigoBanco <= 0 || agencia.trimmed().isEmpty() || conta.trimmed().isEmpty())
        return QString();
    Query q(conexao, QStringLiteral("select tbc.agencia, tbc.conta, tbc.descricao from tb_banco_cta tbc inner join "
                                    "tb_banco_sis tbs on tbs.id_banco = tbc.id_banco where tbc.status='A' and "
                                    "tbs.cod_banco = :cod_banco"));
    // The bank code is compared as text of at least three digits: 7 is sent as "007".
    q.param(QStringLiteral("cod_banco")).setString(QStringLiteral("%1").arg(codigoBanco, 3, 10, QLatin1Char('0')));
    QString descricao;
    // Branch and account are compared here and not in the statement, because mesmoNumero drops
    // punctuation and tries the number without its check digit. There is no early exit, so a later
    // match replaces an earlier one.
    for (q.open(); !q.eof(); q.next())
        if (mesmoNumero(q.field(0).asString(), agencia) && mesmoNumero(q.field(1).asString(), conta))
            descricao = q.field(2).asString();
    return descricao;
}

bool LancaSaqueDesconto(Transaction &t, int idConta, int idContaPlano, const QDate &dia, Currency desconto,
                        QString *erro, const QList<int> &baixas)
{
    // Cleared first, so that a message read after a refusal belongs to this call.
    shared::DefineUltimoErroFinanceiro(QString());
    Connection &conexao = t.connection();
    try {
        // Without the lock, two stations could both find no withdrawal and both post one. It lasts
        // until the transaction ends, not until close(), and so covers the check and the posting.
        Query trava(conexao,
                    QStringLiteral("select ID_CONTA from TB_BANCO_CTA where ID_CONTA = :ID with lock"), &t);
        trava.param(QStringLiteral("ID")).setInteger(idConta);
        trava.open();
        trava.close();
        // The history is matched by its beginning, so text added after it does not hide a
        // withdrawal. A reversed one is not found, which lets the day's discount be posted again.
        Query lancado(
            conexao,
            QStringLiteral("select first 1 1 from TB_BANCO_CTA_MOVTO where ID_CONTA = :ID and "
                           "DT_REC_PAGTO = :DIA and HISTORICO starting with :HIST and ID_MOVBCO_ESTORNO is "
                           "null"),
            &t);
        lancado.param(QStringLiteral("ID")).setInteger(idConta);
        lancado.param(QStringLiteral("DIA")).setDate(dia);
        lancado.param(QStringLiteral("HIST")).setString(QString::fromUtf8(kHistoricoSaqueDesconto));
        lancado.open();
        if (!lancado.eof())
            return true;
        lancado.close();
        const int contaReceber = shared::LeParametro(conexao, QStringLiteral("CTA_CTAS_RECEBER")).toInt();
        // The discount arrives above 0 and is passed on negated: 25.00 goes in as -25.00. A
        // refusal comes back as false, with its reason in the last finance message.
        if (!shared::LancaMovimentoBancario(t, idConta, idContaPlano, contaReceber,
                                            QString::fromUtf8(kHistoricoSaqueDesconto), QStringLiteral("D"),
                                            QStringLiteral("S"), -desconto, dia)) {
            if (erro)
                *erro = shared::UltimoErroFinanceiro();
            return false;
        }
        // the write-off's settlements name the withdrawal: reversing the last of them takes it back
        Query posto(conexao,
                    QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO where ID_CONTA = :ID and "
                                   "DT_REC_PAGTO = :DIA and HISTORICO starting with :HIST"),
                    &t);
        posto.param(QStringLiteral("ID")).setInteger(idConta);
        posto.param(QStringLiteral("DIA")).setDate(dia);
        posto.param(QStringLiteral("HIST")).setString(QString::fromUtf8(kHistoricoSaqueDesconto));
        posto.open();
        // The highest id is taken as the withdrawal just posted. max() returns a row even when
        // nothing matches, with a null that becomes 0 here.
        const int idSaque = posto.field(0).isNull() ? 0 : int(posto.field(0).asInteger());
        posto.close();
        Query liga(conexao,
                   QStringLiteral("update TB_CTAREC_BAIXA set ID_MOVBCO_SAQUE = :SAQUE where ID_BAIXA = :B"),
                   &t);
        for (const int baixa : baixas) {
            liga.param(QStringLiteral("SAQUE")).setInteger(idSaque);
            liga.param(QStringLiteral("B")).setInteger(baixa);
            liga.execute();
        }
        return true;
    } catch (const std::exception &e) {
        // Exceptions join the refusals in one failure path. Nothing is undone here: if linking a
        // settlement fails, the posted withdrawal stays in the transaction until the caller rolls
        // back.
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace tavil::backoffice
