/*
 * Checks the number, series and model of a purchase invoice: repeated invoices, the store's own
 * series, the first number of a series and the keys accepted while typing. The functions that talk
 * to the user show the message themselves and return the outcome, leaving the window's reaction to
 * the caller. SaiSecaoNumero relies on SeriePropriaAtiva to recognise an own series, and
 * TRegraDuplicidade adds the question and a remembered authorisation to ExisteNFDuplicada. In
 * these checks, numbers that arrive as text are read by Inteiro, where unreadable text becomes 0.
 */
#include "backoffice/documents/purchase/rules/regras_nfcompra.h"

#include "backoffice/documents/sale/rules/regras_nfvenda.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_prompts.h"

namespace tavil::backoffice::purchase_form {

namespace {

// " 12 " gives 12, while "", "12a" and a value beyond the int range give 0, which the callers
// treat as no number or no id.
int Inteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

bool ExisteNFDuplicada(platform::db::Connection &conexao, const QString &numero, const QString &serie,
                       const QString &modelo, const QString &idFornec, const QString &idNFCompra)
{
    const int n = Inteiro(numero);
    // An invoice without a number yet cannot repeat another, so no query is run.
    if (n <= 0)
        return false;
    // Rows with a null status count as existing invoices; without the coalesce, null <> 'C' would
    // leave them out.
    QString sql =
        QStringLiteral("select first 1 ID_NFCOMPRA from TB_NFCOMPRA where coalesce(STATUS, '') <> "
                       "'C' and NF_NUMERO = ? and NF_SERIE = ? and NF_MODELO = ? and ID_FORNEC = ?");
    QVariantList valores{n, serie, modelo, Inteiro(idFornec)};
    // A saved invoice must not be found as its own duplicate. The condition is added at the end so
    // that its value is also the last one bound.
    if (Inteiro(idNFCompra) > 0) {
        sql += QStringLiteral(" and ID_NFCOMPRA <> ?");
        valores << Inteiro(idNFCompra);
    }
    platform::db::Query q(conexao);
    shared::PreparaConsulta(q, sql, valores);
    q.open();
    return !q.eof();
}

// Returns true only when a duplicate exists and the user either declines to continue or gets no
// supervisor's authorisation.
bool TRegraDuplicidade::VerificaNFDuplicada(platform::db::Connection &conexao, const QString &numero,
                                            const QString &serie, const QString &modelo,
                                            const QString &idFornec, const QString &idNFCompra)
{
    // After one authorisation this object asks nothing more while the flag stays true, whatever
    // number, series or supplier is passed.
    if (PerguntouDuplicada)
        return false;
    if (!ExisteNFDuplicada(conexao, numero, serie, modelo, idFornec, idNFCompra))
        return false;
    const int resposta = shared::CaixaMensagem(
        QStringLiteral("Já existe uma nota fiscal gravada com esse número/modelo/série para esse "
                       "fornecedor.\rDeseja continuar?"),
        QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconWarning);
    if (resposta != platform::AnswerYes)
        return true;
    // The password is requested only when the logged employee is not a supervisor, because ||
    // stops at the first true.
    if (shared::FuncionarioSupervisor(conexao, shared::CodigoFuncionarioLogado) ||
        shared::SolicitaSenhaSupervisorTributos()) {
        // Set only once authorised, so after a refusal the next check asks again.
        PerguntouDuplicada = true;
        return false;
    }
    return true;
}

std::optional<TSeriePropria> SeriePropriaAtiva(platform::db::Connection &conexao, const QString &serie,
                                               const QString &modelo)
{
    platform::db::Query q(conexao);
    // The series is searched in its numeric form: "001" becomes "1", and a series of letters
    // becomes "0".
    shared::PreparaConsulta(q,
                            QStringLiteral("select first 1 ID_SERMOD, NF_SERIE, NF_MODELO, NF_PROXIMA from "
                                           "TB_NFVENDA_GEN_ID where NF_STATUS = 'A' and NF_SERIE = ? and "
                                           "NF_MODELO = ?"),
                            {QString::number(Inteiro(serie)), modelo.trimmed()});
    q.open();
    if (q.eof())
        return std::nullopt;
    TSeriePropria s;
    s.idSermod = q.field(QStringLiteral("ID_SERMOD")).asInteger();
    s.serie = q.field(QStringLiteral("NF_SERIE")).asString();
    s.modelo = q.field(QStringLiteral("NF_MODELO")).asString();
    // A null next number is reported as 0 explicitly, so it does not depend on how asInteger reads
    // null.
    s.proxima = q.field(QStringLiteral("NF_PROXIMA")).isNull()
                    ? 0
                    : q.field(QStringLiteral("NF_PROXIMA")).asInteger();
    return s;
}

// The checks run from general to specific, and the first that applies decides. Where none applies,
// the untouched default result is returned without a message.
TResultadoSecaoNumero SaiSecaoNumero(platform::db::Connection &conexao, const TEntradaSecaoNumero &e)
{
    TResultadoSecaoNumero r;
    // Tested before notaNova, so an existing invoice cannot leave the section with a blank number
    // either.
    if (e.numero.trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Campo número da nota fiscal deve ser preenchido."),
                               platform::MessageKind::Warning);
        r.saida = TSaidaNumero::NumeroVazio;
        return r;
    }
    if (!e.notaNova)
        return r;
    const QString modelo = e.modelo.trimmed();
    // Comes before the series lookup, so this refusal does not depend on series 99 being
    // registered.
    if (e.serie.trimmed() == QLatin1String("99") && modelo == QLatin1String("55") && !e.bNotaFiscal &&
        e.ambiente.trimmed() == QLatin1String("2")) {
        shared::MostraMensagem(
            QStringLiteral(
                "Para emitir NFe com numeração na sequência da venda é necessário estar em ambiente "
                "de produção.Para alterar o ambiente, acesse o cadastro de parâmetros."),
            platform::MessageKind::Warning);
        r.saida = TSaidaNumero::Recusada;
        return r;
    }
    const auto serie = SeriePropriaAtiva(conexao, e.serie, modelo);
    // Only a number that reads as 0, such as "0" or "000", on an active own series goes on to the
    // question. With "125" the section is left normally.
    if (!serie || Inteiro(e.numero) != 0 || e.bconfirmou_emitir_nfvenda || e.bNotaFiscal)
        return r;
    // These models are refused before the sales sequence is offered, so the user is not asked a
    // question whose answer could not be used.
    if (modelo == QLatin1String("65") || modelo == QLatin1String("59")) {
        shared::MostraMensagem(
            modelo == QLatin1String("65")
                ? QStringLiteral("Não é possível lançar nota fiscal de consumidor - NFC-e.")
                : QStringLiteral("Não é possível lançar cupom fiscal eletrônico - SAT."),
            platform::MessageKind::Warning);
        r.saida = TSaidaNumero::Recusada;
        return r;
    }
    if (shared::CaixaMensagem(
            QStringLiteral("Deseja gerar a nota de compra \rna sequência numérica da nota de venda?"),
            QStringLiteral("Número da nota zerado"),
            platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        r.saida = TSaidaNumero::SequenciaAceita;
        // Returned without leading zeros, the form in which SeriePropriaAtiva has just found it.
        r.serie = QString::number(Inteiro(e.serie));
        return r;
    }
    shared::MostraMensagem(QStringLiteral("Número inválido para nota fiscal."),
                           platform::MessageKind::Warning);
    r.saida = TSaidaNumero::SequenciaRecusada;
    return r;
}

TNumeroInicial GravaNumeroInicialSerie(platform::db::Connection &conexao, int idSermod, const QString &texto)
{
    const std::optional<int> numero = sale_form::NumeroInicialSerie(texto);
    // Validated before the transaction is opened, so an invalid text never reaches the database.
    if (!numero) {
        shared::MostraMensagem(QStringLiteral("Número inválido."), platform::MessageKind::Information);
        return TNumeroInicial::Invalido;
    }
    try {
        platform::db::Transaction t(conexao);
        // The query is tied to the transaction so that the update is undone by the rollback below.
        platform::db::Query q(conexao, &t);
        shared::PreparaConsulta(
            q, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = ? where ID_SERMOD = ?"),
            {*numero, idSermod});
        q.execute();
        // No row changed means idSermod does not exist. Although no exception is raised, it must
        // be reported as a failure and not as saved.
        if (q.rowsAffected() != 1) {
            t.rollback();
            shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                                   platform::MessageKind::Error);
            return TNumeroInicial::Falhou;
        }
        // A failing commit also lands in the catch below, so the success message appears only
        // after the data is committed.
        t.commit();
    } catch (const std::exception &) {
        // Leaving the try block has already destroyed the query and the transaction, so neither is
        // held while the message waits for the user.
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Error);
        return TNumeroInicial::Falhou;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), platform::MessageKind::Information);
    return TNumeroInicial::Gravado;
}

