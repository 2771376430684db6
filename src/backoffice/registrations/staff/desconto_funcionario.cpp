/*
 * Turns a staff discount into accounting rows: it normalises the reference month, lists the
 * accounts the money can come from, checks the entry and then writes it. The idConta given by
 * ContasOrigem steers the save, since only a value above 0 makes GravaDescontoFuncionario add a
 * bank withdrawal. The save does not call ValidaDesconto or MesAnoReferencia, so the caller runs
 * them first. Inside the save the discount row comes first, then the withdrawal, then the two
 * daily postings with their links, all on one transaction that any exception abandons.
 */
#include "backoffice/registrations/staff/desconto_funcionario.h"

#include "platform/core/datetime.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

// Separators are dropped before the length test, so the month needs its leading zero. With `data`
// in May 2024, "12/23" becomes "1223", month 12 and year 23 within 23 to 25, and answers "12/23".
// "5/24" leaves three digits and "13/24" has no such month, so both answer "05/24".
QString MesAnoReferencia(const QString &digitado, const QDate &data, bool *valido)
{
    const QString digitos = shared::ApenasNumeros(digitado);
    const int anoAtual = data.year() % 100;
    if (digitos.size() == 4) {
        const int mes = digitos.left(2).toInt();
        const int ano = digitos.right(2).toInt();
        if (mes >= 1 && mes <= 12 && ano >= anoAtual - 1 && ano <= anoAtual + 1) {
            if (valido)
                *valido = true;
            return digitos.left(2) + QLatin1Char('/') + digitos.right(2);
        }
    }
    if (valido)
        *valido = false;
    return data.toString(QStringLiteral("MM/yy"));
}

// If `idContaCaixa` matches no chart entry, the list simply starts with the banks. The inner join
// also leaves out a bank account whose chart entry does not exist.
QList<ContaOrigem> ContasOrigem(platform::db::Connection &conexao, int idContaCaixa)
{
    QList<ContaOrigem> contas;
    platform::db::Query caixa(conexao, QStringLiteral("select ID_CTAPLA, DESCRICAO, COD_CONTA from "
                                                      "TB_PLANO_CONTAS where ID_CTAPLA = :ID"));
    caixa.param(QStringLiteral("ID")).setInteger(idContaCaixa);
    caixa.open();
    if (!caixa.eof())
        contas.append({caixa.field(0).asInteger(), 0, caixa.field(1).asString().trimmed(),
                       caixa.field(2).asString().trimmed()});
    platform::db::Query bancos(
        conexao, QStringLiteral("select P.ID_CTAPLA, P.DESCRICAO, P.COD_CONTA, B.ID_CONTA from "
                                "TB_BANCO_CTA B join TB_PLANO_CONTAS P on P.ID_CTAPLA = B.ID_CTAPLA "
                                "where B.STATUS = 'A' order by P.DESCRICAO"));
    bancos.open();
    for (; !bancos.eof(); bancos.next())
        contas.append({bancos.field(0).asInteger(), bancos.field(3).asInteger(),
                       bancos.field(1).asString().trimmed(), bancos.field(2).asString().trimmed()});
    return contas;
}

// The value is tested in two places. With `recibo` it comes before the source account and refuses
// negatives; without it the test comes last and refuses only zero. So -10 fails on a receipt but
// passes otherwise when the other fields are filled.
QString ValidaDesconto(const DescontoFuncionario &d, bool recibo)
{
    const QString obrigatorio = QStringLiteral("Campo %1 deve ser preenchido.");
    if (d.idFuncionario <= 0)
        return obrigatorio.arg(QStringLiteral("Funcionário"));
    if (d.idDesc <= 0)
        return obrigatorio.arg(QStringLiteral("Descrição"));
    if (recibo && d.valor <= platform::Currency(0))
        return obrigatorio.arg(QStringLiteral("Valor"));
    if (d.origem.idCtaPla <= 0)
        return QStringLiteral("Campo conta de origem deve ser preenchido.");
    if (d.valor == platform::Currency(0))
        return obrigatorio.arg(QStringLiteral("Valor"));
    return {};
}

