/*
 * Builds rows for the daily and bank money ledgers and answers look-ups on the chart of accounts.
 * The two daily writers differ in how they prepare the history; both then pass through lancaLinha,
 * which checks the amount and fills a LinhaMovimento that gravaMovimento inserts. A reversal reads
 * the old row and posts its opposite through LancaMovimentoDiario. The writers run on the caller's
 * connection and transaction, while the look-ups open a query of their own. An id of 0 from a
 * writer means that no row was written, so callers have to test for it.
 */
#include "shared/routines/finance/daily_movements.h"

#include "platform/core/format.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_routines.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/messages/messages.h"

#include <QRegularExpression>

namespace tavil::shared {

using platform::Currency;
using platform::TDateTime;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// One daily row on its way to gravaMovimento. The defaults mean "not given": a link of -1, an
// empty time or CPF/CNPJ, an invalid real date.
struct LinhaMovimento
{
    int idContaPlano = 0;
    QDate data;
    QString hora;
    QString historico;
    QString tipo;
    Currency valor;
    int idMovimentoVinculado = -1;
    QDate dataReal;
    bool depositoNaoIdentificado = false;
    QString cpfCnpj;
};

// Takes the key from the generator first, so the id is known without reading the row back. Nothing
// is caught here: a database error passes through lancaLinha to the caller.
int gravaMovimento(Connection &conexao, Transaction *transacao, const LinhaMovimento &linha)
{
    const int id = GeraNovoCodigo(conexao, transacao, QStringLiteral("GEN_TB_MOVDIARIO_ID"), 1);
    Query q(
        conexao,
        QStringLiteral("insert into TB_MOVDIARIO (ID_MOVTO, HISTORICO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, "
                       "DT_MOVTO, HR_MOVTO, ID_MOVTO_VINC, DT_MOVTO_REAL, DEP_NAO_IDENTIFICADO, CPF_CNPJ) "
                       "values (:ID_MOVTO, :HISTORICO, :ID_CTAPLA, :TIP_MOVTO, :VLR_MOVTO, :DT_MOVTO, "
                       ":HR_MOVTO, :ID_MOVTO_VINC, :DT_MOVTO_REAL, :DEP_NAO_IDENTIFICADO, :CPF_CNPJ)"),
        transacao);
    q.param(QStringLiteral("ID_MOVTO")).setInteger(id);
    q.param(QStringLiteral("HISTORICO")).setString(linha.historico);
    q.param(QStringLiteral("ID_CTAPLA")).setInteger(linha.idContaPlano);
    q.param(QStringLiteral("TIP_MOVTO")).setString(linha.tipo);
    q.param(QStringLiteral("VLR_MOVTO")).setCurrency(linha.valor);
    q.param(QStringLiteral("DT_MOVTO")).setDate(linha.data);
    // The insert names all its columns, and an optional one is bound only when it has a value. The
    // null stored for a link of -1 depends on this skip.
    if (!linha.hora.isEmpty())
        q.param(QStringLiteral("HR_MOVTO")).setString(linha.hora);
    if (linha.idMovimentoVinculado != -1)
        q.param(QStringLiteral("ID_MOVTO_VINC")).setInteger(linha.idMovimentoVinculado);
    // A posting on 10/03 with no valid real date stores 10/03 in both columns; with a real date of
    // 08/03, DT_MOVTO keeps 10/03 and DT_MOVTO_REAL gets 08/03.
    q.param(QStringLiteral("DT_MOVTO_REAL")).setDate(linha.dataReal.isValid() ? linha.dataReal : linha.data);
    if (linha.depositoNaoIdentificado)
        q.param(QStringLiteral("DEP_NAO_IDENTIFICADO")).setString(QStringLiteral("S"));
    if (!linha.cpfCnpj.isEmpty())
        q.param(QStringLiteral("CPF_CNPJ")).setString(linha.cpfCnpj);
    q.execute();
    return id;
}

} // namespace

// The ceiling itself passes: 999.999.999,00 is accepted and 999.999.999,01 is refused. The bank
// movement does not go through this check.
bool ValorMovimentoPermitido(Currency valor)
{
    if (valor <= kValorMaximoMovimento)
        return true;
    MostraMensagem(QStringLiteral("Valor maior que o permitido."), platform::MessageKind::Warning);
    return false;
}

namespace {

// The ceiling check and the row, with the history as it is to be stored.
int lancaLinha(Connection &conexao, Transaction *transacao, int idContaPlano, TDateTime data,
               const QString &hora, const QString &historicoGravado, const QString &tipo, Currency valor,
               int idMovimentoVinculado, const QString &dataReal, bool depositoNaoIdentificado,
               const QString &cpfCnpj)
{
    // Tested before the date is resolved or an id is taken from the generator, so a refused amount
    // uses up nothing.
    if (!ValorMovimentoPermitido(valor))
        return 0;
    LinhaMovimento linha;
    linha.idContaPlano = idContaPlano;
    linha.data = financeiro::DataOuServidor(conexao, data);
    linha.hora = hora;
    linha.historico = historicoGravado;
    linha.tipo = tipo;
    linha.valor = valor;
    linha.idMovimentoVinculado = idMovimentoVinculado;
    // A text that gives no valid date is not refused here; gravaMovimento then falls back to the
    // posting date.
    linha.dataReal = financeiro::DataDoTexto(dataReal);
    linha.depositoNaoIdentificado = depositoNaoIdentificado;
    linha.cpfCnpj = cpfCnpj;
    return gravaMovimento(conexao, transacao, linha);
}

} // namespace

