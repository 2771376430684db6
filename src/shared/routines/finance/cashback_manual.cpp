/*
 * Checks, writes and reverses cash-back postings typed by hand, with amounts held as Currency for
 * both kinds of programme, money or whole points. The two Recusa functions look only at the
 * posting or row and the balance handed to them and return a text, empty when nothing stands in
 * the way. The two writing functions do not call them, so a caller has to ask first. Each write
 * uses a TCashbackCliGravacao made for that one posting and runs inside mostraFalha, which turns
 * an exception into a message and false. A reversal is itself a new debit posting that names the
 * credit it reverses.
 */
#include "shared/routines/finance/cashback_manual.h"

#include "platform/db/query.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::MessageKind;

namespace {

const QString kCashback = QStringLiteral("Cashback");

bool pontos(int fator)
{
    return fator == tocash_Pontos;
}

// Points are widened to Currency so that credit, used part and balance can be compared and
// subtracted in one type: 150 points become Currency(150).
Currency creditoDaLinha(const TLinhaHistoricoCashback &l)
{
    return pontos(l.fator) ? Currency(l.vlrCredPontos) : l.vlrCredCash;
}

Currency usadoDaLinha(const TLinhaHistoricoCashback &l)
{
    return pontos(l.fator) ? Currency(l.vlrCredPontosUsado) : l.vlrCredCashUsado;
}

// Runs a posting; a refusal or failure of it is shown (its own text) and answers false.
bool mostraFalha(const std::function<bool()> &lancamento)
{
    // The posting object lives inside the callable, so unwinding has already destroyed it when a
    // message box opens here and waits for the user. ECashback comes first because its text is
    // read through message().
    try {
        return lancamento();
    } catch (const ECashback &erro) {
        MostraMensagem(erro.message(), MessageKind::Information);
    } catch (const std::exception &erro) {
        MostraMensagem(QString::fromStdString(erro.what()), MessageKind::Information);
    }
    return false;
}

} // namespace

QString RecusaLancamentoCashback(const LancamentoCashbackManual &l, Currency saldo)
{
    const QString tipo = l.debito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
    if (l.valor <= Currency())
        return pontos(l.fator) ? QStringLiteral("Informe a pontuação do ") + tipo + QStringLiteral(" do ") +
                                     kCashback + QLatin1Char('.')
                               : QStringLiteral("Informe o valor do ") + tipo + QStringLiteral(" do ") +
                                     kCashback + QLatin1Char('.');
    if (l.obs.trimmed().isEmpty())
        return QStringLiteral("Informe uma observação para o ") + tipo + QStringLiteral(" do ") + kCashback +
               QLatin1Char('.');
    // The balance limits debits alone, and a debit equal to it passes: with a balance of 50.00, a
    // debit of 50.00 goes on and one of 50.01 is refused.
    if (l.debito && l.valor > saldo)
        return QStringLiteral("O valor do %1 é maior do que o saldo disponível.").arg(tipo);
    return QString();
}