namespace {

// Runs in the caller's transaction and replaces whatever database error occurred with a message
// for the user. The new exception must leave this function, because it is what keeps
// GravaDescontoFuncionario from reaching its commit.
void vinculaBanco(platform::db::Connection &conexao, platform::db::Transaction &transacao, int idMovto,
                  int idMovBco)
{
    platform::db::Query q(
        conexao,
        QStringLiteral("insert into TB_BANCO_MOVDIARIO (ID_MOVTO, ID_MOVBCO) values (:ID_MOVTO, "
                       ":ID_MOVBCO)"),
        &transacao);
    q.param(QStringLiteral("ID_MOVTO")).setInteger(idMovto);
    q.param(QStringLiteral("ID_MOVBCO")).setInteger(idMovBco);
    try {
        shared::ExecSQLComRetentativa(q, 50, 200);
    } catch (const std::exception &) {
        throw std::runtime_error("Não foi possível gravar na tabela de movimento diário do banco.\r"
                                 "Reinicie o sistema e tente novamente.");
    }
}

} // namespace

int GravaDescontoFuncionario(platform::db::Connection &conexao, const DescontoFuncionario &d,
                             int idContaDescontos, QString *erro)
{
    // What the postings refuse on the way (an amount above the ceiling) is told once the transaction ended.
    shared::TMensagensAoSair mensagens;
    // The transaction is local to this block, so on an exception it is destroyed before the
    // handler runs, and in both outcomes before `mensagens`, which was declared outside for that
    // reason.
    try {
        platform::db::Transaction transacao(conexao);
        // The key is needed before the insert because the TB_FUNC_MOVTO links and the return value
        // use it too.
        const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_FUNC_DESCONTO_ID"));
        platform::db::Query q(
            conexao,
            QStringLiteral(
                "insert into TB_FUNC_DESCONTO (ID_FUNCIONARIO, DATA, HISTORICO, VALOR, MES_ANO, ID_DESC, "
                "ID_FUNDESC, TIPO_LACTO, ID_CTAPLA) values (:ID_FUNCIONARIO, :DATA, :HISTORICO, :VALOR, "
                ":MES_ANO, :ID_DESC, :ID_FUNDESC, :TIPO_LACTO, :ID_CTAPLA)"),
            &transacao);
        q.param(QStringLiteral("ID_FUNCIONARIO")).setInteger(d.idFuncionario);
        q.param(QStringLiteral("DATA")).setDate(d.data);
        // Only the blank test trims; the stored text is the first 45 characters as typed. The bank
        // row takes up to 100 characters and the daily movement the whole text.
        if (d.historico.trimmed().isEmpty())
            q.param(QStringLiteral("HISTORICO")).setNull();
        else
            q.param(QStringLiteral("HISTORICO")).setString(d.historico.left(45));
        q.param(QStringLiteral("VALOR")).setCurrency(d.valor);
        q.param(QStringLiteral("MES_ANO")).setString(d.mesAno);
        q.param(QStringLiteral("ID_DESC")).setInteger(d.idDesc);
        q.param(QStringLiteral("ID_FUNDESC")).setInteger(id);
        q.param(QStringLiteral("TIPO_LACTO")).setString(QStringLiteral("D"));
        q.param(QStringLiteral("ID_CTAPLA")).setInteger(d.origem.idCtaPla);
        q.execute();

        // The withdrawal is written as minus this magnitude, so it is negative whichever sign was
        // entered: 80 and -80 both store -80.
        const platform::Currency valor = d.valor < platform::Currency(0) ? -d.valor : d.valor;
        // Stays 0 for a cash source, which later tells `lanca` that there is no withdrawal to
        // link.
        int idMovBco = 0;
        if (d.origem.idConta > 0) {
            idMovBco = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_BANCO_CTA_MOVTO_ID"));
            platform::db::Query b(
                conexao,
                QStringLiteral(
                    "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, DT_MOVTO, DT_PREDATA, DT_COMPENS, "
                    "HISTORICO, VALOR, ID_CONTA, TIP_MOVTO, ID_CTA_DEST, TIPO_LACTO, DT_REC_PAGTO) "
                    "values (:ID_MOVBCO, :DT_MOVTO, :DT_PREDATA, :DT_COMPENS, :HISTORICO, :VALOR, "
                    ":ID_CONTA, :TIP_MOVTO, :ID_CTA_DEST, :TIPO_LACTO, :DT_REC_PAGTO)"),
                &transacao);
            b.param(QStringLiteral("ID_MOVBCO")).setInteger(idMovBco);
            // The withdrawal is dated by the workstation, while the discount row and the daily
            // movements use `d.data`.
            b.param(QStringLiteral("DT_MOVTO")).setDate(d.dataEstacao);
            b.param(QStringLiteral("DT_PREDATA")).setDate(d.dataEstacao);
            b.param(QStringLiteral("DT_COMPENS")).setNull();
            b.param(QStringLiteral("HISTORICO")).setString(d.historico.left(100).trimmed());
            b.param(QStringLiteral("VALOR")).setCurrency(-valor);
            b.param(QStringLiteral("ID_CONTA")).setInteger(d.origem.idConta);
            b.param(QStringLiteral("TIP_MOVTO")).setString(QStringLiteral("D"));
            b.param(QStringLiteral("ID_CTA_DEST")).setInteger(d.origem.idCtaPla);
            b.param(QStringLiteral("TIPO_LACTO")).setString(QStringLiteral("S"));
            b.param(QStringLiteral("DT_REC_PAGTO")).setDate(d.dataEstacao);
            b.execute();
        }

        const QString historico = d.historico.trimmed() + QLatin1Char('-') + d.nomeFuncionario.trimmed();
        // Makes one daily posting and ties it to the discount and, if there is one, to the
        // withdrawal. It captures `id` and `idMovBco`, so it may run only after both rows have
        // been inserted.
        const auto lanca = [&](int idConta, const QString &tipo) {
            const int idMovto =
                shared::InsereMovimentoDiario(conexao, idConta, d.hora, platform::TDateTime::fromDate(d.data),
                                              historico, tipo, d.valor, -1, QString(), &transacao);
            // A refused posting is reported by a 0 and not by an exception; throwing here keeps a
            // discount from being committed without its movement.
            if (idMovto == 0)
                throw std::runtime_error("O sistema não gravou o lançamento no movimento diário");
            platform::db::Query v(conexao,
                                  QStringLiteral("insert into TB_FUNC_MOVTO (ID_FUNDESC, ID_MOVTO) values "
                                                 "(:ID_FUNDESC, :ID_MOVTO)"),
                                  &transacao);
            v.param(QStringLiteral("ID_FUNDESC")).setInteger(id);
            v.param(QStringLiteral("ID_MOVTO")).setInteger(idMovto);
            v.execute();
            if (idMovBco > 0)
                vinculaBanco(conexao, transacao, idMovto, idMovBco);
        };
        // Debit and credit carry the same amount and text. A bank source therefore ends with two
        // TB_FUNC_MOVTO rows and two TB_BANCO_MOVDIARIO rows, both of the latter pointing to the
        // single withdrawal.
        lanca(idContaDescontos, QStringLiteral("D"));
        lanca(d.origem.idCtaPla, QStringLiteral("C"));
        transacao.commit();
        return id;
    } catch (const std::exception &e) {
        // The texts thrown above hold accented characters, hence the UTF-8 conversion.
        if (erro)
            *erro = QString::fromUtf8(e.what());
        return 0;
    }
}

} // namespace tavil::backoffice