int LancaMovimentoDiario(Connection &conexao, int idContaPlano, TDateTime data, const QString &hora,
                         const QString &historico, const QString &tipo, Currency valor,
                         int idMovimentoVinculado, const QString &dataReal,
                         const QString &depositoNaoIdentificado, const QString &cpfCnpj,
                         Transaction *transacao)
{
    // The cut comes before the trim, so leading blanks count towards the 60: five blanks and 70
    // letters are stored as 55 letters.
    return lancaLinha(conexao, transacao, idContaPlano, data, hora, historico.left(60).trimmed(), tipo, valor,
                      idMovimentoVinculado, dataReal, depositoNaoIdentificado == QLatin1String("S"), cpfCnpj);
}

int InsereMovimentoDiario(Connection &conexao, int idContaPlano, const QString &hora, TDateTime data,
                          const QString &historico, const QString &tipo, Currency valor,
                          int idMovimentoVinculado, const QString &dataReal, Transaction *transacao)
{
    // The single blank must reach the insert as it is. This is why the trimming is done in the two
    // public writers and not in lancaLinha, where it would turn the blank into an empty text.
    const QString gravado =
        historico.trimmed().isEmpty() ? QStringLiteral(" ") : historico.left(60).trimmed();
    return lancaLinha(conexao, transacao, idContaPlano, data, hora, gravado, tipo, valor,
                      idMovimentoVinculado, dataReal, false, QString());
}

bool EstornaMovimentoDiario(Connection &conexao, int idMovimento, Transaction *transacao)
{
    // Read in the caller's transaction, so a movement written earlier in that same transaction can
    // be reversed too.
    Query q(conexao,
            QStringLiteral("select MDI.DT_MOVTO, MDI.HISTORICO, MDI.ID_CTAPLA, MDI.TIP_MOVTO, MDI.VLR_MOVTO, "
                           "MDI.CPF_CNPJ from TB_MOVDIARIO MDI where MDI.ID_MOVTO = :ID"),
            transacao);
    q.param(QStringLiteral("ID")).setInteger(idMovimento);
    q.open();
    if (q.eof())
        return false;
    const QDate data = q.field(QStringLiteral("DT_MOVTO")).asDate();
    QString historicoOriginal = q.field(QStringLiteral("HISTORICO")).asString();
    const int idContaPlano = q.field(QStringLiteral("ID_CTAPLA")).asInteger();
    const QString tipo = q.field(QStringLiteral("TIP_MOVTO")).asString();
    const Currency valor = q.field(QStringLiteral("VLR_MOVTO")).asCurrency();
    const QString cpfCnpj = q.field(QStringLiteral("CPF_CNPJ")).asString();
    q.close();

    // The dot is literal and case is ignored, but the blank after it is required: "ref. 12" is
    // changed and "Ref.12" is not.
    static const QRegularExpression ref(QStringLiteral("Ref\\. "), QRegularExpression::CaseInsensitiveOption);
    historicoOriginal.replace(ref, QStringLiteral(" "));
    // The prefix with its date and dashes takes 19 characters, which leaves 41 of the original
    // history within the 60.
    const QString historico = (QStringLiteral("Estorno-") + data.toString(QStringLiteral("dd/MM/yyyy")) +
                               QLatin1Char('-') + historicoOriginal)
                                  .left(60)
                                  .trimmed();
    const QString tipoEstorno = tipo == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
    // The empty date stands for the server's, and the empty real date then follows it. The link of
    // -1 means the reversal row holds no id of the movement it reverses; only the history tells of
    // it.
    const int id =
        LancaMovimentoDiario(conexao, idContaPlano, TDateTime(), financeiro::HoraServidor(conexao), historico,
                             tipoEstorno, valor, -1, QString(), QString(), cpfCnpj, transacao);
    return id >= 1;
}