ProgramaCashbackManual LeProgramaCashbackManual(platform::db::Connection &conexao, int idCashback)
{
    platform::db::Query q(conexao,
                          QStringLiteral("select FATOR, DIAS_VENC from TB_CASHBACK where ID_CASHBACK = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idCashback);
    q.open();
    ProgramaCashbackManual programa;
    // eof() is tested before the field because a programme that is not found leaves no row to
    // read.
    programa.fator = q.eof() || q.field(0).isNull() ? 0 : int(q.field(0).asInteger());
    programa.diasVenc = q.eof() || q.field(1).isNull() ? 0 : int(q.field(1).asInteger());
    return programa;
}

bool GravaLancamentoCashback(platform::db::Connection &conexao, const LancamentoCashbackManual &l)
{
    return mostraFalha([&] {
        TCashbackCliGravacao g(&conexao);
        g.IniciarTransacao();
        g.id_cashback = l.idCashback;
        g.id_cliente = l.idCliente;
        g.obs = l.obs;
        const bool emPontos = pontos(l.fator);
        if (!l.debito) {
            if (emPontos)
                g.Vlr_Cred_Pontos = int(l.valor.units());
            else
                g.vlr_Cred_Cash = l.valor;
            g.Dias_Validade = l.diasValidade;
            g.GravaDadosCashbackCli();
        } else {
            if (emPontos)
                g.Vlr_Deb_Pontos = int(l.valor.units());
            else
                g.Vlr_Deb_Cash = l.valor;
            // The second argument, false, spreads the debit over the customer's open credits
            // instead of the credits of one sale. The third says that a points value is already in
            // points, so it is not converted from money again.
            const Currency valor = emPontos ? Currency(l.valor.units()) : l.valor;
            // A failed write-off is answered in Result, which mostraFalha would not notice.
            // Returning here also skips FinalizarTransacao, which is reached only after a posting
            // that succeeded.
            if (!g.Baixa_CashbackCli_Venda(valor, false, emPontos).Result) {
                MostraMensagem(QStringLiteral("Não foi possível lançar o Débito do Cashback."),
                               MessageKind::Information);
                return false;
            }
        }
        g.FinalizarTransacao();
        return true;
    });
}

QString RecusaEstornoCashback(const TLinhaHistoricoCashback &l, Currency saldo, const QDate &hoje)
{
    if (l.vlrDebCash > Currency() || l.vlrDebPontos > 0)
        return QStringLiteral("Não é permitido estornar Débitos de Cashback.\r\nLançe um Crédito equivalente "
                              "para ajustar o saldo.");
    if (l.idNFVenda > 0)
        return QStringLiteral("É permitido estornar apenas Cashback cadastrados manualmente.");
    if (l.estornado.trimmed() == QLatin1String("S"))
        return QStringLiteral("Cashback já estornado.");
    // The last day of validity still counts: a credit valid until today can be reversed today.
    if (l.validade.isValid() && l.validade < hoje)
        return QStringLiteral("Cashback já expirou.");
    // Only the unused rest is reversed. A credit of 100.00 with 30.00 used leaves 70.00, which is
    // refused when the balance is 50.00.
    const Currency resto = creditoDaLinha(l) - usadoDaLinha(l);
    if (resto > saldo)
        return QStringLiteral("O valor do Estorno é maior do que o saldo disponível.");
    if (resto <= Currency())
        return QStringLiteral("Esse crédito já foi utilizado e não pode ser estornado.");
    return QString();
}

bool EstornaCashback(platform::db::Connection &conexao, const TLinhaHistoricoCashback &l,
                     const std::function<bool()> &senha)
{
    const TOper_Cashback fator = pontos(l.fator) ? tocash_Pontos : tocash_Cashback;
    const Currency usado = usadoDaLinha(l);
    const Currency resto = creditoDaLinha(l) - usado;
    const QString entreAspas = QLatin1Char('"') + l.observacao + QLatin1Char('"');
    const bool parcial = usado > Currency();
    const QString pergunta =
        parcial ? QStringLiteral("Já foi usado ") + TCashbackCliGravacao::FmtFator(fator, usado) +
                      QStringLiteral(" desse crédito.\r\nTem certeza que deseja estornar o saldo restante de ") +
                      TCashbackCliGravacao::FmtFator(fator, resto) + QStringLiteral(" do ") + kCashback +
                      QLatin1Char(' ') + entreAspas + QLatin1Char('?')
                : QStringLiteral("Tem certeza que deseja estornar o Cashback ") + entreAspas + QLatin1Char('?');
    if (CaixaMensagem(pergunta, QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return false;
    // A missing password callback counts as a refusal, so nothing is written without one.
    if (!senha || !senha())
        return false;
    return mostraFalha([&] {
        TCashbackCliGravacao g(&conexao);
        g.id_cliente = l.idCliente;
        g.id_cashback = l.idCashback;
        if (fator == tocash_Pontos)
            g.Vlr_Deb_Pontos = int(resto.units());
        else
            g.Vlr_Deb_Cash = resto;
        // The cut covers the prefix and the quotes too, so the whole text stays within 200
        // characters.
        g.obs = ((parcial ? QStringLiteral("Estorno parcial - ") : QStringLiteral("Estorno - ")) + entreAspas)
                    .left(200);
        g.id_cashback_cli_ESTORNO = l.idCashbackCli;
        g.GravaDadosCashbackCli();
        return true;
    });
}

} // namespace tavil::shared