// "001" gives "1" and "000" gives "0". A series with any other character, such as "U", is returned
// exactly as received, blanks included.
QString SerieSemZeros(const QString &serie)
{
    const QString s = serie.trimmed();
    if (s.isEmpty())
        return s;
    for (const QChar c : s)
        if (!c.isDigit())
            return serie;
    return QString::number(s.toInt());
}

// "55", "1B" and " ns " are accepted; an empty model is not, since toInt fails on it.
bool ModeloValido(const QString &modelo)
{
    const QString m = modelo.trimmed().toUpper();
    if (m == QLatin1String("1B") || m == QLatin1String("NS"))
        return true;
    bool ok = false;
    m.toInt(&ok);
    return ok;
}

// Character 8 is the backspace; without it the user could not delete a typed digit.
bool TeclaNumeroAceita(QChar c)
{
    return c.isDigit() || c == QChar(8);
}

bool TeclaSerieAceita(QChar c)
{
    // The key is raised to upper case before the comparison, so "u" is accepted like "U".
    return TeclaNumeroAceita(c) || QStringLiteral("BCDEU").contains(c.toUpper());
}

items::TModoPesquisa ModoPesquisaCompra(platform::db::Connection &conexao, int idFuncionario)
{
    constexpr int kModuloCompras = 6; // NFCOMPRA
    // The cast requires the employee's stored mode to use the same numbering as
    // items::TModoPesquisa.
    return items::TModoPesquisa(shared::ModoPesquisaFuncionario(conexao, idFuncionario, kModuloCompras));
}

} // namespace tavil::backoffice::purchase_form
