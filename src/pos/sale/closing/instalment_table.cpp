/*
 * Builds the instalment rows of an amount, lets the user's edits spread through them and checks
 * the result before confirmation. MontaTabelaParcelas comes first: it fills the total with
 * interest and the day list, which EspalhaValor and RedataMesmoDia later read from the same table.
 * Differences of cents go to the first row, so the rows add up to the total. Rows numbered 0 are
 * empty and are skipped by the later steps.
 */
#include "pos/sale/closing/instalment_table.h"

#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "shared/routines/text/dates.h"

namespace tavil::pos::fechamento {

using platform::Currency;

namespace {

QDate ajusta(const TRegrasTabelaParcelas &r, const QDate &data)
{
    // Any mode other than "P" or "A" leaves the date alone, even when the caller supplied its own
    // calendar function.
    if (r.vctoDiaUtil != QLatin1String("P") && r.vctoDiaUtil != QLatin1String("A"))
        return data;
    if (r.ajustaDiaUtil)
        return r.ajustaDiaUtil(data, r.vctoDiaUtil);
    return shared::AjustaDiaUtil(r.vctoDiaUtil == QLatin1String("A") ? QStringLiteral("ANTERIOR")
                                                                     : QStringLiteral("POSTERIOR"),
                                 platform::TDateTime::fromDate(data))
        .date();
}

// Day `dia` of the month of `base`, the month's last day when it has fewer days.
QDate diaDoMes(const QDate &base, int dia)
{
    return QDate(base.year(), base.month(), qMin(dia, base.daysInMonth()));
}

QString reais(Currency v)
{
    return platform::FormatCurr(QStringLiteral("###,##0.00"), v);
}

} // namespace

Currency TotalComJurosParcelamento(Currency valorParcelar, double percentualJuros)
{
    // The amount plus its interest at four places, then to the cent with halves to the even cent.
    const std::int64_t juros =
        platform::roundedQuotient(__int128(valorParcelar.raw()) * Currency::fromDouble(percentualJuros).raw(),
                                  __int128(10000) * 100, platform::RoundingMode::HalfEven);
    return (valorParcelar + Currency::fromRaw(juros)).rounded(2, platform::RoundingMode::HalfEven);
}

TTabelaParcelas MontaTabelaParcelas(const shared::TPlanoParcelas &plano, Currency valorParcelar,
                                    const TRegrasTabelaParcelas &regras)
{
    TTabelaParcelas t;
    const bool prazo = regras.forma == QLatin1String("3");
    const bool entrada = prazo && plano.ENTRADA.trimmed() == QLatin1String("S");
    int n = plano.N_PARCELAS;
    // Outside form "3" a plan with 0 instalments counts as a single one.
    if (!prazo)
        n = qMax(n, 1);
    if (entrada)
        --n;
    // Must come before the division by `n` and the use of the first row below; a refused table has
    // no rows.
    if (n <= 0) {
        t.recusa = QStringLiteral("Opção de parcelamento inválida.");
        return t;
    }
    t.totalComJuros = TotalComJurosParcelamento(valorParcelar, plano.PERCENT_JUROS);
    // One rounding to the cent, halves away from zero.
    const Currency v = Currency::fromRaw(
        platform::roundedQuotient(t.totalComJuros.raw(), __int128(n) * 100, platform::RoundingMode::HalfAwayFromZero) *
        100);

    // A blank day list means one instalment due after 0 days.
    const QString dias = plano.INTERVALO_VAR.trimmed().isEmpty() ? QStringLiteral("000") : plano.INTERVALO_VAR;
    t.entradas = dias.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The first entry belongs to the down payment, which has no row; dropping it keeps entry i
    // aligned with row i.
    if (entrada && !t.entradas.isEmpty())
        t.entradas.removeFirst();

    const bool instantanea = shared::FormaPagamentoInstantanea(regras.forma);
    bool mensal = regras.vctoMesmoDia;
    QDate base = regras.hoje;
    QDate anterior;
    int contagem = 0;
    Currency soma;
    t.linhas.resize(size_t(n));
    // Stops at the shorter of the two: extra entries are ignored, and rows without an entry keep
    // number 0.
    for (int p = 1; p <= n && p <= t.entradas.size(); ++p) {
        const QString entradaDias = t.entradas[p - 1];
        // Entries are intervals that add up: "030 030 030" falls 30, 60 and 90 days after the
        // base.
        contagem += entradaDias.toInt();
        // The preferred day only applies when the list starts with "030". It moves the base inside
        // the current month and makes the later "030" rows step by calendar month.
        if (regras.diaMelhorVencto > 0 && p == 1 && entradaDias == QLatin1String("030")) {
            mensal = true;
            base = diaDoMes(regras.hoje, regras.diaMelhorVencto);
        }
        const QDate data = mensal && p > 1 && entradaDias == QLatin1String("030") ? anterior.addMonths(1)
                                                                                  : base.addDays(contagem);
        // Keeps the date before the working-day shift; otherwise each shift would carry over into
        // the following months.
        anterior = data;
        TLinhaParcela &linha = t.linhas[size_t(p - 1)];
        linha.numero = p;
        // An instant form due today stays today even on a non-working day, as
        // ConfereTabelaParcelas demands when there is no customer.
        linha.vencimento = instantanea && data == regras.hoje ? data : ajusta(regras, data);
        linha.valor = v;
        soma += v;
    }
    // For 100,00 in 3, `v` is 33,33 and the sum 99,99, so the first row becomes 33,34.
    t.linhas.front().valor = v - (soma - t.totalComJuros);
    return t;
}

void RedataMesmoDia(TTabelaParcelas &tabela, const QDate &primeira, const TRegrasTabelaParcelas &regras)
{
    QDate anterior;
    for (size_t i = 0; i < tabela.linhas.size(); ++i) {
        TLinhaParcela &linha = tabela.linhas[i];
        if (linha.numero == 0)
            continue;
        // The first row has no previous date to step from, so it takes the typed date whatever its
        // entry.
        const bool mensal = i > 0 && int(i) < tabela.entradas.size() && tabela.entradas[int(i)] == QLatin1String("030");
        const QDate data = mensal ? anterior.addMonths(1) : primeira;
        anterior = data;
        linha.vencimento = ajusta(regras, data);
    }
}

bool EspalhaValor(TTabelaParcelas &tabela, int linha, Currency valor)
{
    std::vector<TLinhaParcela> &l = tabela.linhas;
    if (linha < 0 || linha >= int(l.size()) || l[size_t(linha)].numero == 0)
        return false;
    Currency ate = valor;
    for (int i = 0; i < linha; ++i)
        ate += l[size_t(i)].valor;
    // Tested before anything is written, so a refusal leaves the table intact. Reaching the total
    // exactly is accepted and leaves 0 for the rows after, which ConfereTabelaParcelas then
    // refuses.
    if (tabela.totalComJuros < ate)
        return false;
    l[size_t(linha)].valor = valor;
    int seguintes = 0;
    for (size_t i = size_t(linha) + 1; i < l.size(); ++i)
        seguintes += l[i].numero > 0 ? 1 : 0;
    if (seguintes > 0) {
        const Currency parte = (tabela.totalComJuros - ate).divided(Currency(seguintes)).rounded(2);
        for (size_t i = size_t(linha) + 1; i < l.size(); ++i)
            if (l[i].numero > 0)
                l[i].valor = parte;
    }
    Currency soma;
    for (const TLinhaParcela &p : l)
        soma += p.numero > 0 ? p.valor : Currency();
    // With a total of 100,00 and 50,00 typed in the first of four rows, the others get 16,67 each;
    // the sum is 100,01, so the first row ends at 49,99. When the last row is typed, the whole
    // difference lands here.
    l.front().valor -= soma - tabela.totalComJuros;
    return true;
}

QString ConfereTabelaParcelas(const TTabelaParcelas &tabela, Currency total, const TRegrasTabelaParcelas &regras)
{
    Currency soma;
    const bool soHoje = !regras.temCliente && shared::FormaPagamentoInstantanea(regras.forma);
    // Dates are checked in a pass of their own: an invalid date also differs from today and would
    // otherwise get the wrong message.
    for (const TLinhaParcela &l : tabela.linhas)
        if (l.numero > 0 && !l.vencimento.isValid())
            return QStringLiteral("Favor preencher corretamente todas as datas das parcelas.");
    for (const TLinhaParcela &l : tabela.linhas)
        if (l.numero > 0 && soHoje && l.vencimento != regras.hoje)
            return QStringLiteral("Vencimento diferente de HOJE \r\nnão é permitido para parcelamento sem cliente.");
    for (const TLinhaParcela &l : tabela.linhas) {
        if (l.numero == 0)
            continue;
        if (!(l.valor > Currency()))
            return QStringLiteral("Favor preencher corretamente todos os valores das parcelas. Os valores das "
                                  "parcelas devem ser maiores que zero.");
        soma += l.valor;
    }
    // The comparison is exact, with no tolerance: a difference of one cent either way refuses the
    // table.
    if (soma < total)
        return QStringLiteral("Soma dos valores das parcelas está menor que o valor total a prazo. Ajuste o valor "
                              "das parcelas.\r\rValor a prazo: R$ ") +
               reais(total) + QStringLiteral("\rValor das parcelas: R$ ") + reais(soma) +
               QStringLiteral("\r\rDiferença: R$ ") + reais(total - soma);
    if (soma > total)
        return QStringLiteral("Soma dos valores das parcelas está maior que o valor total a prazo. Ajuste o valor "
                              "das parcelas.\r\rValor das parcelas: R$ ") +
               reais(soma) + QStringLiteral("\rValor a prazo: R$ ") + reais(total) +
               QStringLiteral("\r\rDiferença: R$ ") + reais(soma - total);
    return QString();
}

} // namespace tavil::pos::fechamento