int InsereMovimentoBancario(Connection &conexao, int idMovimento, int idConta, TDateTime data,
                            const QString &historico, const QString &tipo, Currency valor, int idContaDestino,
                            const QString &tipoLancamento, const QString &dataRecebimentoPagamento,
                            Transaction *transacao)
{
    // The lookup, the dates, the new id and the insert are all inside the try, so a failure in any
    // of them comes back as 0 instead of an exception. Nothing is rolled back here: a caller with
    // its own transaction must test for 0 and decide what becomes of it.
    try {
        Query existente(
            conexao,
            QStringLiteral("select HISTORICO, ID_MOVBCO, TIP_MOVTO, VALOR, ID_CONTA, DT_MOVTO from "
                           "TB_BANCO_CTA_MOVTO where ID_MOVBCO = :ID"),
            transacao);
        existente.param(QStringLiteral("ID")).setInteger(idMovimento);
        existente.open();
        // The existing row is left as it is; the amount, date and history passed in are not
        // written to it.
        if (!existente.eof())
            return existente.field(QStringLiteral("ID_MOVBCO")).asInteger();
        existente.close();

        const QDate dia = financeiro::DataOuServidor(conexao, data);
        const QDate recebimento = financeiro::DataDoTexto(dataRecebimentoPagamento);
        const int id = GeraNovoCodigo(conexao, transacao, QStringLiteral("GEN_TB_BANCO_CTA_MOVTO_ID"), 1);
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, HISTORICO, ID_CONTA, TIP_MOVTO, VALOR, "
                    "DT_MOVTO, DT_PREDATA, DT_COMPENS, DT_SALDO, ID_CTA_DEST, TIPO_LACTO, DT_REC_PAGTO) "
                    "values (:ID_MOVBCO, :HISTORICO, :ID_CONTA, :TIP_MOVTO, :VALOR, :DT_MOVTO, "
                    ":DT_PREDATA, null, null, :ID_CTA_DEST, :TIPO_LACTO, :DT_REC_PAGTO)"),
                transacao);
        q.param(QStringLiteral("ID_MOVBCO")).setInteger(id);
        q.param(QStringLiteral("HISTORICO")).setString(historico.left(100));
        q.param(QStringLiteral("ID_CONTA")).setInteger(idConta);
        q.param(QStringLiteral("TIP_MOVTO")).setString(tipo);
        q.param(QStringLiteral("VALOR")).setCurrency(valor);
        q.param(QStringLiteral("DT_MOVTO")).setDate(dia);
        q.param(QStringLiteral("DT_PREDATA")).setDate(dia);
        q.param(QStringLiteral("ID_CTA_DEST")).setInteger(idContaDestino);
        q.param(QStringLiteral("TIPO_LACTO")).setString(tipoLancamento);
        // Bound in every case, without the fallback to the posting date that the daily movement's
        // real date has.
        q.param(QStringLiteral("DT_REC_PAGTO")).setDate(recebimento);
        q.execute();
        return id;
    } catch (const std::exception &) {
        return 0;
    }
}

namespace {

// The value is captured by copy because the returned function outlives this call. It binds only
// :ID, so the queries using it must name their parameter so.
VinculaParametros vinculaInteiro(qint64 valor)
{
    return [valor](Query &q) { q.param(QStringLiteral("ID")).setInteger(valor); };
}

} // namespace

QString CodigoContaPlano(const QString &idContaPlano)
{
    bool numero = false;
    // An empty text fails the conversion as "1.1" does, and both answer "0" without a query; " 12
    // " is trimmed and looked up as 12.
    const qint64 id = idContaPlano.trimmed().toLongLong(&numero);
    if (!numero)
        return QStringLiteral("0");
    auto q = NovaQuery();
    if (!AbreConsulta(*q, QStringLiteral("select COD_CONTA from TB_PLANO_CONTAS where ID_CTAPLA = :ID"),
                      false, vinculaInteiro(id)) ||
        q->eof())
        return QStringLiteral("0");
    return q->field(0).asString().trimmed();
}

QString IdContaPlano(const QString &codigoConta)
{
    auto q = NovaQuery();
    if (!AbreConsulta(*q, QStringLiteral("select ID_CTAPLA from TB_PLANO_CONTAS where COD_CONTA = :COD"),
                      false, [&codigoConta](Query &query) {
                          query.param(QStringLiteral("COD")).setString(codigoConta.trimmed());
                      }))
        return QString();
    // An empty text, returned above, means the query failed, and "0" means it ran and found no
    // such code. CodigoContaPlano answers "0" for both.
    return q->eof() ? QStringLiteral("0") : q->field(0).asString();
}

QString DescricaoContaPlano(int idContaPlano)
{
    return ConsultaTexto(QStringLiteral("select DESCRICAO from TB_PLANO_CONTAS where ID_CTAPLA = :ID"),
                         vinculaInteiro(idContaPlano));
}

bool ContaPlanoEhBancaria(int idContaPlano)
{
    auto q = NovaQuery();
    // The end of the result is asked only once the query has opened. A failed query also answers
    // false, so false alone does not prove that no bank account uses the entry.
    return AbreConsulta(*q, QStringLiteral("select ID_CONTA from TB_BANCO_CTA where ID_CTAPLA = :ID"), false,
                        vinculaInteiro(idContaPlano)) &&
           !q->eof();
}

int IdContaPlanoBanco(int idConta)
{
    auto q = NovaQuery();
    if (!AbreConsulta(*q, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA where ID_CONTA = :ID"), false,
                      vinculaInteiro(idConta)) ||
        q->eof())
        return 0;
    return int(q->field(0).asInteger());
}

} // namespace tavil::shared
