/*
 * Works out what changes from one instalment to the next: the document number, the due date and
 * the history, plus the count that the credit allows. The document step asks a callback for the
 * latest similar record and returns the new number together with the date to count from, which
 * fits the base of the due-date step. Only the look-up touches the database; the other functions
 * depend on their arguments alone, apart from the working-day adjustment they hand to a shared
 * routine.
 */
#include "backoffice/finance/receivables/parcelas_adicionais.h"

#include <array>

#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/text/dates.h"

namespace tavil::backoffice::contas {

using platform::Currency;
using platform::TDateTime;

namespace {

// The character after the last one of `texto` in the character table ("A" gives "B").
QChar Seguinte(const QString &texto)
{
    return QChar(char16_t(texto.back().unicode() + 1));
}

// The number formed by the digits among the last two characters (0 when none).
int NumeroFinal(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto.right(2))
        if (c.isDigit())
            digitos += c;
    return digitos.isEmpty() ? 0 : digitos.toInt();
}

// Pads on the left but never cuts: 6 in width 2 gives "06", while 100 stays "100".
QString ComZeros(int numero, int largura)
{
    return QStringLiteral("%1").arg(numero, largura, 10, QLatin1Char('0'));
}

bool NumeroInteiro(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// HistoricoParcela takes the entry after a month as its successor, so calendar order matters. The
// names are decoded from UTF-8 before any cutting or upper-casing, because "ç" takes two bytes.
constexpr std::array<const char *, 12> kMeses = {"janeiro",  "fevereiro", "março",    "abril",
                                                 "maio",     "junho",     "julho",    "agosto",
                                                 "setembro", "outubro",   "novembro", "dezembro"};

QString Capitalizado(const QString &nome)
{
    return nome.left(1).toUpper() + nome.mid(1);
}

} // namespace

TDocumentoSemelhante UltimoDocumentoSemelhante(platform::db::Transaction &transacao, TTabelaConta tabela,
                                               const QString &prefixo)
{
    const bool receber = tabela == TTabelaConta::Receber;
    // Comparing a null kind with 'E' would be unknown and drop the row, hence the coalesce. The
    // highest id wins, not the highest number or the latest due date.
    platform::db::Query q(transacao.connection(),
                          receber
                              ? QStringLiteral("select first 1 DOCUMENTO, DT_VENCTO from TB_CONTA_RECEBER "
                                               "where coalesce(TIP_CTAREC, '') <> 'E' and DOCUMENTO "
                                               "starting with :P order by ID_CTAREC desc")
                              : QStringLiteral("select first 1 DOCUMENTO, DT_VENCTO from TB_CONTA_PAGAR "
                                               "where coalesce(TIP_CTAPAG, '') <> 'E' and DOCUMENTO "
                                               "starting with :P order by ID_CTAPAG desc"),
                          &transacao);
    q.param(QStringLiteral("P")).setString(receber ? prefixo.toUpper() : prefixo);
    q.open();
    TDocumentoSemelhante r;
    if (q.eof())
        return r;
    r.achou = true;
    r.documento = q.field(0).asString();
    r.vencimento = q.field(1).asDate();
    return r;
}

TProximaParcela ProximoDocumentoParcela(const QString &documento, const QDate &vencimento,
                                        const TBuscaSemelhante &busca)
{
    TProximaParcela r;
    r.base = vencimento;
    const QString t = documento.trimmed();
    if (t.isEmpty()) {
        r.documento = QStringLiteral("-01");
        return r;
    }
    // A hyphen among the last three characters marks a short suffix, as in "1234-05" or "77-A".
    // The search then uses the text up to that hyphen, so it finds the siblings: with "1234-07" as
    // the latest, "1234-05" gives "1234-08".
    if (t.right(3).contains(QLatin1Char('-'))) {
        const QString prefixo = documento.left(documento.lastIndexOf(QLatin1Char('-')) + 1);
        TDocumentoSemelhante s = busca ? busca(prefixo) : TDocumentoSemelhante{};
        if (!s.achou)
            s.documento = t;
        // Counting goes on from the sibling's due date, so the instalments follow one another
        // instead of all falling one interval after the first.
        if (s.vencimento.isValid())
            r.base = s.vencimento;
        const QString depois = s.documento.mid(s.documento.lastIndexOf(QLatin1Char('-')) + 1);
        if (!depois.trimmed().isEmpty() && depois.trimmed().back().isLetter()) {
            r.documento = t.chopped(1) + Seguinte(depois.trimmed());
            return r;
        }
        // The typed suffix sets the padding: "1234-05" keeps two digits, while "1234-" with no
        // match has width 0 and gives "1234-1".
        const int largura = documento.size() - documento.lastIndexOf(QLatin1Char('-')) - 1;
        r.documento = prefixo + ComZeros(NumeroFinal(depois) + 1, largura);
        return r;
    }
    TDocumentoSemelhante s = busca ? busca(documento) : TDocumentoSemelhante{};
    if (!s.achou)
        s.documento = t;
    if (s.vencimento.isValid())
        r.base = s.vencimento;
    const QString ultimo = s.documento.trimmed().isEmpty() ? t : s.documento.trimmed();
    // Without a hyphen, a closing letter is advanced ("500A" gives "500B"); otherwise a suffix is
    // opened ("1234" gives "1234-01").
    if (!ultimo.contains(QLatin1Char('-'))) {
        r.documento =
            ultimo.back().isLetter() ? t.chopped(1) + Seguinte(ultimo) : documento + QStringLiteral("-01");
        return r;
    }
    // The last two characters give way to the next number: "1234-100" keeps "1234-1" and adds 00 +
    // 1 as "01", giving "1234-101".
    const QString depois = ultimo.mid(ultimo.indexOf(QLatin1Char('-')) + 1);
    r.documento = ultimo.chopped(2) + ComZeros(NumeroFinal(depois) + 1, 2);
    return r;
}

QDate VencimentoParcela(const QDate &base, int dias, bool mesmoDia, const QString &vencimentoDiaUtil)
{
    const TDateTime b = TDateTime::fromDate(base);
    if (mesmoDia)
        return shared::SomaMeses(1, b).date();
    // 30 days from 10 May 2024 is 9 June, a Sunday: "P" moves it forward, "A" back, and any other
    // setting leaves it there.
    const TDateTime d = shared::SomaDias(dias, b);
    if (vencimentoDiaUtil == QLatin1String("P"))
        return shared::AjustaDiaUtil(QStringLiteral("PROXIMO"), d).date();
    if (vencimentoDiaUtil == QLatin1String("A"))
        return shared::AjustaDiaUtil(QStringLiteral("ANTERIOR"), d).date();
    return d.date();
}

QString HistoricoParcela(const QString &historico)
{
    QString h = historico;
    static const std::array<QString, 7> dezembro = {QStringLiteral("dezembro"), QStringLiteral("Dezembro"),
                                                    QStringLiteral("DEZEMBRO"), QStringLiteral(" DEZ "),
                                                    QStringLiteral(" DEZ."),    QStringLiteral(" dez "),
                                                    QStringLiteral(" dez.")};
    static const std::array<QString, 7> janeiro = {QStringLiteral("janeiro"), QStringLiteral("Janeiro"),
                                                   QStringLiteral("JANEIRO"), QStringLiteral(" JAN "),
                                                   QStringLiteral(" JAN."),   QStringLiteral(" jan "),
                                                   QStringLiteral(" jan.")};
    // December goes first because it can also move the year. The first form found settles the
    // text, and the early return keeps the later passes from turning the new "janeiro" into
    // "fevereiro".
    for (std::size_t i = 0; i < dezembro.size(); ++i) {
        const int pos = h.indexOf(dezembro[i]);
        if (pos < 0)
            continue;
        int fim = pos + dezembro[i].size();
        if (dezembro[i] == QLatin1String(" DEZ."))
            fim = h.indexOf(QStringLiteral("DEZ.")) + 4;
        // Read before the replacement, because "janeiro" is shorter than "dezembro" and the
        // positions shift. In "dezembro 2024" the cut is " 2024", trimmed to "2024".
        const QString ano = h.mid(fim, 5).trimmed();
        h.replace(dezembro[i], janeiro[i]);
        if (NumeroInteiro(ano))
            h.replace(ano, QString::number(ano.toInt() + 1));
        return h;
    }
    // November down to January, so that a month moves once; in each of the forms.
    const auto forma = [&h](const std::function<QString(const QString &)> &escrita) {
        for (int m = 10; m >= 0; --m)
            h.replace(escrita(QString::fromUtf8(kMeses[m])), escrita(QString::fromUtf8(kMeses[m + 1])));
    };
    forma([](const QString &n) { return n; });
    forma([](const QString &n) { return Capitalizado(n); });
    forma([](const QString &n) { return n.toUpper(); });
    // The short forms need a space before and a space or dot after, so " MARCA" is not taken for
    // March.
    forma([](const QString &n) { return u' ' + n.left(3).toUpper() + u' '; });
    forma([](const QString &n) { return u' ' + n.left(3).toUpper() + u'.'; });
    forma([](const QString &n) { return u' ' + n.left(3) + u'.'; });
    return h;
}

std::optional<int> LimiteParcelasCredito(Currency limiteCadastrado, Currency disponivel, Currency valor)
{
    if (limiteCadastrado <= Currency())
        return std::nullopt;
    // Also keeps a zero divisor out of the division below.
    if (valor <= Currency())
        return 0;
    const Currency resto = disponivel - valor;
    if (resto <= Currency())
        return 0;
    // Both raw values have the same scale, so it cancels out, and the fraction is dropped: 1000
    // available at 300 each leaves 700, which gives 2.
    return int(resto.raw() / valor.raw());
}

int IntervaloInicial(const QDate &emissao, const QDate &vencimento)
{
    if (!emissao.isValid() || !vencimento.isValid())
        return 0;
    // From 10 March to 9 April gives 30; a due date before the issue date gives a negative count.
    return int(emissao.daysTo(vencimento));
}

} // namespace tavil::backoffice::contas
