/*
 * Writes off receivables or payables that will not be settled, one at a time or as the batch an
 * employee has marked; the mode given at construction picks views, columns, parameter and texts
 * throughout. A batch reads the marks, looks each document up again among the open accounts, lets
 * the user choose when several share it, and passes the account to Baixa. Baixa checks the
 * collection-expense account and the supervisor's password before gravaBaixa posts everything in
 * one transaction. The password and the grouping notice are remembered in the object between
 * calls.
 */
#include "backoffice/finance/receivables/baixa_contas.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_batches.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::contas {

namespace db = platform::db;
using platform::MessageKind;

namespace {

// Maps either view to one structure, so the rest of the class need not know the column names. In
// pay mode `idNFVenda` carries ID_NFCOMPRA, and `tipoContaPagar` is filled in that mode only. Both
// views are read with "select *", so a column renamed in a view breaks here and not in the query
// text.
TContaBaixa contaDaLinha(const db::Query &q, TModoBaixa modo)
{
    const bool receber = modo == TModoBaixa::Receber;
    TContaBaixa c;
    c.id = db::InteiroColuna(q, receber ? QStringLiteral("ID_CTAREC") : QStringLiteral("ID_CTAPAG"));
    c.documento = db::TextoColuna(q, QStringLiteral("DOCUMENTO"));
    c.historico = db::TextoColuna(q, QStringLiteral("HISTORICO"));
    c.vencimento = db::DataColuna(q, QStringLiteral("DT_VENCTO"));
    c.nome = db::TextoColuna(q, QStringLiteral("NOME"));
    c.valor = db::ValorColuna(q, receber ? QStringLiteral("VLR_CTAREC") : QStringLiteral("VLR_CTAPAG"));
    c.idNFVenda = db::InteiroColuna(q, receber ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA"));
    if (!receber)
        c.tipoContaPagar = db::TextoColuna(q, QStringLiteral("TIP_CTAPAG"));
    return c;
}

} // namespace

TBaixaContas::TBaixaContas(db::Connection &conexao, TModoBaixa modo, int contaDespesasCobranca, int idFuncionario)
    : m_conexao(conexao), m_modo(modo), m_contaDespesasCobranca(contaDespesasCobranca), m_idFuncionario(idFuncionario)
{
}

// Returns the still open accounts with this document: no amount received or paid and no payment
// kind, where a null amount counts as 0. A document is not unique, so the result may hold several
// accounts. An empty result means the user has already been shown a message, so callers need not
// add one.
TValidacaoBaixa TBaixaContas::ValidaDocumentoBaixa(const QString &documento)
{
    const bool receber = m_modo == TModoBaixa::Receber;
    TValidacaoBaixa r;
    db::Transaction t(m_conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(m_conexao,
                receber ? QStringLiteral("select * from V_CONTAS_RECEBER where (DOCUMENTO = :DOCUMENTO) and "
                                         "(VLR_RECEBIDO = 0 or VLR_RECEBIDO is null) and (TIP_RECBTO is null)")
                        : QStringLiteral("select * from V_CONTAS_PAGAR where (DOCUMENTO = :DOCUMENTO) and "
                                         "(VLR_PAGTO = 0 or VLR_PAGTO is null) and (TIP_PAGTO is null)"),
                &t);
    q.param(QStringLiteral("DOCUMENTO")).setString(documento.trimmed());
    bool primeira = true;
    for (q.open(); !q.eof(); q.next()) {
        if (!receber && primeira && db::TextoColuna(q, QStringLiteral("TIP_CTAPAG")) == QLatin1String("F")) {
            shared::MostraMensagem(QStringLiteral("Essa conta é do tipo conta fixa, não é possível dar baixa."),
                                   MessageKind::Warning);
            // Leaves with an empty result at once, which also avoids showing the "not found"
            // message after this one.
            return {};
        }
        primeira = false;
        r.contas.push_back(contaDaLinha(q, m_modo));
    }
    if (r.contas.empty())
        shared::MostraMensagem(receber ? QStringLiteral("Conta não encontrada.\rVerifique se ela já foi recebida ou "
                                                        "cancelada.")
                                       : QStringLiteral("Conta não encontrada.\rVerifique se a mesma já foi paga ou "
                                                        "cancelada."),
                               MessageKind::Warning);
    return r;
}

// Reads by key without the open-account conditions of ValidaDocumentoBaixa, so it relies on the id
// coming from a list already filtered. No row gives a default account, which the batch recognises
// by its id.
TContaBaixa TBaixaContas::LeConta(int id)
{
    const bool receber = m_modo == TModoBaixa::Receber;
    db::Transaction t(m_conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(m_conexao,
                receber ? QStringLiteral("select * from V_CONTAS_RECEBER where (ID_CTAREC = :ID)")
                        : QStringLiteral("select * from V_CONTAS_PAGAR where (ID_CTAPAG = :ID)"),
                &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    return q.eof() ? TContaBaixa{} : contaDaLinha(q, m_modo);
}

int TBaixaContas::contaBaixa()
{
    // A parameter that is blank or not a whole number gives 0: "120" is account 120, while "12a"
    // fails the conversion as a whole instead of giving 12.
    bool ok = false;
    const int conta =
        shared::LeParametro(m_conexao, m_modo == TModoBaixa::Receber ? QStringLiteral("CTA_BAIXA_REC")
                                                                     : QStringLiteral("CTA_BAIXA_PAG"))
            .trimmed()
            .toInt(&ok);
    return ok ? conta : 0;
}

// Posts the title's write-off, the daily movement and, when asked, the change of the employee's
// mark, all in transaction `t`, so a failure in one undoes the others. Answers true only after the
// commit. Each failing path ends the transaction before it shows a message, since a dialog left
// open would otherwise keep the account's row locked for other stations.
bool TBaixaContas::gravaBaixa(const TContaBaixa &conta, int contaPlano, bool removeMarca)
{
    const bool receber = m_modo == TModoBaixa::Receber;
    // What the postings say is shown once the transaction ended (the account's row is locked until then):
    // all of it after the commit, only the warnings after a rollback.
    shared::TMensagensAdiadas adiadas;
    db::Transaction t(m_conexao, db::TransactionOptions::readWrite());
    try {
        // Date and time come from the database server, so stations with wrong clocks still post
        // alike. One query supplies both, which keeps them from falling on either side of
        // midnight, and the title and the daily movement share the same values.
        db::Query relogio(m_conexao, QStringLiteral("select current_date, current_time from rdb$database"), &t);
        relogio.open();
        const QDate data = relogio.field(0).asDate();
        const QString hora = relogio.field(1).asTime().toString(QStringLiteral("HH:mm"));
        const platform::Currency zero;
        // The whole value of the account is written off and the other amounts are zero. Kind "B"
        // is the same mark that DecideAlteracaoContaReceber and DecideAlteracaoContaPagar later
        // refuse as written off.
        const int r = receber ? shared::LancaBaixaContaReceber(t, conta.id, data, hora, conta.valor, zero, zero,
                                                               zero, contaPlano, zero, QStringLiteral("B"),
                                                               QString(), 0, 0)
                              : shared::LancaBaixaContaPagar(t, conta.id, data, hora, conta.valor, zero, zero,
                                                             zero, contaPlano, QStringLiteral("B"), true);
        // Any result other than the one for a completed write-off is a failure, even though no
        // exception was thrown. The deferred warnings come first, then the finance routines' own
        // error text if there is one.
        if (r != shared::kBaixaTituloFeita) {
            t.rollback();
            adiadas.Mostra(true);
            const QString erro = shared::UltimoErroFinanceiro();
            if (!erro.isEmpty())
                shared::MostraMensagem(erro, MessageKind::Warning);
            return false;
        }
        // Uses the same plan account, date, time and value as the title's posting. A lost
        // receivable is entered as "D" and a payable that will not be paid as "C". Passing `t`
        // keeps the movement in this transaction; without it, the entry could outlive a rollback.
        const int movimento = shared::InsereMovimentoDiario(
            m_conexao, contaPlano, hora, platform::TDateTime::fromDate(data),
            receber ? QStringLiteral("Baixa de conta incobrável") : QStringLiteral("Baixa de conta impagável"),
            receber ? QStringLiteral("D") : QStringLiteral("C"), conta.valor, -1, QString(), &t);
        // A movement id of 0 or less means no entry was made, so the title's write-off already
        // done above is undone as well.
        if (movimento <= 0) {
            t.rollback();
            adiadas.Mostra(true);
            return false;
        }
        // Done before the commit and in the same transaction, so the mark changes only together
        // with a successful write-off and a failed account keeps it. The module number tells
        // receivable marks from payable ones.
        if (removeMarca) {
            db::Query marca(m_conexao,
                            QStringLiteral("execute procedure SP_ATUALIZA_MARCADO :ID, :FUNCIONARIO, :MODULO, 'S', "
                                           "'N'"),
                            &t);
            marca.param(QStringLiteral("ID")).setInteger(conta.id);
            marca.param(QStringLiteral("MODULO")).setInteger(receber ? kModuloMarcasReceber : kModuloMarcasPagar);
            marca.param(QStringLiteral("FUNCIONARIO")).setInteger(m_idFuncionario);
            marca.execute();
        }
        t.commit();
        adiadas.Mostra();
        return true;
    } catch (const db::DbError &e) {
        // The error may come from the commit or from a rollback above, when the transaction may
        // already have ended, so its state is checked before rolling back. Only database errors
        // are caught here; any other exception goes on to the caller.
        if (t.isActive())
            t.rollback();
        adiadas.Mostra(true);
        shared::MostraMensagem(QStringLiteral("Não foi possível dar baixa na conta ") + conta.documento +
                                   QStringLiteral(".\r") + e.message(),
                               MessageKind::Error);
        return false;
    }
}

// The order matters: the missing parameter is reported before a password is asked for, and nothing
// is posted until both hold. False covers a missing parameter, a refused password, an account
// without an id and a failed posting alike; the caller only learns that the account was not
// written off.
bool TBaixaContas::Baixa(const TContaBaixa &conta, const SenhaSupervisor &senha, bool removeMarca)
{
    if (m_contaDespesasCobranca == 0) {
        shared::MostraMensagem(QStringLiteral("Conta de integração de Despesas de Cobrança não definida.\nCadastre-a "
                                              "em Parâmetros/Contas."),
                               MessageKind::Information);
        return false;
    }
    // An accepted password serves later calls on the same object, so a batch asks once. A refusal
    // is not remembered and the next account asks again. With no password function supplied, the
    // answer counts as refused.
    if (!m_senhaInformada) {
        m_senhaInformada = senha && senha();
        if (!m_senhaInformada)
            return false;
    }
    // The id is tested first, so an empty account reaches neither the parameter nor the database.
    const bool feita = conta.id > 0 && gravaBaixa(conta, contaBaixa(), removeMarca);
    // By this point gravaBaixa has ended its own transaction, so the lookup uses a new read-only
    // one. The flag is set at the first grouped account found and BaixaMarcadas does not clear it:
    // three grouped accounts in a batch give one notice, and a second batch on the same object
    // gives none.
    if (m_modo == TModoBaixa::Receber && !m_avisoAgrupamentoMostrado) {
        db::Transaction t(m_conexao, db::TransactionOptions::readOnlyCommitted());
        db::Query q(m_conexao,
                    QStringLiteral("select CTI.ID_CTAREC from TB_CTAREC_AGRUPA_ITENS CTI where CTI.ID_CTAREC = :ID"),
                    &t);
        q.param(QStringLiteral("ID")).setInteger(conta.id);
        q.open();
        if (!q.eof()) {
            m_avisoAgrupamentoMostrado = true;
            shared::MostraMensagem(QStringLiteral("Pelo menos uma contas a receber fazem parte de um "
                                                  "agrupamento.\rSe necessário faça a exclusão da mesma no "
                                                  "agrupamento."),
                                   MessageKind::Information);
        }
    }
    return feita;
}

// Goes through the employee's marked accounts one by one, each in its own transaction, so a
// failure does not undo those already written off. Returns the documents that were not, ready for
// MensagemContasNaoBaixadas.
QStringList TBaixaContas::BaixaMarcadas(const EscolheConta &escolhe, const SenhaSupervisor &senha)
{
    const bool receber = m_modo == TModoBaixa::Receber;
    // Each batch asks for the supervisor's password anew, even if one was accepted earlier on this
    // object.
    m_senhaInformada = false;
    struct TMarcada
    {
        QString documento;
        int id;
    };
    // The list is read completely before any write-off. The inner block ends the query and its
    // transaction first, so no reading stays open while dialogs wait, and the changes made to the
    // marks do not disturb the list being read.
    std::vector<TMarcada> marcadas;
    {
        db::Transaction t(m_conexao, db::TransactionOptions::readOnlyCommitted());
        db::Query q(m_conexao,
                    receber ? QStringLiteral("select R.DOCUMENTO, R.ID_CTAREC from TB_CONTA_RECEBER R join "
                                             "TB_TEMP_MARCADO M on M.ID_REGISTRO = R.ID_CTAREC where M.ID_MODULO = "
                                             ":MODULO and M.ID_FUNCIONARIO = :FUNCIONARIO")
                            : QStringLiteral("select P.DOCUMENTO, P.ID_CTAPAG from TB_CONTA_PAGAR P join "
                                             "TB_TEMP_MARCADO M on M.ID_REGISTRO = P.ID_CTAPAG where M.ID_MODULO = "
                                             ":MODULO and M.ID_FUNCIONARIO = :FUNCIONARIO"),
                    &t);
        q.param(QStringLiteral("MODULO")).setInteger(receber ? kModuloMarcasReceber : kModuloMarcasPagar);
        q.param(QStringLiteral("FUNCIONARIO")).setInteger(m_idFuncionario);
        for (q.open(); !q.eof(); q.next())
            marcadas.push_back({q.field(0).isNull() ? QString() : q.field(0).asString().trimmed(),
                                q.field(1).asInteger()});
    }
    QStringList naoBaixadas;
    for (const auto &m : marcadas) {
        // The document is looked up again because a mark may be older than a receipt or a
        // cancellation; such an account no longer appears and counts as not written off.
        const auto validacao = ValidaDocumentoBaixa(m.documento);
        TContaBaixa conta;
        if (validacao.contas.size() == 1) {
            conta = validacao.contas.front();
        } else if (validacao.contas.size() > 1) {
            // With two open accounts under document "A1" the user picks one. Without a chooser the
            // id is -1, and any id of 0 or less leaves `conta` empty, so the document is reported
            // as not written off.
            const int id = escolhe ? escolhe(validacao.contas) : -1;
            if (id > 0)
                conta = LeConta(id);
        }
        // The id test stops Baixa from being called, and a password asked for, when there is no
        // account to write off.
        if (conta.id <= 0 || !Baixa(conta, senha, true))
            naoBaixadas << m.documento;
    }
    return naoBaixadas;
}

// An empty list gives an empty text, so the caller can tell from it that there is nothing to show.
// Otherwise each document stands on its own line below the heading.
QString MensagemContasNaoBaixadas(const QStringList &documentos)
{
    if (documentos.isEmpty())
        return {};
    return QStringLiteral("As contas abaixo não foram baixadas:\r") + documentos.join(QStringLiteral("\r"));
}

} // namespace tavil::backoffice::contas
